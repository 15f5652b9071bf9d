/*
 * Counts an item's document lines or re-points them to another item. Both operations take their
 * WHERE clause from linesCondition, so a count and a transfer with equal criteria select lines by
 * the same rule.
 */
#include "ItemTransfer.h"

#include "accounts/VoucherRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <stdexcept>

namespace orvex::stock {

namespace {

// The from-item's lines in the documents the criteria take.
QString linesCondition(const ItemTransferCriteria& criteria, QVariantList& params)
{
    // Parameters are positional. The item id goes in before voucherRangeConditions appends its own
    // values, matching the question marks from left to right.
    params << criteria.fromItem;
    return QStringLiteral(" WHERE ItemID = ? AND VoucherID IN (SELECT Voucher.VoucherID FROM Voucher WHERE 1 = 1") +
           accounts::voucherRangeConditions(criteria.sessionId, criteria.dateFrom, criteria.dateTo, params) +
           QStringLiteral(")");
}

} // namespace

int countItemLines(db::Connection& connection, const ItemTransferCriteria& criteria)
{
    QVariantList params;
    const QString condition = linesCondition(criteria, params);
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails") + condition, params).toInt();
}

int transferItemLines(db::Connection& connection, const ItemTransferCriteria& criteria)
{
    if (criteria.fromItem <= 0 || criteria.toItem <= 0 || criteria.fromItem == criteria.toItem)
        throw std::invalid_argument("two different items are needed");

    // The target item belongs to the question mark in SET, which stands before the WHERE clause,
    // so it must be in the list before linesCondition appends to it.
    QVariantList params{criteria.toItem};
    const QString condition = linesCondition(criteria, params);
    db::Transaction transaction(connection);
    const int moved = connection.exec(QStringLiteral("UPDATE VoucherDetails SET ItemID = ?") + condition, params);
    if (moved == 0) {
        transaction.rollback();
        return 0;
    }
    transaction.commit();
    return moved;
}

} // namespace orvex::stock
