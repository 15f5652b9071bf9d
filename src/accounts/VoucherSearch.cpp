/*
 * Builds and runs the one query behind the voucher search, adding a condition for each filter that
 * is set. The placeholders are positional, so each value is appended to the parameters together
 * with the text that holds its placeholder.
 */
#include "VoucherSearch.h"

#include "platform/db/Connection.h"
#include "platform/db/TextOrder.h"

namespace orvex::accounts {

db::RecordSet searchVouchers(db::Connection& connection, const VoucherSearchFilter& filter,
                             const QString& companyName)
{
    // The inner join leaves out vouchers without lines, while the left join keeps those whose
    // session is not found. WHERE 1 = 1 lets each filter below start with AND.
    QString sql = QStringLiteral(
        "SELECT Voucher.VoucherID, Voucher.VoucherNo, Voucher.VoucherDate, SessionInfo.SessionTitle,"
        " CAST(? AS VARCHAR(200)) AS BusinessUnitTitle, Voucher.Remarks AS MasterRemarks, Voucher.SessionID,"
        " SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END) AS NetAmount"
        " FROM VoucherDetails INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID"
        " LEFT JOIN SessionInfo ON Voucher.SessionID = SessionInfo.SessionID WHERE 1 = 1");
    // The company name comes first because its placeholder stands in the select list, ahead of the
    // conditions.
    QVariantList params{companyName};
    if (!filter.prefix.isEmpty()) {
        sql += QStringLiteral(" AND ") + db::containsCondition(connection, QStringLiteral("Voucher.VoucherNo"));
        params << db::containsPattern(filter.prefix);
    }
    // With both boxes filled, this comparison applies besides the one above; it ignores case.
    if (!filter.number.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(Voucher.VoucherNo) = UPPER(?)");
        params << filter.prefix + filter.number;
    }
    if (filter.sessionId) {
        sql += QStringLiteral(" AND Voucher.SessionID = ?");
        params << *filter.sessionId;
    }
    if (filter.from) {
        if (filter.to) {
            sql += QStringLiteral(" AND Voucher.VoucherDate BETWEEN ? AND ?");
            params << *filter.from << *filter.to;
        } else {
            sql += QStringLiteral(" AND Voucher.VoucherDate = ?");
            params << *filter.from;
        }
    }
    // VoucherID comes last in the order, so that vouchers with the same date and number keep a
    // fixed sequence.
    sql += QStringLiteral(
        " GROUP BY Voucher.VoucherID, Voucher.VoucherNo, Voucher.VoucherDate, SessionInfo.SessionTitle,"
        " Voucher.Remarks, Voucher.SessionID ORDER BY Voucher.VoucherDate, ")
        + db::textOrder(connection, QStringLiteral("Voucher.VoucherNo")) + QStringLiteral(", Voucher.VoucherID");
    return connection.query(sql, params);
}

} // namespace orvex::accounts
