/*
 * Builds three accounting list designs: the chart of accounts, a flat trial balance and one that
 * shows the account tree. Each builder declares its row columns and parameters on a DesignBuilder,
 * turns fields into formulas, gathers ListColumn entries and hands them with a ListTexts to
 * buildListReport before calling build. The formulas are closures evaluated later against an
 * EvalContext, so no figure is computed while a design is built. Both trial balances take their
 * six figure columns from balanceColumns, and parameters are referred to by their position,
 * counted from 1.
 */
#include "AccountingDesigns.h"

#include "ListLayout.h"

#include "platform/report/EvalContext.h"

#include <functional>

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// Each level of the account tree below the top is indented by a few blanks.
Formula indentedByLevel(Formula title, Formula level)
{
    // Level 1 gets no blanks and level 3 gets (3 - 1) * 3 = 6. A missing or unreadable level
    // converts to 0, and max turns the resulting -1 into no indent, so the blank count is never
    // negative.
    return [title, level](const EvalContext& context) {
        const int depth = std::max(0, int(level(context).toLongLong()) - 1);
        return QVariant(QString(depth * 3, QLatin1Char(' ')) + title(context).toString());
    };
}

// Tells a group account from a detail account by its nature, ignoring case and outer blanks. An
// empty nature counts as detail, which in the detailed trial balance lets the row's figures into
// the totals.
Condition isGeneralNature(Formula nature)
{
    return [nature](const EvalContext& context) {
        return nature(context).toString().trimmed().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
    };
}

// The six figure columns of a trial balance: opening, period and closing, each
// on its own side (a debit balance is positive). `total` makes a column's
// figure for the totals line; `bold` marks the rows shown in bold. While
// `netOnly` holds, the openings are left out and the last two columns are
// headed as the period's net.
std::vector<ListColumn> balanceColumns(Formula opening, Formula debit, Formula credit, const ValueFormat& money,
                                       const std::function<Formula(Formula)>& total, const Condition& bold,
                                       const Condition& netOnly = {})
{
    // Each side shows its half of a signed balance and 0 for the other: a balance of -250 gives 0
    // on the debit side and 250 on the credit side, so an account never fills both.
    auto debitSide = [](Formula balance) -> Formula {
        return [balance](const EvalContext& c) { return QVariant(std::max(0.0, numberOf(balance(c)))); };
    };
    auto creditSide = [](Formula balance) -> Formula {
        return [balance](const EvalContext& c) { return QVariant(std::max(0.0, -numberOf(balance(c)))); };
    };
    // Opening 100, debit 50 and credit 200 close at -50, which debitSide turns into 0 and
    // creditSide into 50.
    const Formula closing = [opening, debit, credit](const EvalContext& c) {
        return QVariant(numberOf(opening(c)) + numberOf(debit(c)) - numberOf(credit(c)));
    };
    const Formula periodDebit = [debit](const EvalContext& c) { return QVariant(numberOf(debit(c))); };
    const Formula periodCredit = [credit](const EvalContext& c) { return QVariant(numberOf(credit(c))); };
    // The total is made from the column's own value, after the split into sides. Accounts closing
    // at 100 and -40 therefore total 100 Dr and 40 Cr rather than a net 60, so the two closing
    // totals can be compared.
    const auto column = [&](const char* caption, Formula value) {
        return ListColumn{QString::fromLatin1(caption), 55.5, value, Align::Right, money, total(value), bold};
    };
    // The order is relied on twice: the heading change below addresses the closing pair as 4 and
    // 5, and the not-listed line of buildTrialBalance2 fills its figures in this sequence.
    std::vector<ListColumn> columns = {
        column("Opening Dr", debitSide(opening)),  column("Opening Cr", creditSide(opening)),
        column("Debit", periodDebit),              column("Credit", periodCredit),
        column("Closing Dr", debitSide(closing)),  column("Closing Cr", creditSide(closing))};
    // This asks whether a condition was passed at all; its value is read when a heading is
    // evaluated, because the parameter is not known while the design is built.
    // buildTrialBalanceDetail passes none and keeps the fixed captions.
    if (netOnly) {
        for (const auto& [index, side] : {std::pair{std::size_t(4), QStringLiteral("Dr")},
                                          std::pair{std::size_t(5), QStringLiteral("Cr")}}) {
            columns[index].heading = [netOnly, side](const EvalContext& c) {
                return QVariant((netOnly(c) ? QStringLiteral("Net ") : QStringLiteral("Closing ")) + side);
            };
        }
    }
    return columns;
}

} // namespace

