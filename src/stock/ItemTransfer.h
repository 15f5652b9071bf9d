#pragma once

#include <QDate>
#include <QtGlobal>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::stock {

// Which document lines of an item move to another item.
struct ItemTransferCriteria {
    qint64 fromItem = 0;
    qint64 toItem = 0;
    std::optional<qint64> sessionId;   // none: every session
    // No from-date: any date. A from-date without a to-date: that day only.
    QDate dateFrom;
    QDate dateTo;
};

// How many document lines of the from-item the criteria take, as a transfer
// would move them now.
int countItemLines(db::Connection& connection, const ItemTransferCriteria& criteria);

// Re-points the document lines of the from-item in the documents that meet
// the criteria to the to-item, in one committed transaction, and returns how
// many lines moved (0: nothing was written). Nothing else of a line changes;
// the items themselves and sale-order lines stay as they are. Throws
// std::invalid_argument when the items are the same or either is missing.
int transferItemLines(db::Connection& connection, const ItemTransferCriteria& criteria);

} // namespace orvex::stock
