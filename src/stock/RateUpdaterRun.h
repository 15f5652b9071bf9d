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

// One item of the rate updater's run: the rates found (none: kept).
struct RateChange {
    qint64 itemId = 0;
    QString itemName;
    std::optional<double> purchaseRate;   // PRate
    std::optional<double> saleRate;       // SRate

    bool changesRates() const { return purchaseRate || saleRate; }
};

// Every item, in ItemID order, with its latest purchase and sale pack rates
// where it has them.
std::vector<RateChange> planRateUpdate(db::Connection& connection);

// The items of the plan that get a rate.
int plannedUpdates(const std::vector<RateChange>& plan);

// Why the plan may not be written: a rate found that the item screen would
// refuse (not a finite number, or too large), named with its item. None when
// it may be written.
std::optional<QString> rateUpdateRefusal(const std::vector<RateChange>& plan);

// Called after each item of the run, whether it got a rate or not: items
// done, items in the run, its name.
using RateProgress = std::function<void(int done, int total, const QString& itemName)>;

// Reads the plan and writes it in one committed transaction: PRate and SRate
// of each item that has a rate, as read (unrounded); the loose rates stay. A
// plan refused by rateUpdateRefusal stops the run before anything is written
// (common::FigureRefusedError). Returns the number of items the run changed.
// Any failure rolls the whole run back and throws. The progress callback
// must not run an event loop.
int applyRateUpdate(db::Connection& connection, const RateProgress& progress = {});

} // namespace orvex::stock
