/*
 * Builds two party phone lists on the shared list layout, one ending in a count of the parties and
 * one with balances split into debit and credit columns that are totalled. Both take their first
 * four columns from phoneColumns and give the account title the width left over by the others.
 */
#include "PartyListDesigns.h"

#include "ListLayout.h"

#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// The positions follow the order in which both designs declare their parameters: company, caption,
// footer.
ListTexts partyTexts()
{
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    return texts;
}

// The caller chooses the title width, since it depends on the columns added afterwards. The data
// must have the four fields read here.
std::vector<ListColumn> phoneColumns(DesignBuilder& b, double titleWidth)
{
    ValueFormat plainNumber;
    plainNumber.thousands = false;
    return {
        {QStringLiteral("Account No"), 55, b.field(QStringLiteral("AccountNo")), Align::Left, plainNumber},
        {QStringLiteral("Account Title"), titleWidth, b.field(QStringLiteral("AccountTitle")), Align::Left, {}, {}, {},
         true},
        {QStringLiteral("Cell No"), 95, b.field(QStringLiteral("CellNo"))},
        {QStringLiteral("Phone"), 95, b.field(QStringLiteral("Phone"))},
    };
}

} // namespace

std::shared_ptr<const ReportDesign> buildCustomerList()
{
    DesignBuilder b(QStringLiteral("rpt_CustomerList"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("CellNo"), ValueKind::Text},
               {QStringLiteral("Phone"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text}});
    ListTexts texts = partyTexts();
    texts.countCaption = QStringLiteral("Total Parties: ");
    // The other columns take 55 + 95 + 95 = 245, so the table fills the body exactly.
    buildListReport(b, phoneColumns(b, b.bodyWidth() - 245), texts);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildCustomerListA()
{
    DesignBuilder b(QStringLiteral("rpt_CustomerListA"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("CellNo"), ValueKind::Text},
               {QStringLiteral("Phone"), ValueKind::Text},
               {QStringLiteral("CurrentBalance"), ValueKind::Number}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text}});
    const Formula balance = b.field(QStringLiteral("CurrentBalance"));
    // Splits the signed balance so that at most one side is above zero. A balance of -250 gives 0
    // on the debit side, which prints blank, and 250 on the credit side. The two totals therefore
    // add up each side separately and do not net them.
    const Formula debit = [balance](const EvalContext& c) { return QVariant(std::max(0.0, numberOf(balance(c)))); };
    const Formula credit = [balance](const EvalContext& c) { return QVariant(std::max(0.0, -numberOf(balance(c)))); };
    ValueFormat money;
    money.blankWhenZero = true;
    // The fixed columns take 245 and the two balance columns 70 each, 385 in all.
    std::vector<ListColumn> columns = phoneColumns(b, b.bodyWidth() - 385);
    columns.push_back({QStringLiteral("Balance Dr"), 70, debit, Align::Right, money, debit});
    columns.push_back({QStringLiteral("Balance Cr"), 70, credit, Align::Right, money, credit});
    buildListReport(b, columns, partyTexts());
    return b.build();
}

} // namespace orvex::reportlib
