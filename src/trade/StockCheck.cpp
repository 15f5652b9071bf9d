/*
 * Decides whether the stock covers the lines of a document. stockVerdict holds the rule for one
 * line, and checkAllRows applies it down the grid while counting what is left of each item. Two
 * entry points feed it balances from the database: checkAllRowsAtSave hands the verdicts back to
 * its caller, while refuseShortStock locks the items first and throws, so it belongs inside the
 * save's transaction.
 */
#include "StockCheck.h"

#include "catalogue/ItemQueries.h"
#include "platform/db/Transaction.h"

#include <QHash>

namespace orvex::trade {

// An exact fit passes: with 5 available, a need of 5 passes, while a need of 6 asks under setting
// 1 and is refused under 2.
StockVerdict stockVerdict(int checkStockQty, double available, double needed, const QString& itemTitle)
{
    if (available >= needed || (checkStockQty != 1 && checkStockQty != 2))
        return {};
    const QString shortText = QStringLiteral("There is InSufficent Stock Qty For This Item [ ") + itemTitle +
                              QStringLiteral(" ] ");
    if (checkStockQty == 1)
        return {StockVerdict::Ask,
                shortText + QStringLiteral("\r\n Do You Want To Stock Out This Product in Negative Stock...")};
    return {StockVerdict::Refuse, shortText};
}

double takenByOtherRows(const std::vector<TradeLine>& grid, qint64 itemId, int exceptRow)
{
    double taken = 0;
    for (int i = 0; i < static_cast<int>(grid.size()); ++i) {
        if (i != exceptRow && grid[i].itemId == itemId)
            taken += stockNeeded(grid[i]);
    }
    return taken;
}

std::vector<RowVerdict> checkAllRows(const std::vector<TradeLine>& grid, int checkStockQty,
                                     const std::function<double(qint64 itemId)>& available)
{
    // With 10 in stock and rows of one item needing 6, 5 and 1, the rows find 10, 4 and -1 left:
    // the first passes, the other two are reported.
    std::vector<RowVerdict> verdicts;
    if (checkStockQty != 1 && checkStockQty != 2)
        return verdicts;
    QHash<qint64, double> left;
    for (int i = 0; i < static_cast<int>(grid.size()); ++i) {
        const TradeLine& row = grid[i];
        // The stock is asked for once per item; later rows of the item must see the reduced
        // figure, not a fresh one.
        if (!left.contains(row.itemId))
            left.insert(row.itemId, available(row.itemId));
        const StockVerdict verdict = stockVerdict(checkStockQty, left.value(row.itemId), stockNeeded(row), row.title);
        // Subtracted after the verdict, so a row is not counted against itself, and also for a
        // short row, so the rows below it see the shortage.
        left[row.itemId] -= stockNeeded(row);
        if (verdict.kind != StockVerdict::Pass)
            verdicts.push_back({i, verdict});
    }
    return verdicts;
}

std::vector<RowVerdict> checkAllRowsAtSave(db::Connection& connection, const catalogue::StockSettings& stock,
                                           qint64 sessionId, int checkStockQty, const std::vector<TradeLine>& grid,
                                           const QDate& date, qint64 excludedVoucherId)
{
    if (checkStockQty != 1 && checkStockQty != 2)
        return {};
    QList<qint64> items;
    for (const TradeLine& line : grid)
        items << line.itemId;
    const QHash<qint64, double> available =
        catalogue::stockBalances(connection, stock, sessionId, items, date, true, excludedVoucherId);
    // An item missing from the balances reads as 0, that is, as having no stock.
    return checkAllRows(grid, checkStockQty, [&](qint64 item) { return available.value(item); });
}

void refuseShortStock(db::Connection& connection, const catalogue::StockSettings& stock, qint64 sessionId,
                      const std::vector<TradeLine>& grid, const QDate& date, qint64 excludedVoucherId)
{
    QList<qint64> items;
    for (const TradeLine& line : grid) {
        if (line.itemId > 0)
            items << line.itemId;
    }
    if (items.isEmpty())
        return;
    // The lock must come before the read: a balance read first could be out of date by the time
    // the lock is granted.
    db::lockKeys(connection, QStringLiteral("ItemStock"), items);
    const QHash<qint64, double> available =
        catalogue::stockBalances(connection, stock, sessionId, items, date, true, excludedVoucherId);
    // The setting is fixed at 2 here, so a short row is refused, never asked about, whatever the
    // caller's own setting.
    for (const RowVerdict& v : checkAllRows(grid, 2, [&](qint64 item) { return available.value(item); })) {
        if (v.verdict.kind == StockVerdict::Refuse)
            throw ShortStockError(v.verdict.text);
    }
}

} // namespace orvex::trade
