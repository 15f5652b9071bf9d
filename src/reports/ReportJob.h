#pragma once

#include "FilterValues.h"
#include "ReportScreenConfig.h"

#include "platform/db/RecordSet.h"

#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}
namespace orvex::report {
class Report;
}
namespace orvex::settings {
struct AppSettings;
}

namespace orvex::reports {

// A sub-report's rows and parameters.
struct SubReportJob {
    QString name;
    db::RecordSet rows;
    std::vector<QVariant> parameters;
};

// Everything a run hands to the report library.
struct ReportJob {
    QString design;
    QString title;
    QString caption;
    std::vector<QVariant> parameters;   // by position from 1
    db::RecordSet rows;                 // in the design's column order
    std::vector<SubReportJob> subReports;
    bool letterPaper = false;
    int wideZoom = 100;
};

// What a run comes to before any widget is touched: a refusal, the stop on an
// empty result, or the job.
struct PreparedRun {
    std::optional<Refusal> refusal;
    bool empty = false;                 // the style stops on an empty result
    std::optional<ReportJob> job;
};

// The refusals, the statement, the shaping, the caption and the parameters of
// one run. Database failures throw DbError.
PreparedRun prepareJob(db::Connection& connection, const ReportScreenConfig& config, const FilterValues& values,
                       const settings::AppSettings& s);

// The report of the job: design, title, data, parameters and paper.
std::unique_ptr<report::Report> makeReport(const ReportJob& job);

} // namespace orvex::reports
