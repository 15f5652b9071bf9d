/*
 * Measures with one query how many items have stock before a given day, and puts the result into
 * one line of text.
 */
#include "StockSpread.h"

#include "platform/db/Connection.h"

#include <QLocale>

namespace orvex::bench {

// The left join keeps items without lines and counts them with a balance of 0, so they are in the
// total but not among the positive. Only lines on the purchase and sale accounts count, and bonus
// moves stock like quantity. Lines dated on `before` itself are left out.
StockSpread stockSpread(db::Connection& connection, const BusinessData& data, const QDate& before)
{
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN COALESCE(m.Balance, 0) > 0 THEN 1 ELSE 0 END),"
                       " MIN(COALESCE(m.Balance, 0))"
                       " FROM Items i LEFT OUTER JOIN ("
                       "SELECT d.ItemID, SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Qty + d.Bonus ELSE -(d.Qty + d.Bonus) END)"
                       " AS Balance FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID"
                       " WHERE v.SessionID = ? AND v.VoucherDate < ? AND d.AccountNo IN (?, ?) GROUP BY d.ItemID"
                       ") m ON m.ItemID = i.ItemID"),
        {data.currentSession, before, data.purchaseAccount, data.saleAccount});
    StockSpread spread;
    spread.items = rs.value(0, 0).toInt();
    spread.positive = rs.value(0, 1).toInt();
    spread.lowest = rs.value(0, 2).toDouble();
    return spread;
}

QString describeSpread(const StockSpread& spread, const QDate& day)
{
    const QLocale english(QLocale::English);
    // The share is a fraction: 981 of 1,000 gives 0.981, printed as 98.1.
    return QStringLiteral("before %1: %2 of %3 items (%4%) in stock, %5 at or below zero (lowest %6)")
        .arg(day.toString(Qt::ISODate), english.toString(spread.positive), english.toString(spread.items))
        .arg(100.0 * spread.positiveShare(), 0, 'f', 1)
        .arg(spread.atOrBelowZero())
        .arg(spread.lowest);
}

} // namespace orvex::bench
