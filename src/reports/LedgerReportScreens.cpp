/*
 * Describes the account ledger and day book screens as data: captions, filters, date presets,
 * report styles and the conditions for refusing to run. One builder fills each ReportScreenConfig,
 * using a small helper that sets what its styles have in common, and addLedgerReportScreens
 * appends the two results to the caller's list. No query runs here.
 */
#include "ReportScreens.h"

namespace orvex::reports {

namespace {

// Sets what both ledger styles share, the title and the zoom; design, family and parameters vary.
StyleSpec ledgerStyle(const QString& text, const QString& design, Family family, std::vector<Param> params)
{
    StyleSpec style;
    style.text = text;
    style.design = design;
    style.title = QStringLiteral("Account Ledger Report");
    style.family = family;
    style.params = std::move(params);
    style.wideZoom = 120;
    return style;
}

ReportScreenConfig accountLedger()
{
    ReportScreenConfig c;
    c.objectName = QStringLiteral("frm_rpt_AccountLedgerReport");
    c.caption = QStringLiteral(" Account Ledger Report");
    c.heading = QStringLiteral("Account Ledger Report");
    c.menuKey = QStringLiteral("mnuRptAcc_AccLedgerPartyWise");
    // The account filter takes two boxes, number and title; the others take one or use a standard
    // layout.
    c.filters = {
        {Filter::LedgerAccount, {75, 300, 1005, QStringLiteral("&A/c No :")},
         {1125, 300, 4335, QStringLiteral("Account Title :")}},
        {Filter::Session, {5505, 300, 1800, QStringLiteral("Session :")}},
        standardDates(),
        standardDecimal(QStringLiteral("Decimal")),
    };
    c.dates = DatePreset::MonthWork;
    c.activationFocus = QStringLiteral("txt_AccountNo");
    c.filterCaption = {{CaptionPart::LedgerAccount}, DateWord::AsOnDate};
    // Both designs take the same five parameters, but list them in different orders, so the list
    // is given per style.
    c.styles = {
        ledgerStyle(QStringLiteral("Ledger A"), QStringLiteral("rpt_AccountLedgerReport"), Family::LedgerA,
                    {Param::Company, Param::Footer, Param::Opening, Param::Caption, Param::Decimals}),
        ledgerStyle(QStringLiteral("Ledger B"), QStringLiteral("rpt_AccountLedgerReportB"), Family::LedgerB,
                    {Param::Company, Param::Caption, Param::Footer, Param::Opening, Param::Decimals}),
    };
    c.stylePreset = StylePreset::LedgerSetting;
    // Without an account the ledger queries return an empty run, and without a session they would
    // look for SessionID 0.
    c.refusals = {Refusal::AccountRequired, Refusal::SessionRequired};
    return c;
}

// Builds a day book style whose QueryOptions also decide part of its layout: with incomeAndExpense
// set it gains subreport parameters and a fixed caption start. Style B and Style D take that path.
StyleSpec cashBookStyle(const QString& text, const QString& design, QueryOptions query)
{
    StyleSpec style;
    style.text = text;
    style.design = design;
    style.title = QStringLiteral("Day Book Report");
    style.otherTitle = QStringLiteral("Cash Book Report");
    style.family = Family::DayBook;
    style.query = query;
    style.params = {Param::Company, Param::Caption, Param::Footer, Param::Opening, Param::Decimals};
    if (query.incomeAndExpense) {
        style.subreportParams = {Param::Decimals};
        // The styles with the income and expense parts name the cash book
        // first, ticked or not.
        style.captionStart = QStringLiteral("Cash Book Report");
    }
    style.wideZoom = 100;
    return style;
}

ReportScreenConfig dayBook()
{
    ReportScreenConfig c;
    c.objectName = QStringLiteral("frm_rpt_DayBookReport");
    c.caption = QStringLiteral(" Cash Book Report");
    c.heading = QStringLiteral("Cash Book Report");
    c.menuKey = QStringLiteral("mnuRptAcc_CashBook");
    c.filters = {
        standardSession(),
        standardDates(),
        {Filter::AllVouchers, {75, 825, 2085}},
        standardDecimal(),
    };
    c.dates = DatePreset::WorkWork;
    c.filterCaption = {{CaptionPart::Session}, DateWord::Dated};
    // The options build up from none in Style A to all three in Style D. Designated initializers
    // must follow the order in which QueryOptions declares its fields.
    c.styles = {
        cashBookStyle(QStringLiteral("Style A"), QStringLiteral("rpt_TransactionBookReport"), {}),
        cashBookStyle(QStringLiteral("Style B"), QStringLiteral("rpt_CashBookReport"), {.incomeAndExpense = true}),
        cashBookStyle(QStringLiteral("Style C"), QStringLiteral("rpt_CashBookReportA"),
                      {.postedOnly = true, .saleNumber = true}),
        cashBookStyle(QStringLiteral("Style D"), QStringLiteral("rpt_CashBookReportB"),
                      {.postedOnly = true, .saleNumber = true, .incomeAndExpense = true}),
    };
    c.stylePreset = StylePreset::CashBookSetting;
    // No account is required: the day book query gets its cash account as an argument, not from a
    // filter.
    c.refusals = {Refusal::SessionRequired};
    return c;
}

} // namespace

// Appends the ledger first, then the day book, leaving entries already in the list untouched.
void addLedgerReportScreens(std::vector<ReportScreenConfig>& configs)
{
    configs.push_back(accountLedger());
    configs.push_back(dayBook());
}

} // namespace orvex::reports
