#pragma once

#include "trade/PrintShaper.h"

#include <QDate>

#include <optional>

namespace orvex::db {
class Connection;
}
namespace orvex::settings {
struct AppSettings;
}

namespace orvex::sales {

// How the region-wise print prints each listed invoice.
struct RegionPrintOptions {
    int style = -1;            // the style list's index; outside it: the configured default
    bool hideCompany = false;
    QDate from;                // the run's From date, in every invoice's " Dated: " caption; null: none
};

// The sale invoice's print as the region-wise run shapes it: the seven sales
// styles, no remarks after the slip's party, the estimate heading under Hide
// Company, the previous balance always shown.
const trade::PrintConfig& regionPrintConfig();

// One listed invoice's print: its item lines shaped for the style; the
// invoice styles carry the run's From date as their caption. None when the
// invoice has no item line.
std::optional<trade::PrintJob> regionInvoiceJob(db::Connection& connection, qint64 voucherId,
                                                const RegionPrintOptions& options,
                                                const settings::AppSettings& settings);

} // namespace orvex::sales
