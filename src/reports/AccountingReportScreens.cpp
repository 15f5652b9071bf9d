/*
 * Describes the accounting report screens as plain data: the trial balance, its version for one
 * group, the profit and loss and the balance sheet. Each builder fills a ReportScreenConfig with
 * its filters and their places, its caption parts, its print styles and the conditions on which it
 * refuses to run. The two trial balance screens share a screen helper and a style helper and
 * differ in what they pass to them. No query runs here; addAccountingReportScreens just appends
 * the finished configurations to the caller's list.
 */
#include "ReportScreens.h"

#include "settings/AppSettings.h"

namespace orvex::reports {

namespace {

// Both trial balance screens print the same design, so the query options and the stop on an empty
// result are the only things a caller can vary. NetOnly and NotListed are parameters of this
// design alone among the styles here.
StyleSpec trialBalanceStyle(QueryOptions query, bool stopWhenEmpty)
{
    StyleSpec style;
    style.design = QStringLiteral("rpt_TrialBalanceReport2");
    style.title = QStringLiteral("Trial Balance Report");
    style.family = Family::TrialBalance;
    style.query = query;
    // The parameters are given as an ordered list, so keep their order in step with the design
    // when one is added or removed.
    style.params = {Param::Company, Param::Caption, Param::Footer, Param::Decimals, Param::NetOnly, Param::NotListed};
    style.wideZoom = 100;
    style.stopWhenEmpty = stopWhenEmpty;
    return style;
}

// A trial balance screen: the session and the dates head its filters.
ReportScreenConfig trialBalanceScreen(const QString& objectName, const QString& caption, const QString& heading,
                                      const QString& menuKey, std::vector<FilterSpec> moreFilters)
{
    ReportScreenConfig c;
    c.objectName = objectName;
    c.caption = caption;
    c.heading = heading;
    c.menuKey = menuKey;
    c.filters = {
        standardSession(),
        standardDates(),
    };
    // The caller's filters go after the session and the dates, in the order given.
    c.filters.insert(c.filters.end(), moreFilters.begin(), moreFilters.end());
    c.dates = DatePreset::SessionWork;
    return c;
}

ReportScreenConfig trialBalance()
{
    // The braces carry the filters of this screen only; the helper has the session and dates
    // already. The three check filters share one row, at 825, and follow each other from left to
    // right.
    ReportScreenConfig c = trialBalanceScreen(QStringLiteral("frm_rpt_TrialBalanceReport"),
                                              QStringLiteral("Trial Balance Report"),
                                              QStringLiteral("Trial Balance Report"),
                                              QStringLiteral("mnuRptAcc_TrialBalance"), {
        {Filter::IncludeBalance, {75, 825, 2085}},
        {Filter::OrderByTitle, {2205, 825, 2145}},
        {Filter::ShowAll, {4410, 825, 2145}},
        standardDecimal(),
    });
    c.filterCaption = {{CaptionPart::Session}, DateWord::Dated};
    // Default query options mean the whole chart, in number order unless the user ticks the title
    // order.
    c.styles = {trialBalanceStyle({}, true)};
    c.refusals = {Refusal::SessionRequired};
    return c;
}

ReportScreenConfig subsidiarySheet()
{
    // There is no OrderByTitle filter here, because the style below sorts by title whatever the
    // user picks.
    ReportScreenConfig c = trialBalanceScreen(QStringLiteral("frm_rpt_SubSidiarySheetReport"),
                                              QStringLiteral(" Trial Balance Selected"),
                                              QStringLiteral("Trial Balance Selected"),
                                              QStringLiteral("mnuRptAcc_SelectedTrial"), {
        {Filter::GroupAccount, {4410, 300, 1005, QStringLiteral("&A/c No :")},
         {4410, 825, 4335, QStringLiteral("Party Name :")}},
        {Filter::IncludeBalance, {75, 825, 2085}},
        {Filter::ShowAll, {2205, 825, 2145}},
        standardDecimal(QStringLiteral("Decimal")),
    });
    c.filterCaption = {{CaptionPart::Session, CaptionPart::GroupAccount}, DateWord::Dated};
    // groupChildren limits the rows to the direct detail children of the chosen account, and
    // alwaysByTitle fixes the order. Unlike the full trial balance, this style is not set to stop
    // when there are no rows.
    c.styles = {trialBalanceStyle({.groupChildren = true, .alwaysByTitle = true}, false)};
    // The query needs a parent account as well as a session, so both are required here, with the
    // account named first.
    c.refusals = {Refusal::AccountRequired, Refusal::SessionRequired};
    return c;
}

ReportScreenConfig profitLoss()
{
    ReportScreenConfig c;
    c.objectName = QStringLiteral("frm_rpt_ProfitLossReport");
    c.caption = QStringLiteral("Profit And Loss Report");
    c.heading = QStringLiteral("Profit And Loss Report");
    c.menuKey = QStringLiteral("mnuRptAcc_ProfitLoss");
    c.filters = {
        standardSession(),
        standardDates(),
        {Filter::IncludeBalance, {75, 825, 2085}},
        standardDecimal(),
    };
    c.dates = DatePreset::SessionWork;
    c.filterCaption = {{CaptionPart::Session}, DateWord::Dated};
    StyleSpec a;
    a.text = QStringLiteral("Style A");
    a.design = QStringLiteral("rpt_ProfitAndLossReport2");
    a.title = QStringLiteral("Profit And Loss Report");
    a.family = Family::ProfitLoss;
    a.params = {Param::Company, Param::Caption, Param::Footer, Param::Decimals};
    a.wideZoom = 100;
    a.stopWhenEmpty = true;
    // Style F starts as a copy of Style A, so the title, family, zoom and empty stop carry over.
    // Whatever is set on a before this line reaches f too; a change made after it would not.
    StyleSpec f = a;
    f.text = QStringLiteral("Style F");
    f.design = QStringLiteral("rpt_ProfitAndLossReport3");
    // Replaces the copied list, which drops Decimals for this design.
    f.params = {Param::Company, Param::Caption, Param::Footer};
    f.paperRule = false;
    c.styles = {a, f};
    // A pointer to the settings member, not its value: it says which setting holds the default
    // style, and the value can be read later from whichever settings object is at hand.
    c.defaultStyle = &settings::AppSettings::gDefaultIncomeReportStyle;
    c.refusals = {Refusal::SessionRequired};
    return c;
}

ReportScreenConfig balanceSheet()
{
    ReportScreenConfig c;
    c.objectName = QStringLiteral("frm_rpt_BalanceSheetReport");
    c.caption = QStringLiteral(" BALANCE SHEET REPORT");
    c.heading = QStringLiteral("Balance Sheet Report");
    c.menuKey = QStringLiteral("mnuRptAcc_BalanceSheet");
    // The decimal choice sits between the session and the dates here, so this screen spells out
    // its own filter list.
    c.filters = {
        standardSession(),
        {Filter::Decimal, {2205, 300, 1000, QStringLiteral("Decimal :")}},
        standardDates(),
    };
    c.dates = DatePreset::SessionWork;
    c.filterCaption = {{CaptionPart::Session}, DateWord::Dated};
    StyleSpec a;
    a.text = QStringLiteral("Style A");
    a.design = QStringLiteral("rpt_BalanceSheetReport5");
    a.title = QStringLiteral("Balance Sheet");
    a.family = Family::BalanceSheetComposite;
    a.params = {Param::Company, Param::Caption, Param::Footer, Param::Decimals};
    // The composite design hands the decimals on to its subreports as well, in a list of its own.
    a.subreportParams = {Param::Decimals};
    a.wideZoom = 1;
    a.stopWhenEmpty = true;
    // Built from scratch and not copied from Style A, since the family, the zoom and the
    // parameters all differ. Fields not set here keep the StyleSpec defaults, so this style has no
    // subreport parameters of its own.
    StyleSpec f;
    f.text = QStringLiteral("Style F");
    f.design = QStringLiteral("rpt_BalanceSheetReport6");
    f.title = QStringLiteral("Balance Sheet");
    f.family = Family::BalanceSheetFlat;
    f.params = {Param::Company, Param::Caption, Param::Footer};
    f.paperRule = false;
    f.wideZoom = 100;
    c.styles = {a, f};
    c.styleListName = QStringLiteral("cbo_Style");
    c.defaultStyle = &settings::AppSettings::gDefaultBalanceSheetReportStyle;
    c.refusals = {Refusal::SessionRequired};
    return c;
}

} // namespace

// Appends to the list and leaves earlier entries alone, so the screens stand in the order of these
// calls.
void addAccountingReportScreens(std::vector<ReportScreenConfig>& configs)
{
    configs.push_back(trialBalance());
    configs.push_back(subsidiarySheet());
    configs.push_back(profitLoss());
    configs.push_back(balanceSheet());
}

} // namespace orvex::reports
