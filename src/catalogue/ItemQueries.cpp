/*
 * Answers item questions with parameterised SQL: finding an item, the figures of its latest or
 * average invoice lines, and its stock. The two "last" rate and discount functions and the batch
 * lookup share one ordered query, while the stock functions share one join and one balance
 * expression, so a single figure, a batch of figures and the shown text follow the same rules.
 * Nothing is kept between calls; the connection and the stock settings are passed in. Marks in the
 * SQL are bound by position, so a condition and its value have to be added together and in the
 * same order.
 */
#include "ItemQueries.h"

#include "platform/ui/NumberText.h"

#include "platform/db/Connection.h"
#include "settings/AppSettings.h"

#include <cmath>

namespace orvex::catalogue {

namespace {

// A posting line's quantity into and out of stock. Bonus goods move with
// the quantity.
const QString kInQty = QStringLiteral("CASE WHEN d.DrOrCr = 'Dr' THEN d.Qty + d.Bonus ELSE 0 END");
// Mirror of kInQty. A debit line of 10 with bonus 2 gives 12 in and 0 out, a credit line the
// reverse, so the balance is the in sum less the out sum.
const QString kOutQty = QStringLiteral("CASE WHEN d.DrOrCr = 'Cr' THEN d.Qty + d.Bonus ELSE 0 END");

} // namespace

// The mean is taken over lines and not weighted by quantity: 10 units at 5 and 90 units at 7
// average to 6, not 6.8.
double avgPurchaseRate(db::Connection& connection, qint64 sessionId, qint64 itemId)
{
    const QVariant average = connection.scalar(
        QStringLiteral("SELECT AVG(d.Rate) AS AvgRate FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID"
                       " WHERE d.ItemID = ? AND v.VoucherNo LIKE 'PI-%' AND v.SessionID = ?"),
        {itemId, sessionId});
    // AVG over no lines is NULL in SQL, so an item not bought in the session ends here as 0.
    return average.isNull() ? 0.0 : average.toDouble();
}

// A given barcode replaces the code altogether: the code is then not even parsed. The SQL text
// varies only with which of barcode, code and type are given, which leaves few statements to keep
// prepared.
qint64 findItemID(db::Connection& connection, const QString& itemCode, const QString& itemType, const QString& barCode)
{
    QString sql = QStringLiteral("SELECT ItemID FROM vw_Items WHERE ");
    QVariantList params;
    if (!barCode.isEmpty()) {
        sql += QStringLiteral("BarCode = ?");
        params << barCode;
    } else {
        // The code is matched as a number, so "007" finds item code 7. An empty code fails the
        // conversion and answers 0 without a query.
        bool ok = false;
        const qint64 code = itemCode.trimmed().toLongLong(&ok);
        if (!ok)
            return 0;
        sql += QStringLiteral("ItemCode = ?");
        params << code;
    }
    // A blank type means no restriction, but a type that is not a number finds nothing rather than
    // being ignored.
    const QString type = itemType.trimmed();
    if (!type.isEmpty()) {
        bool ok = false;
        const int value = type.toInt(&ok);
        if (!ok)
            return 0;
        sql += QStringLiteral(" AND Type = ?");
        params << value;
    }
    // When several rows match, the lowest ItemID wins, so repeated lookups give the same item.
    sql += QStringLiteral(" ORDER BY ItemID LIMIT 1");
    // Run on every character typed or scanned into a code box: kept prepared.
    const QVariant id = connection.scalarRepeated(sql, params);
    return id.isNull() ? 0 : id.toLongLong();
}

QString itemCodeOf(db::Connection& connection, qint64 itemId)
{
    const QVariant code = connection.scalar(QStringLiteral("SELECT ItemCode FROM vw_Items WHERE ItemID = ?"), {itemId});
    return code.isNull() ? QString() : code.toString();
}

namespace {

// The item's latest line of a document kind: latest date, then the later
// document, then the later line.
QVariant latestLineValue(db::Connection& connection, const QString& column, const QString& prefix, qint64 itemId,
                         qint64 partyAccount, bool byParty)
{
    // The column name is joined into the text because a mark can stand only for a value. Callers
    // must therefore pass fixed names, never entered text. There is no session condition, so the
    // latest line may come from an earlier session, unlike in avgPurchaseRate.
    QString sql = QStringLiteral("SELECT d.") + column +
                  QStringLiteral(" FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID"
                                 " WHERE d.ItemID = ? AND v.VoucherNo LIKE ?");
    QVariantList params{itemId, prefix + QStringLiteral("%")};
    // The flag, not the account's value, decides the condition: with byParty set, an account of 0
    // is searched for as 0.
    if (byParty) {
        sql += QStringLiteral(" AND v.BankAccountID = ?");
        params << partyAccount;
    }
    // The two ids break ties on the same date. Without them the database could pick any of that
    // day's lines.
    sql += QStringLiteral(" ORDER BY v.VoucherDate DESC, v.VoucherID DESC, d.VoucherDetailID DESC LIMIT 1");
    const db::RecordSet rows = connection.query(sql, params);
    if (rows.recordCount() == 0)
        return QVariant();
    const QVariant value = rows.value(0, 0);
    // A NULL in the latest line counts as no value. The search does not go back to an older line
    // that has one.
    return value.isNull() ? QVariant() : value;
}

} // namespace

// The party is left out here. A latest purchase line without a batch gives "." just as a missing
// line does.
QString lastBatchNo(db::Connection& connection, qint64 itemId)
{
    const QVariant batch = latestLineValue(connection, QStringLiteral("BatchNo"), QStringLiteral("PI-"), itemId, 0, false);
    return batch.isNull() ? QStringLiteral(".") : batch.toString();
}

// The party condition is always applied, so there is no fallback to other parties' rates. Empty
// text keeps "no earlier sale" apart from an earlier sale at rate 0.
QString lastSaleRate(db::Connection& connection, qint64 itemId, qint64 partyAccount)
{
    const QVariant rate =
        latestLineValue(connection, QStringLiteral("Rate"), QStringLiteral("SI-"), itemId, partyAccount, true);
    return rate.isNull() ? QString() : ui::plainNumber(rate.toDouble());
}

// An account of 0 or below drops the party condition, so the latest sale invoice line to any party
// supplies the discount.
double lastDiscount(db::Connection& connection, qint64 itemId, qint64 partyAccount)
{
    const QVariant discount = latestLineValue(connection, QStringLiteral("DiscPercent"), QStringLiteral("SI-"), itemId,
                                              partyAccount, partyAccount > 0);
    return discount.isNull() ? 0.0 : discount.toDouble();
}

namespace {

// The outcome of one balance read. A zero balance and a missing item both leave found false, and
// callers then show or return zero; a negative balance counts as found. inUnit is the pack size
// used for showing.
struct Balance {
    bool found = false;
    double balance = 0;
    double inUnit = 0;
};

// The lines of the two stock accounts in the session that the balance
// counts, as the join condition from a vw_Items row `i` to its lines `d`.
QString stockLinesJoin(const StockSettings& settings, qint64 sessionId, const QDate& asOf, bool allDates,
                       qint64 excludedVoucherId, QVariantList& params)
{
    // The conditions sit in the ON part of an outer join, so an item without counted lines still
    // yields a row. In a WHERE they would drop that item from the result.
    QString sql = QStringLiteral(" LEFT OUTER JOIN VoucherDetails d ON d.ItemID = i.ItemID AND d.AccountNo IN (?, ?)"
                                 " AND EXISTS (SELECT 1 FROM Voucher v WHERE v.VoucherID = d.VoucherID"
                                 " AND v.SessionID = ?");
    // Values are appended in the order of their marks. The caller's own WHERE follows this join,
    // so its values must be appended after this call.
    params << settings.purchaseAccount << settings.saleAccount << sessionId;
    // The comparison is strict: with an as-of day of 10 May, lines up to 9 May count and those of
    // 10 May do not.
    if (!allDates) {
        sql += QStringLiteral(" AND v.VoucherDate < ?");
        params << asOf;
    }
    // An excluded id of 0 or below leaves no document out.
    if (excludedVoucherId > 0) {
        sql += QStringLiteral(" AND v.VoucherID <> ?");
        params << excludedVoucherId;
    }
    return sql + QLatin1Char(')');
}

// For an item without lines the outer join gives NULLs, the CASE falls to its ELSE and the balance
// is 0. COALESCE covers a sum that is itself NULL, which would otherwise make the whole difference
// NULL.
QString balanceColumn()
{
    return QStringLiteral("COALESCE(SUM(") + kInQty + QStringLiteral("), 0) - COALESCE(SUM(") + kOutQty +
           QStringLiteral("), 0) AS Balance");
}

} // namespace

accounts::Statement stockBalanceStatement(const StockSettings& settings, qint64 sessionId, qint64 itemId,
                                          const QDate& asOf, bool allDates, qint64 excludedVoucherId)
{
    // Only builds the statement; readBalance runs it. InUnit is grouped as well because it is
    // selected beside the sums.
    QVariantList params;
    QString sql = QStringLiteral("SELECT i.InUnit, ") + balanceColumn() + QStringLiteral(" FROM vw_Items i") +
                  stockLinesJoin(settings, sessionId, asOf, allDates, excludedVoucherId, params);
    sql += QStringLiteral(" WHERE i.ItemID = ? GROUP BY i.ItemID, i.InUnit");
    // The item id belongs to the last mark in the text, so it goes in after the join's values.
    params << itemId;
    return {sql, params};
}

namespace {

Balance readBalance(db::Connection& connection, const StockSettings& settings, qint64 sessionId, qint64 itemId,
                    const QDate& asOf, bool allDates, qint64 excludedVoucherId)
{
    const accounts::Statement statement =
        stockBalanceStatement(settings, sessionId, itemId, asOf, allDates, excludedVoucherId);
    // Read on every line entered and every save: kept prepared.
    const db::RecordSet rows = connection.queryRepeated(statement.sql, statement.params);
    Balance result;
    // Without a usable row the defaults are returned, so the pack size is 0 too.
    if (rows.recordCount() == 0 || rows.value(0, QStringLiteral("Balance")).isNull())
        return result;
    result.balance = rows.value(0, QStringLiteral("Balance")).toDouble();
    result.inUnit = rows.value(0, QStringLiteral("InUnit")).toDouble();
    // The comparison with zero is exact, with no tolerance for small remainders.
    result.found = result.balance != 0;
    return result;
}

} // namespace

double stockBalance(db::Connection& connection, const StockSettings& settings, qint64 sessionId, qint64 itemId,
                    const QDate& asOf, bool allDates, qint64 excludedVoucherId)
{
    const Balance b = readBalance(connection, settings, sessionId, itemId, asOf, allDates, excludedVoucherId);
    return b.found ? b.balance : 0.0;
}

// Works in slices over the distinct ids. An empty list runs no statement and gives an empty hash.
QHash<qint64, double> stockBalances(db::Connection& connection, const StockSettings& settings, qint64 sessionId,
                                    const QList<qint64>& itemIds, const QDate& asOf, bool allDates,
                                    qint64 excludedVoucherId)
{
    QHash<qint64, double> balances;
    // Seeding with 0 gives unknown items their answer and drops duplicates: ids 5, 5, 9 become the
    // keys 5 and 9.
    for (const qint64 id : itemIds)
        balances.insert(id, 0.0);
    const QList<qint64> distinct = balances.keys();
    // A document's items in few statements, each with a bounded list of values.
    constexpr qsizetype chunk = 200;
    // 450 distinct items take three statements of 200, 200 and 50 ids, as mid() stops at the end
    // of the list.
    for (qsizetype from = 0; from < distinct.size(); from += chunk) {
        const QList<qint64> part = distinct.mid(from, chunk);
        QVariantList params;
        QString sql = QStringLiteral("SELECT i.ItemID, ") + balanceColumn() + QStringLiteral(" FROM vw_Items i") +
                      stockLinesJoin(settings, sessionId, asOf, allDates, excludedVoucherId, params);
        QStringList marks;
        // One mark per id, appended after the join's values because the IN list comes later in the
        // text.
        for (const qint64 id : part) {
            marks << QStringLiteral("?");
            params << id;
        }
        sql += QStringLiteral(" WHERE i.ItemID IN (") + marks.join(QStringLiteral(", ")) +
               QStringLiteral(") GROUP BY i.ItemID");
        // Read before every save: kept prepared, one statement per list length.
        const db::RecordSet rows = connection.queryRepeated(sql, params);
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QVariant balance = rows.value(r, QStringLiteral("Balance"));
            if (!balance.isNull())
                balances[rows.value(r, QStringLiteral("ItemID")).toLongLong()] = balance.toDouble();
        }
    }
    return balances;
}