std::shared_ptr<const ReportDesign> buildChartOfAccounts()
{
    DesignBuilder b(QStringLiteral("rpt_COA_Report"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("AccountType"), ValueKind::Text},
               {QStringLiteral("AccountNature"), ValueKind::Text},
               {QStringLiteral("ParentAccount"), ValueKind::WholeNumber},
               {QStringLiteral("AccountLevel"), ValueKind::WholeNumber},
               {QStringLiteral("Description"), ValueKind::Text},
               {QStringLiteral("Discontinue"), ValueKind::YesNo},
               {QStringLiteral("ReadOnly"), ValueKind::WholeNumber}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text}, {QStringLiteral("Footer"), ValueKind::Text}});

    const Formula title = b.field(QStringLiteral("AccountTitle"));
    const Formula level = b.field(QStringLiteral("AccountLevel"));
    const Formula nature = b.field(QStringLiteral("AccountNature"));
    const Formula discontinue = b.field(QStringLiteral("Discontinue"));
    const Formula indentedTitle = indentedByLevel(title, level);
    const Condition isGeneral = isGeneralNature(nature);
    const Formula discontinued = [discontinue](const EvalContext& context) {
        return QVariant(discontinue(context).toBool() ? QStringLiteral("Yes") : QString());
    };

    // Account numbers are identifiers, so 11001 must not print as 11,001.
    ValueFormat plainNumber;
    plainNumber.thousands = false;
    // Group accounts stand out in bold by number and title only. No column is given a total
    // formula, so the list closes with the account count named in the texts. The widths add up to
    // 523, as in the other lists here; widening one column means narrowing another to keep that
    // sum.
    std::vector<ListColumn> columns = {
        {QStringLiteral("Account No"), 50, b.field(QStringLiteral("AccountNo")), Align::Left, plainNumber, {}, isGeneral},
        {QStringLiteral("Account Title"), 146, indentedTitle, Align::Left, {}, {}, isGeneral, true},
        {QStringLiteral("Type"), 66, b.field(QStringLiteral("AccountType"))},
        {QStringLiteral("Nature"), 44, nature},
        {QStringLiteral("Parent"), 46, b.field(QStringLiteral("ParentAccount")), Align::Left, plainNumber},
        {QStringLiteral("Level"), 28, level, Align::Center},
        {QStringLiteral("Description"), 88, b.field(QStringLiteral("Description")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Discontinued"), 55, discontinued, Align::Center},
    };
    // These are positions in the parameter list above, counted from 1, so a parameter inserted
    // before them shifts both.
    ListTexts texts;
    texts.companyParameter = 1;
    texts.footerParameter = 2;
    texts.countCaption = QStringLiteral("Total Accounts: ");
    buildListReport(b, columns, texts);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildTrialBalance2()
{
    DesignBuilder b(QStringLiteral("rpt_TrialBalanceReport2"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("OpeningBalance"), ValueKind::Number},
               {QStringLiteral("VoucherCredit"), ValueKind::Number},
               {QStringLiteral("VouchersDebit"), ValueKind::Number}});
    // 5: the opening column is left out ("Include Previous Bal." clear), so
    // the last two columns hold the period's net; 6 to 12: the accounts not
    // listed (their count, opening Dr and Cr, debit, credit, closing Dr and
    // Cr), printed on one line above the totals and counted in them. Callers
    // that set none of them get the closing columns and no such line.
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Decimals"), ValueKind::Number},
                  {QStringLiteral("NetOnly"), ValueKind::YesNo},
                  {QStringLiteral("NotListedCount"), ValueKind::WholeNumber},
                  {QStringLiteral("NotListedOpeningDr"), ValueKind::Number},
                  {QStringLiteral("NotListedOpeningCr"), ValueKind::Number},
                  {QStringLiteral("NotListedDebit"), ValueKind::Number},
                  {QStringLiteral("NotListedCredit"), ValueKind::Number},
                  {QStringLiteral("NotListedClosingDr"), ValueKind::Number},
                  {QStringLiteral("NotListedClosingCr"), ValueKind::Number}});
    // kNotListed is the position of the count; its six figures follow at 7 to 12. Both constants
    // must move with the parameter list.
    constexpr int kNetOnly = 5;
    constexpr int kNotListed = 6;

    const Formula opening = b.field(QStringLiteral("OpeningBalance"));
    const Formula credit = b.field(QStringLiteral("VoucherCredit"));
    const Formula debit = b.field(QStringLiteral("VouchersDebit"));
    const Formula netOnlyValue = parameter(kNetOnly);
    const Condition netOnly = [netOnlyValue](const EvalContext& c) { return netOnlyValue(c).toBool(); };

    ValueFormat money;
    money.decimalsParameter = 4;
    money.blankWhenZero = true;
    ValueFormat plainNumber;
    plainNumber.thousands = false;

    std::vector<ListColumn> columns = {
        {QStringLiteral("Account No"), 50, b.field(QStringLiteral("AccountNo")), Align::Left, plainNumber},
        {QStringLiteral("Account Title"), 140, b.field(QStringLiteral("AccountTitle")), Align::Left, {}, {}, {}, true},
    };
    // The rows carry no account nature here, so there are no group rows to tell apart and each
    // value enters the totals unchanged.
    const auto sameFigure = [](Formula value) { return value; };
    // The vector returned by balanceColumns lives until the loop ends, so its columns can be moved
    // out one by one.
    for (ListColumn& column : balanceColumns(opening, debit, credit, money, sameFigure, {}, netOnly))
        columns.push_back(std::move(column));
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;

    const Formula count = parameter(kNotListed);
    ListLine notListed;
    notListed.caption = [count](const EvalContext& c) {
        const qint64 n = count(c).toLongLong();
        return QVariant(n == 1 ? QStringLiteral("Not listed: 1 account with a nil closing")
                               : QStringLiteral("Not listed: %1 accounts with a nil closing").arg(n));
    };
    // Two empty formulas stand for the number and title columns, so the six figures added next
    // land under their own headings: 2 + 6 values for 8 columns.
    notListed.values = {Formula{}, Formula{}};
    for (int figure = 1; figure <= 6; ++figure)
        notListed.values.push_back(parameter(kNotListed + figure));
    notListed.shown = [count](const EvalContext& c) { return count(c).toLongLong() > 0; };
    // A nil closing can hide real movement: an account opening at 100 Dr and credited 100 closes
    // at 0. Leaving it out of the totals would make the opening and credit columns 100 short.
    notListed.inTotals = true;
    texts.lines.push_back(std::move(notListed));
    buildListReport(b, columns, texts);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildTrialBalanceDetail()
{
    DesignBuilder b(QStringLiteral("rpt_TrialBalanceDetail"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("AccountNature"), ValueKind::Text},
               {QStringLiteral("AccountType"), ValueKind::Text},
               {QStringLiteral("ParentAccount"), ValueKind::WholeNumber},
               {QStringLiteral("AccountLevel"), ValueKind::WholeNumber},
               {QStringLiteral("OpeningBal"), ValueKind::Number},
               {QStringLiteral("Debit"), ValueKind::Number},
               {QStringLiteral("Credit"), ValueKind::Number}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("ToDate"), ValueKind::Date},
                  {QStringLiteral("SessionTitle"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Decimals"), ValueKind::Number}});

    const Formula title = b.field(QStringLiteral("AccountTitle"));
    const Formula level = b.field(QStringLiteral("AccountLevel"));
    const Formula nature = b.field(QStringLiteral("AccountNature"));
    const Formula opening = b.field(QStringLiteral("OpeningBal"));
    const Formula debit = b.field(QStringLiteral("Debit"));
    const Formula credit = b.field(QStringLiteral("Credit"));
    const Condition isGeneral = isGeneralNature(nature);
    const Formula indentedTitle = indentedByLevel(title, level);
    // Only detail rows enter the totals: a group's row already sums its accounts.
    auto detailOnly = [isGeneral](Formula value) -> Formula {
        // For a group showing 500 over accounts of 300 and 200, the group's own figure becomes 0
        // in the sum, giving 500 instead of 1000. The printed cell is not affected, since
        // balanceColumns uses this wrapper only for the total.
        return [isGeneral, value](const EvalContext& c) { return QVariant(isGeneral(c) ? 0.0 : numberOf(value(c))); };
    };

    ValueFormat money;
    money.decimalsParameter = 5;
    money.blankWhenZero = true;
    ValueFormat plainNumber;
    plainNumber.thousands = false;

    std::vector<ListColumn> columns = {
        {QStringLiteral("Account No"), 50, b.field(QStringLiteral("AccountNo")), Align::Left, plainNumber, {}, isGeneral},
        {QStringLiteral("Account Title"), 140, indentedTitle, Align::Left, {}, {}, isGeneral, true},
    };
    for (ListColumn& column : balanceColumns(opening, debit, credit, money, detailOnly, isGeneral))
        columns.push_back(std::move(column));
    ListTexts texts;
    texts.companyParameter = 1;
    // The caption printed is SessionTitle, third in the list, because ToDate takes the second
    // place.
    texts.captionParameter = 3;
    texts.footerParameter = 4;
    buildListReport(b, columns, texts);
    return b.build();
}

} // namespace orvex::reportlib
