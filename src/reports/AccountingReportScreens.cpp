#include "ReportScreens.h"

namespace orvex::reports {

namespace {

StyleSpec trialBalanceStyle(QueryOptions query, bool stopWhenEmpty)
{
    StyleSpec style;
    style.design = QStringLiteral("rpt_TrialBalanceReport2");
    style.title = QStringLiteral("Trial Balance Report");
    style.family = Family::TrialBalance;
    style.query = query;
    style.params = {Param::Company, Param::Caption, Param::Footer, Param::Decimals};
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
        {Filter::Session, {75, 300, 2085, QStringLiteral("Session :")}},
        {Filter::Dates, {7380, 300, 1365, QStringLiteral("From :")}, {8790, 300, 1725, QStringLiteral("To :")}},
    };
    c.filters.insert(c.filters.end(), moreFilters.begin(), moreFilters.end());
    c.dates = DatePreset::SessionWork;
    return c;
}

ReportScreenConfig trialBalance()
{
    ReportScreenConfig c = trialBalanceScreen(QStringLiteral("frm_rpt_TrialBalanceReport"),
                                              QStringLiteral("Trial Balance Report"),
                                              QStringLiteral("Trial Balance Report"),
                                              QStringLiteral("mnuRptAcc_TrialBalance"), {
        {Filter::IncludeBalance, {75, 825, 2085}},
        {Filter::OrderByTitle, {2205, 825, 2145}},
        {Filter::ShowAll, {4410, 825, 2145}},
        {Filter::Decimal, {8790, 825, 1000, QStringLiteral("Decimal :")}},
    });
    c.filterCaption = {{Piece::Session}, DateWord::Dated};
    c.styles = {trialBalanceStyle({}, true)};
    c.refusals = {Refusal::SessionRequired};
    return c;
}

ReportScreenConfig subsidiarySheet()
{
    ReportScreenConfig c = trialBalanceScreen(QStringLiteral("frm_rpt_SubSidiarySheetReport"),
                                              QStringLiteral(" Trial Balance Selected"),
                                              QStringLiteral("Trial Balance Selected"),
                                              QStringLiteral("mnuRptAcc_SelectedTrial"), {
        {Filter::GroupAccount, {4410, 300, 1005, QStringLiteral("&A/c No :")},
         {4410, 825, 4335, QStringLiteral("Party Name :")}},
        {Filter::IncludeBalance, {75, 825, 2085}},
        {Filter::ShowAll, {2205, 825, 2145}},
        {Filter::Decimal, {8790, 825, 1000, QStringLiteral("Decimal")}},
    });
    c.filterCaption = {{Piece::Session, Piece::GroupAccount}, DateWord::Dated};
    c.styles = {trialBalanceStyle({.groupChildren = true, .alwaysByTitle = true}, false)};
    c.refusals = {Refusal::AccountRequired, Refusal::SessionRequired};
    return c;
}

} // namespace

void addAccountingReportScreens(std::vector<ReportScreenConfig>& configs)
{
    configs.push_back(trialBalance());
    configs.push_back(subsidiarySheet());
}

} // namespace orvex::reports
