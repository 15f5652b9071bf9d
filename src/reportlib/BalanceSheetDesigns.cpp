/*
 * Builds two balance sheet designs over account rows, one made of sub-reports and one flat list.
 * Both take a signed closing balance from closingOf, split accounts with isAsset and turn the sign
 * on the liabilities side, so a normal balance prints positive on either side. buildBalanceSheet5
 * sets two buildPart designs and the profit and loss part into its bands, while its own rows only
 * feed the two grand totals. buildBalanceSheet6 puts each account on a line with one amount column
 * per side and leaves the layout to buildListReport.
 */
#include "StatementDesigns.h"

#include "ListLayout.h"

#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// Height of one printed row. Bands are this plus room for rules and gaps, and a box of kRow - 2
// placed at 1 leaves a gap of 1 above and below.
constexpr double kRow = 13;

// Outer blanks and case are ignored. Whatever does not match, a blank type included, falls on the
// liabilities and capital side, so no account drops out of both totals.
bool isAsset(const QVariant& type)
{
    return type.toString().trimmed().compare(QLatin1String("ASSESTS"), Qt::CaseInsensitive) == 0;
}

// Opening + debit - credit of the row: a debit balance positive.
Formula closingOf(DesignBuilder& b)
{
    // The design must declare these three columns, and the callers do so before they call
    // closingOf. An opening of 1000 with 200 debit and 300 credit closes at 900.
    const Formula opening = b.field(QStringLiteral("OpeningBalance"));
    const Formula credit = b.field(QStringLiteral("VoucherCredit"));
    const Formula debit = b.field(QStringLiteral("VouchersDebit"));
    return [opening, debit, credit](const EvalContext& c) {
        return QVariant(numberOf(opening(c)) + numberOf(debit(c)) - numberOf(credit(c)));
    };
}

// A balance as its side shows it: assets debit positive, liabilities and
// capital credit positive.
Formula sideBalance(Formula closing, bool assets)
{
    // The side is fixed when the design is built, since a part holds one side only. A liability
    // closing at -600 shows as 600; an asset overdrawn to -50 stays -50 and lowers its group's
    // total.
    return [closing, assets](const EvalContext& c) {
        return QVariant(assets ? numberOf(closing(c)) : -numberOf(closing(c)));
    };
}

// The argument is the position of Decimals in the design that uses the format: 1 in the parts, 4
// in buildBalanceSheet5.
ValueFormat moneyFormat(int decimalsParameter)
{
    ValueFormat money;
    money.decimalsParameter = decimalsParameter;
    return money;
}

// A sub-report part: its heading, its accounts group by group (the group's
// title, one line per account with its balance, the group's total) and the
// part's total. The rows come group by group.
std::shared_ptr<const ReportDesign> buildPart(const QString& name, const QString& heading, bool assets)
{
    DesignBuilder b(name);
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("OpeningBalance"), ValueKind::Number},
               {QStringLiteral("VoucherCredit"), ValueKind::Number},
               {QStringLiteral("VouchersDebit"), ValueKind::Number},
               {QStringLiteral("AccountType"), ValueKind::Text},
               {QStringLiteral("ParentAccount"), ValueKind::WholeNumber},
               {QStringLiteral("ParentAccountTitle"), ValueKind::Text}});
    b.parameters({{QStringLiteral("Decimals"), ValueKind::Number}});
    const Formula balance = sideBalance(closingOf(b), assets);
    const double width = b.bodyWidth();
    // Amounts stand in a box 100 wide that ends 4 short of the right edge; at a width of 500 it
    // runs from 396 to 496. The rules above the totals span the same stretch, and the account and
    // group titles stop before it.
    const QRectF figure(width - 104, 1, 100, kRow - 2);
    ValueFormat plainNumber;
    plainNumber.thousands = false;
    b.reportHeader()
        .height(kRow + 6)
        .label(QRectF(0, 4, width, kRow), heading, bold(10));

    const Formula parentTitle = b.field(QStringLiteral("ParentAccountTitle"));
    const int parent = b.group(b.field(QStringLiteral("ParentAccount")));
    b.groupHeader(parent)
        .height(kRow + 2)
        .text(QRectF(2, 3, width - 110, kRow - 2), parentTitle, bold(8));
    b.detail()
        .height(kRow)
        .text(QRectF(14, 1, 55, kRow - 2), b.field(QStringLiteral("AccountNo")), plain(8), plainNumber)
        .text(QRectF(72, 1, width - 72 - 110, kRow - 2), b.field(QStringLiteral("AccountTitle")), plain(8))
        .text(figure, balance, plain(8, Align::Right), moneyFormat(1));
    // Passing the group restarts the sum for each parent; partTotal below is given no group and
    // runs over the whole part. With groups of 300 and 200, the part closes at 500.
    const Formula groupTotal = b.sum(QStringLiteral("groupTotal"), balance, parent);
    b.groupFooter(parent)
        .height(kRow + 4)
        .line(width - 104, 1, width - 4, 0.5)
        .text(QRectF(14, 3, width - 14 - 110, kRow - 2),
              [parentTitle](const EvalContext& c) {
                  const QString title = parentTitle(c).toString().trimmed();
                  return QVariant(title.isEmpty() ? QStringLiteral("Total") : QStringLiteral("Total ") + title);
              },
              bold(8))
        .text(figure.translated(0, 2), groupTotal, bold(8, Align::Right), moneyFormat(1));
    const Formula total = b.sum(QStringLiteral("partTotal"), balance);
    b.reportFooter()
        .height(kRow + 8)
        .line(width - 104, 2, width - 4, 0.5)
        .label(QRectF(2, 4, width - 110, kRow), QStringLiteral("Total ") + heading, bold(8))
        .text(QRectF(width - 104, 4, 100, kRow), total, bold(8, Align::Right), moneyFormat(1));
    return b.build();
}

