/*
 * Builds the session and date part of a voucher query's WHERE clause, appending one value for each
 * placeholder in the order the placeholders appear.
 */
#include "VoucherRange.h"

namespace orvex::accounts {

QString voucherRangeConditions(const std::optional<qint64>& sessionId, const QDate& dateFrom, const QDate& dateTo,
                               QVariantList& params)
{
    QString conditions;
    if (sessionId) {
        conditions += QStringLiteral(" AND Voucher.SessionID = ?");
        params.append(*sessionId);
    }
    // A to-date without a valid from-date adds no condition at all.
    if (dateFrom.isValid()) {
        if (dateTo.isValid()) {
            conditions += QStringLiteral(" AND Voucher.VoucherDate BETWEEN ? AND ?");
            params.append(dateFrom);
            params.append(dateTo);
        } else {
            conditions += QStringLiteral(" AND Voucher.VoucherDate = ?");
            params.append(dateFrom);
        }
    }
    return conditions;
}

} // namespace orvex::accounts
