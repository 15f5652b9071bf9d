/*
 * Turns one set of filter values into a report in two stages. prepareJob checks the refusals,
 * reads the rows of the chosen style's family, and shapes them with the title, caption and
 * parameters into a ReportJob; makeReport then creates the report from that job alone, without the
 * connection. FamilyRows carries the result between the reading and the shaping: whatever the
 * family, the later steps see the same rows, sub-report rows, opening figure and column names.
 * Parameters are matched by position, so their order in the style must be the order the design
 * expects.
 */
#include "ReportJob.h"

#include "AccountReports.h"
#include "CaptionBuilder.h"
#include "ItemSummaryReports.h"
#include "StatementReports.h"
#include "LedgerReports.h"
#include "PartyReports.h"
#include "DailyVoucherReports.h"
#include "LineReports.h"
#include "DocumentReports.h"
#include "StockReports.h"

#include "platform/report/Report.h"
#include "reportlib/Cls_Orvex.h"
#include "reportlib/DesignCatalogue.h"
#include "settings/AppSettings.h"

#include <algorithm>

namespace orvex::reports {

namespace {

// The refusals are tried in the order the screen lists them and the first that applies is
// returned, so that order decides which message the user sees when several filters are missing.
std::optional<Refusal> firstRefusal(const ReportScreenConfig& config, const StyleSpec& style,
                                    const FilterValues& values)
{
    for (Refusal r : config.refusals) {
        switch (r) {
        case Refusal::AccountRequired:
            if (!values.account)
                return r;
            break;
        case Refusal::SessionRequired:
            if (!values.session)
                return r;
            break;
        // Applies to the stock ledger style alone; the other styles of the same screen run without
        // an item.
        case Refusal::ItemRequiredForLedger:
            if (style.family == Family::StockLedger && !values.item)
                return r;
            break;
        }
    }
    return std::nullopt;
}

// The rows of the style, the opening figure it shows above them, and the
// rows of its design's sub-reports by name.
struct FamilyRows {
    // familyRows fills these fields by position in its braces, so a field moved or inserted here
    // changes what those lists mean.
    std::vector<NamedRow> rows;
    std::vector<std::pair<QString, std::vector<NamedRow>>> subreports;
    double opening = 0;
    QHash<QString, QString> sourceNames;   // design column -> the caller's name
    std::vector<QVariant> notListed;       // the trial balance's accounts left out
};

FamilyRows familyRows(db::Connection& connection, const StyleSpec& style, const FilterValues& values,
                      const settings::AppSettings& s)
{
    switch (style.family) {
    case Family::BalanceSheetFlat:
        return {balanceSheetFlatShape(balanceSheetParts(connection, values), s.gEquityAccount), {}};
    case Family::BalanceSheetComposite: {
        CompositeRows composite = balanceSheetComposite(balanceSheetParts(connection, values), s.gCompanyName);
        return {std::move(composite.main), std::move(composite.subreports)};
    }
    case Family::TrialBalance: {
        const TrialBalance trial = trialBalance(connection, values, style.query);
        FamilyRows family{trialBalanceShape(trial.rows, values.includeBalance), {}};
        // Kept apart from the rows because these figures reach the design as parameters, through
        // Param::NotListed.
        family.notListed = notListedFigures(trial.notListed, values.includeBalance);
        return family;
    }
    case Family::ProfitLoss:
        return {profitLossShape(statementRows(connection, values, profitLossTypes()), values.includeBalance), {}};
    case Family::LedgerA: {
        LedgerRun run = accountLedgerA(connection, values);
        return {std::move(run.rows), {}, run.opening};
    }
    case Family::LedgerB: {
        LedgerRun run = accountLedgerB(connection, values);
        return {std::move(run.rows), {}, run.opening};
    }
    case Family::DayBook: {
        LedgerRun run = dayBook(connection, values, style.query, s.gCash);
        FamilyRows family{std::move(run.rows), {}, run.opening};
        // The day book is then read three times with the same filters: whole for the main rows,
        // and once each for the income and the expense part. The names given here are looked up
        // among the design's sub-reports by prepareJob and must match them exactly.
        if (style.query.incomeAndExpense) {
            family.subreports.emplace_back(QStringLiteral("Sub_Income.rpt"),
                                           dayBook(connection, values, style.query, s.gCash, CashPart::Income).rows);
            family.subreports.emplace_back(QStringLiteral("Sub_Expense.rpt"),
                                           dayBook(connection, values, style.query, s.gCash, CashPart::Expense).rows);
        }
        return family;
    }
    case Family::PartyPhones:
    case Family::PartyBalancesA:
    case Family::PartyBalancesB:
    case Family::PartyAreaSummary:
    case Family::PartyAreaDetail:
        return {partyListRows(connection, style.family, style.query, values, s), {}};
    case Family::DailyVouchers:
        return {dailyVouchers(connection, values, style.query, s.gCash), {}};
    case Family::DocumentLines:
        return {lineRows(connection, style.query, values, s), {}};
    case Family::ItemSummary:
        return {itemSummary(connection, style.query.itemSummary, values), {}};
    case Family::Documents:
    case Family::FinalDispatch: {
        ShapedRows shaped = documentSummary(connection, style.documents, values, s);
        // The empty list and the 0 only fill the places of the sub-reports and the opening, so
        // that the names land in sourceNames.
        return {std::move(shaped.rows), {}, 0, std::move(shaped.sourceNames)};
    }
    case Family::StockQuantity:
    case Family::StockAmount:
    case Family::StockSales:
    case Family::StockReOrder:
    case Family::StockLedger:
    case Family::BatchSummary:
    case Family::GrossProfitAverage:
    case Family::GrossProfitLast:
    case Family::RateList:
    case Family::RateListPlain: {
        StockRun run = stockRows(connection, style.family, values, s);
        return {std::move(run.rows), {}, run.opening, std::move(run.sourceNames)};
    }
    }
    // A family without a case above ends with no rows, and the style's stopWhenEmpty then decides
    // whether the run stops.
    return {};
}

// The casts fix the type the variant carries to the report: the decimals go as a double,
// WholeNumber2 as a 16-bit integer and the quantity mode as an int.
QVariant parameterValue(Param p, const QString& caption, const FilterValues& values, const settings::AppSettings& s,
                        double opening)
{
    switch (p) {
    case Param::Company:
        return s.gCompanyName;
    case Param::Caption:
        return caption;
    case Param::Footer:
        return s.gLetterHeadFooter;
    case Param::Decimals:
        return double(values.decimals);
    case Param::Opening:
        return opening;
    case Param::FromDate:
        return values.from;
    case Param::ToDate:
        return values.to;
    case Param::WholeNumber2:
        return QVariant::fromValue<qint16>(2);
    case Param::QuantityMode:
        return int(s.gDisplayQTYinPrints);
    case Param::False:
        return false;
    // The opposite of the filter: true when balances are not included.
    case Param::NetOnly:
        return !values.includeBalance;
    case Param::NotListed:
        break;   // several values: see addParameters
    }
    return {};
}

// Each Param gives one value, except NotListed, which gives as many as there are figures and moves
// those after it. With four figures, Company, NotListed, Footer become parameter 1, parameters 2
// to 5 and parameter 6; with none, Footer is parameter 2.
void addParameters(std::vector<QVariant>& into, const std::vector<Param>& params, const QString& caption,
                   const FilterValues& values, const settings::AppSettings& s, const FamilyRows& rows)
{
    for (Param p : params) {
        if (p == Param::NotListed)
            into.insert(into.end(), rows.notListed.begin(), rows.notListed.end());
        else
            into.push_back(parameterValue(p, caption, values, s, rows.opening));
    }
}

} // namespace

PreparedRun prepareJob(db::Connection& connection, const ReportScreenConfig& config, const FilterValues& values,
                       const settings::AppSettings& s)
{
    PreparedRun run;
    // An index outside the list is brought to its nearest end: with three styles, -1 gives 0 and 5
    // gives 2. The screen must have at least one style.
    const StyleSpec& style = config.styles.at(std::size_t(std::clamp(values.style, 0, int(config.styles.size()) - 1)));
    // Refusals are settled before anything is read, so a missing filter costs no query.
    if ((run.refusal = firstRefusal(config, style, values)))
        return run;
    const FamilyRows rows = familyRows(connection, style, values, s);
    // A style without stopWhenEmpty goes on and makes a report with no rows.
    if (rows.rows.empty() && style.stopWhenEmpty) {
        run.empty = true;
        return run;
    }
    ReportJob job;
    job.design = values.item && !style.designWithItem.isEmpty() ? style.designWithItem : style.design;
    job.title = !values.allVouchers && !style.otherTitle.isEmpty() ? style.otherTitle : style.title;
    const auto design = reportlib::buildDesign(job.design);
    // The names are put on last because sourceNames is keyed by the design's column names, which
    // the rows have once they are shaped.
    job.rows = withSourceNames(shapeToDesign(*design, rows.rows), rows.sourceNames);
    // A filter caption of the style's own goes before the screen's.
    job.caption = buildCaption(style.filterCaption ? *style.filterCaption : config.filterCaption, values, style.captionStart);
    addParameters(job.parameters, style.params, job.caption, values, s, rows);
    for (const auto& [name, subRows] : rows.subreports) {
        SubreportJob sub;
        sub.name = name;
        sub.rows = shapeToDesign(*design->subReports.at(name), subRows);
        // A sub-report has its own parameter list but draws on the same caption, filters and
        // opening figure as the main report.
        addParameters(sub.parameters, style.subreportParams, job.caption, values, s, rows);
        job.subreports.push_back(std::move(sub));
    }
    job.letterPaper = style.paperRule && s.gDefaultPaperSize == 1;
    job.wideZoom = style.wideZoom;
    run.job = std::move(job);
    return run;
}

// The job is only read. Its parameters count from 0 in the vector and from 1 in the report, hence
// the + 1; each sub-report is numbered from 1 again.
std::unique_ptr<report::Report> makeReport(const ReportJob& job)
{
    auto report = reportlib::gReports().make(job.design);
    report->setReportTitle(job.title);
    report->setDataSource(job.rows);
    report->discardSavedData();
    for (std::size_t i = 0; i < job.parameters.size(); ++i)
        report->setParameter(int(i) + 1, job.parameters[i]);
    for (const SubreportJob& sub : job.subreports) {
        report::Report& subreport = report->openSubreport(sub.name);
        subreport.setDataSource(sub.rows);
        subreport.discardSavedData();
        for (std::size_t i = 0; i < sub.parameters.size(); ++i)
            subreport.setParameter(int(i) + 1, sub.parameters[i]);
    }
    if (job.letterPaper)
        report->setPaperSize(report::Report::LetterPaper);
    return report;
}

} // namespace orvex::reports
