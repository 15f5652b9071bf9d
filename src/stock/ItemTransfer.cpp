#include "ItemTransfer.h"

#include "accounts/VoucherRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <stdexcept>

namespace orvex::stock {

int transferItemLines(db::Connection& connection, const ItemTransferCriteria& criteria)
{
    if (criteria.fromItem <= 0 || criteria.toItem <= 0 || criteria.fromItem == criteria.toItem)
        throw std::invalid_argument("two different items are needed");

    QVariantList params{criteria.toItem, criteria.fromItem};
    const QString limits =
        accounts::voucherRangeConditions(criteria.sessionId, criteria.dateFrom, criteria.dateTo, params);
    db::Transaction transaction(connection);
    const int moved = connection.exec(
        QStringLiteral("UPDATE VoucherDetails SET ItemID = ? WHERE ItemID = ? AND VoucherID IN"
                       " (SELECT Voucher.VoucherID FROM Voucher WHERE 1 = 1") +
            limits + QStringLiteral(")"),
        params);
    if (moved == 0) {
        transaction.rollback();
        return 0;
    }
    transaction.commit();
    return moved;
}

} // namespace orvex::stock
