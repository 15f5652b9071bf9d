#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::stock {

// The pack rate of each item's latest document line whose number begins
// with the prefix ("PI-" purchase invoices, "SI-" sale invoices) and whose
// pack rate is above 0. The latest is the later document date, then the later
// document, then the later line. Items without such a line are absent.
QHash<qint64, double> latestPackRates(db::Connection& connection, const QString& voucherPrefix);

// One item the rate updater changes: the rates found (none: kept).
struct RateChange {
    qint64 itemId = 0;
    QString itemName;
    std::optional<double> purchaseRate;   // PRate
    std::optional<double> saleRate;       // SRate
};

// The items, in ItemID order, that have a latest purchase or sale pack rate.
std::vector<RateChange> planRateUpdate(db::Connection& connection);

// Called after each item's update: items done, items in the run, its name.
using RateProgress = std::function<void(int done, int total, const QString& itemName)>;

// Reads the plan and writes it in one committed transaction: PRate and SRate
// of each planned item as read (unrounded); the loose rates stay. Returns the
// number of items updated. Any failure rolls the whole run back and throws.
// The progress callback must not run an event loop.
int applyRateUpdate(db::Connection& connection, const RateProgress& progress = {});

} // namespace orvex::stock
