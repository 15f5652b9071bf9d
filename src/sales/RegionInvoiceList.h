#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace orvex::db {
class Connection;
class RecordSet;
}

namespace orvex::sales {

// The sale invoices the region-wise print lists: every filter left at 0 (or
// a null date) applies no condition.
struct InvoiceSelection {
    qint64 group = 0;
    qint64 item = 0;       // only this item's lines count in the net amount
    qint64 party = 0;
    qint64 region = 0;     // the party's area's region
    qint64 area = 0;
    qint64 bookedBy = 0;
    // From alone: that day; both: the days between, both included; To alone: no condition.
    QDate from{};
    QDate to{};
    // The running number after "SI-": From alone that number, both the
    // numbers between, both included; To alone no condition.
    qint64 numberFrom = 0;
    qint64 numberTo = 0;
};

struct ListedInvoice {
    qint64 voucherId = 0;
    QDate date;
    QString number;        // "SI-12"
    QString partyName;
    double netAmount = 0;
};

// The invoices of the selection, by date, then as they were saved. A party
// name is the account's title, or the walk-in name typed on the invoice when
// it was booked to the cash account. The net amount is the selected lines'
// goods value and their tax, with the invoice's expense and Add/Less, less
// its item and invoice discounts, rounded to `decimals` places.
std::vector<ListedInvoice> listInvoices(db::Connection& connection, const InvoiceSelection& selection,
                                        qint64 cashAccount, int decimals);

// The total of the listed nets, rounded after each one.
double listTotal(const std::vector<double>& nets, int decimals);

// What the screen's choosers offer, by name: the item groups of every type,
// the items, the regions, and the areas (of one region when it is above 0);
// none discontinued. Each is (key, name).
db::RecordSet groupRows(db::Connection& connection);
db::RecordSet itemRows(db::Connection& connection);
db::RecordSet regionRows(db::Connection& connection);
db::RecordSet areaRows(db::Connection& connection, qint64 region);

} // namespace orvex::sales
