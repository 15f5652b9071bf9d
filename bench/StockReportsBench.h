#pragma once

#include "DataGenerator.h"

#include "reports/FilterValues.h"
#include "reports/ReportScreenConfig.h"

#include <vector>

namespace orvex::db {
class Connection;
}
namespace orvex::settings {
struct AppSettings;
}

namespace orvex::bench {

// One run of a stock or item report style to be timed.
struct StockReportCase {
    const reports::ReportScreenConfig* config = nullptr;
    QString screen;
    QString name;
    reports::FilterValues values;
};

// Every style of the rate list, stock ledger, stock summary and gross profit
// with its first-activation filters and over the last full month, and the
// summaries over the whole current session; the ledger for the busiest item.
std::vector<StockReportCase> stockReportCases(db::Connection& connection, const BusinessData& data,
                                              const settings::AppSettings& s);

} // namespace orvex::bench
