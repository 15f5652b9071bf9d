#include "ReportJob.h"

#include "AccountReports.h"
#include "CaptionBuilder.h"
#include "LedgerReports.h"

#include "platform/report/Report.h"
#include "reportlib/Cls_Orvex.h"
#include "reportlib/DesignCatalogue.h"
#include "settings/AppSettings.h"

#include <algorithm>

namespace orvex::reports {

namespace {

std::optional<Refusal> firstRefusal(const ReportScreenConfig& config, const FilterValues& values)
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
        }
    }
    return std::nullopt;
}

// A family's rows with the opening figure the style shows above them.
struct FamilyRows {
    std::vector<NamedRow> rows;
    double opening = 0;
    std::vector<std::pair<QString, std::vector<NamedRow>>> subReports;
};

FamilyRows familyRows(db::Connection& connection, const StyleSpec& style, const FilterValues& values,
                      const settings::AppSettings& s)
{
    switch (style.family) {
    case Family::TrialBalance:
        return {trialBalanceShape(trialBalanceRows(connection, values, style.query), values.includeBalance)};
    case Family::LedgerA: {
        LedgerRun run = accountLedgerA(connection, values);
        return {std::move(run.rows), run.opening};
    }
    case Family::LedgerB: {
        LedgerRun run = accountLedgerB(connection, values);
        return {std::move(run.rows), run.opening};
    }
    case Family::DayBook: {
        LedgerRun run = dayBook(connection, values, style.query, s.gCash);
        FamilyRows family{std::move(run.rows), run.opening, {}};
        if (style.query.incomeAndExpense) {
            family.subReports.emplace_back(QStringLiteral("Sub_Income.rpt"),
                                           dayBook(connection, values, style.query, s.gCash, CashPart::Income).rows);
            family.subReports.emplace_back(QStringLiteral("Sub_Expense.rpt"),
                                           dayBook(connection, values, style.query, s.gCash, CashPart::Expense).rows);
        }
        return family;
    }
    }
    return {};
}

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
    }
    return {};
}

} // namespace

PreparedRun prepareJob(db::Connection& connection, const ReportScreenConfig& config, const FilterValues& values,
                       const settings::AppSettings& s)
{
    PreparedRun run;
    if ((run.refusal = firstRefusal(config, values)))
        return run;
    const StyleSpec& style = config.styles.at(std::size_t(std::clamp(values.style, 0, int(config.styles.size()) - 1)));
    const FamilyRows family = familyRows(connection, style, values, s);
    const std::vector<NamedRow>& rows = family.rows;
    if (rows.empty() && style.stopWhenEmpty) {
        run.empty = true;
        return run;
    }
    ReportJob job;
    job.design = style.design;
    job.title = !values.allVouchers && !style.otherTitle.isEmpty() ? style.otherTitle : style.title;
    const auto design = reportlib::buildDesign(style.design);
    job.rows = shapeToDesign(*design, rows);
    // Each sub-report takes its own rows and the decimals.
    for (const auto& [name, subRows] : family.subReports) {
        const auto sub = design->subReports.find(name);
        if (sub == design->subReports.end())
            continue;
        job.subReports.push_back({name, shapeToDesign(*sub->second, subRows), {double(values.decimals)}});
    }
    job.caption = buildCaption(config.filterCaption, values);
    for (Param p : style.params)
        job.parameters.push_back(parameterValue(p, job.caption, values, s, family.opening));
    job.letterPaper = style.paperRule && s.gDefaultPaperSize == 1;
    job.wideZoom = style.wideZoom;
    run.job = std::move(job);
    return run;
}

std::unique_ptr<report::Report> makeReport(const ReportJob& job)
{
    auto report = reportlib::gReports().make(job.design);
    report->setReportTitle(job.title);
    report->setDataSource(job.rows);
    report->discardSavedData();
    for (std::size_t i = 0; i < job.parameters.size(); ++i)
        report->setParameter(int(i) + 1, job.parameters[i]);
    for (const SubReportJob& sub : job.subReports) {
        report::Report& part = report->openSubreport(sub.name);
        part.setDataSource(sub.rows);
        part.discardSavedData();
        for (std::size_t i = 0; i < sub.parameters.size(); ++i)
            part.setParameter(int(i) + 1, sub.parameters[i]);
    }
    if (job.letterPaper)
        report->setPaperSize(report::Report::LetterPaper);
    return report;
}

} // namespace orvex::reports