// The profit and loss part: only its net, as the line that closes the
// liabilities and capital. It stands on that side as the flat sheet shows the
// same figure: credits less debits, a profit adds to the capital and a loss
// takes from it.
std::shared_ptr<const ReportDesign> buildProfitLossPart()
{
    // No detail band is set, so the rows print nothing and only feed the sum shown in the footer.
    DesignBuilder b(QStringLiteral("rpt_ProfitLoss.rpt"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("Debit"), ValueKind::Number},
               {QStringLiteral("Credit"), ValueKind::Number},
               {QStringLiteral("BusinessUnitID"), ValueKind::WholeNumber},
               {QStringLiteral("BusinessUnitTitle"), ValueKind::Text},
               {QStringLiteral("AccountType"), ValueKind::Text}});
    b.parameters({{QStringLiteral("Decimals"), ValueKind::Number}});
    const Formula debit = b.field(QStringLiteral("Debit"));
    const Formula credit = b.field(QStringLiteral("Credit"));
    // Credits of 500 and debits of 420 net to 80, with the sign turned the same way as sideBalance
    // turns it for liabilities.
    const Formula net = b.sum(QStringLiteral("net"), [debit, credit](const EvalContext& c) {
        return QVariant(numberOf(credit(c)) - numberOf(debit(c)));
    });
    const double width = b.bodyWidth();
    b.reportFooter()
        .height(kRow + 4)
        .label(QRectF(2, 2, width - 110, kRow), QStringLiteral("Current (Profit) / Loss"), bold(8))
        .text(QRectF(width - 104, 2, 100, kRow), net, bold(8, Align::Right), moneyFormat(1));
    return b.build();
}

} // namespace