// The session comes after the date here, whereas stockBalance takes it before the item. Check the
// argument order when switching between the two.
QString stockBalanceText(db::Connection& connection, const StockSettings& settings, qint64 itemId, const QDate& asOf,
                         qint64 sessionId, bool allDates, qint64 excludedVoucherId)
{
    const Balance b = readBalance(connection, settings, sessionId, itemId, asOf, allDates, excludedVoucherId);
    if (!b.found)
        return QStringLiteral("0");
    if (settings.packsAndUnits)
        return packsAndUnits(b.balance, b.inUnit);
    return ui::plainNumber(b.balance);
}

// The pack count is rounded down, not towards zero, so the loose part is not negative. For -5 in
// packs of 12 the ratio is about -0.417, giving -1 pack and 7 loose, shown as "-1-7".
QString packsAndUnits(double quantity, double packSize)
{
    // An infinite or NaN pack size is treated like 0, since no pack count can be taken from it.
    if (packSize == 0 || !std::isfinite(packSize))
        return ui::plainNumber(quantity);
    const double ratio = quantity / packSize;
    const double packs = std::floor(ratio);
    // Rounding must come before the cast below, which cuts decimals off: a remainder computed as
    // 0.9999999 would otherwise show as 0 loose instead of 1.
    const double loose = ui::roundHalfEven((ratio - packs) * packSize, 0);
    return QString::number(static_cast<qint64>(packs)) + QLatin1Char('-') +
           QString::number(static_cast<qint64>(loose));
}

// Copies the values, so later changes to the settings do not reach a StockSettings already taken.
// Any non-zero gDisplayQTYinPrints turns packs on.
StockSettings stockSettingsOf(const settings::AppSettings& settings)
{
    StockSettings stock;
    stock.purchaseAccount = settings.gPurchaseAccount;
    stock.saleAccount = settings.gSaleAccount;
    stock.packsAndUnits = settings.gDisplayQTYinPrints != 0;
    return stock;
}

} // namespace orvex::catalogue
