#pragma once

#include "trade/PrintShaper.h"

#include <QDate>

#include <functional>
#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}
namespace orvex::settings {
struct AppSettings;
}

namespace orvex::sales {

class BulkInvoiceOutput;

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

// What a run does after each invoice: `done` invoices are through, the last
// one printed or (false) found with nothing to print. False stops the run.
using AfterInvoice = std::function<bool(int done, bool printed)>;

// Prints the invoices in the order given through the output, one report at
// a time (made, handed over, released). Returns how many were gone through:
// all of them unless `after` stopped the run. Failures are thrown and end the
// run at that invoice.
int printInvoices(db::Connection& connection, const std::vector<qint64>& voucherIds, const RegionPrintOptions& options,
                  const settings::AppSettings& settings, BulkInvoiceOutput& output, const AfterInvoice& after);

} // namespace orvex::sales