std::shared_ptr<const ReportDesign> buildBalanceSheet5()
{
    DesignBuilder b(QStringLiteral("rpt_BalanceSheetReport5"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("OpeningBalance"), ValueKind::Number},
               {QStringLiteral("VoucherCredit"), ValueKind::Number},
               {QStringLiteral("VouchersDebit"), ValueKind::Number},
               {QStringLiteral("AccountType"), ValueKind::Text},
               {QStringLiteral("ParentAccount"), ValueKind::WholeNumber},
               {QStringLiteral("ParentAccountTitle"), ValueKind::Text},
               {QStringLiteral("BusinessUnitID"), ValueKind::WholeNumber},
               {QStringLiteral("BusinessUnitTitle"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Decimals"), ValueKind::Number}});
    // The bands below call the sub-reports by these names, so each string has to stay the same in
    // both places. Every part is a complete design with its own columns and its own parameter
    // numbering.
    b.subReport(QStringLiteral("rpt_ProfitLoss.rpt"), buildProfitLossPart());
    b.subReport(QStringLiteral("rpt_Assests.rpt"), buildPart(QStringLiteral("rpt_Assests.rpt"),
                                                             QStringLiteral("Assets"), true));
    b.subReport(QStringLiteral("rpt_Liabilities.rpt"),
                buildPart(QStringLiteral("rpt_Liabilities.rpt"), QStringLiteral("Liabilities and Capital"), false));

    const double width = b.bodyWidth();
    const Formula closing = closingOf(b);
    const Formula type = b.field(QStringLiteral("AccountType"));
    // The grand totals come from the main rows, not from the totals of the parts, so the main rows
    // have to cover the same accounts and the profit or loss. With assets at 900, liabilities at
    // -600 and a profit of 300 closing at -300, both totals read 900.
    const Formula assets = b.sum(QStringLiteral("assets"), [closing, type](const EvalContext& c) {
        return QVariant(isAsset(type(c)) ? numberOf(closing(c)) : 0.0);
    });
    // Liabilities, capital and the current profit or loss: every other account.
    const Formula others = b.sum(QStringLiteral("others"), [closing, type](const EvalContext& c) {
        return QVariant(isAsset(type(c)) ? 0.0 : -numberOf(closing(c)));
    });

    BandBuilder header = b.pageHeader();
    header.text(QRectF(0, 0, width, 20), parameter(1), bold(15, Align::Center))
        .text(QRectF(0, 22, width, 16), reportTitle(), bold(12, Align::Center))
        .text(QRectF(0, 39, width, 13), parameter(2), plain(9, Align::Center))
        .line(0, 56, width, 0.8)
        .height(60);
    // The assets in the report header, below the page header; the
    // liabilities and capital, closed by the current profit or loss, at the
    // first row; the main rows only add up the side totals shown at the end.
    b.reportHeader().height(0).subReport(QStringLiteral("rpt_Assests.rpt"));
    // A constant never changes from row to row, so all rows form one group and its header comes
    // once.
    const int all = b.group(constant(1));
    b.groupHeader(all).height(0).subReport(QStringLiteral("rpt_Liabilities.rpt")).subReport(
        QStringLiteral("rpt_ProfitLoss.rpt"));
    b.detail().height(0);
    // Two rows of 13 and 10 for the rule and gaps make 36; the second row starts at 18, just under
    // the first, which ends at 17.
    b.reportFooter()
        .height(2 * kRow + 10)
        .line(0, 2, width, 0.8)
        .label(QRectF(2, 4, width - 110, kRow), QStringLiteral("Total Assets"), bold(9))
        .text(QRectF(width - 104, 4, 100, kRow), assets, bold(9, Align::Right), moneyFormat(4))
        .label(QRectF(2, 5 + kRow, width - 110, kRow), QStringLiteral("Total Liabilities and Capital"), bold(9))
        .text(QRectF(width - 104, 5 + kRow, 100, kRow), others, bold(9, Align::Right), moneyFormat(4));
    b.pageFooter()
        .height(26)
        .line(0, 2, width, 0.5)
        .text(QRectF(0, 5, width * 0.5, 11), parameter(3), plain(7.5))
        .text(QRectF(width * 0.5, 5, width * 0.25, 11), printDateText(), plain(7.5, Align::Center))
        .text(QRectF(width * 0.75, 5, width * 0.25, 11), pageNumberText(), plain(7.5, Align::Right));
    return b.build();
}

std::shared_ptr<const ReportDesign> buildBalanceSheet6()
{
    DesignBuilder b(QStringLiteral("rpt_BalanceSheetReport6"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("OpeningBalance"), ValueKind::Number},
               {QStringLiteral("VoucherCredit"), ValueKind::Number},
               {QStringLiteral("VouchersDebit"), ValueKind::Number},
               {QStringLiteral("ParentAccount"), ValueKind::WholeNumber},
               {QStringLiteral("ParentAccountTitle"), ValueKind::Text},
               {QStringLiteral("AccountType"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text}});
    const Formula closing = closingOf(b);
    const Formula type = b.field(QStringLiteral("AccountType"));
    // Each row fills one of the two amount formulas and gives 0 in the other, by the same test and
    // sign as the totals of buildBalanceSheet5. The choice rests on the account type, not on the
    // sign: an asset at -50 stays in the asset column as -50.
    const Formula asset = [closing, type](const EvalContext& c) {
        return QVariant(isAsset(type(c)) ? numberOf(closing(c)) : 0.0);
    };
    const Formula liability = [closing, type](const EvalContext& c) {
        return QVariant(isAsset(type(c)) ? 0.0 : -numberOf(closing(c)));
    };
    const Formula side = [type](const EvalContext& c) {
        return QVariant(isAsset(type(c)) ? QStringLiteral("Assets") : QStringLiteral("Liabilities and Capital"));
    };
    ValueFormat money;
    // The 0 on the other side prints as an empty cell, so a row shows its amount once. An account
    // closing at 0 shows none.
    money.blankWhenZero = true;
    ValueFormat plainNumber;
    plainNumber.thousands = false;
    // The asset and liability formulas serve as both cell value and total, so the totals line
    // gives the two sides to compare. The widths add up to 523.
    const std::vector<ListColumn> columns = {
        {QStringLiteral("Side"), 95, side},
        {QStringLiteral("Group"), 110, b.field(QStringLiteral("ParentAccountTitle")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Account No"), 50, b.field(QStringLiteral("AccountNo")), Align::Left, plainNumber},
        {QStringLiteral("Account Title"), 118, b.field(QStringLiteral("AccountTitle")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Assets"), 75, asset, Align::Right, money, asset},
        {QStringLiteral("Liabilities"), 75, liability, Align::Right, money, liability},
    };
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    buildListReport(b, columns, texts);
    return b.build();
}

} // namespace orvex::reportlib
