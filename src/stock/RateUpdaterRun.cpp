/*
 * Brings the purchase and sale rate of the items up to the pack rates of their latest invoices.
 * planRateUpdate merges two rate lookups with the item list, rateUpdateRefusal examines the
 * finished plan, and applyRateUpdate does both again inside its transaction before it writes. A
 * plan read earlier for display is therefore never what gets written; the run works from its own
 * reading.
 */
#include "RateUpdaterRun.h"

#include "common/FigureRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace orvex::stock {

QHash<qint64, double> latestPackRates(db::Connection& connection, const QString& voucherPrefix)
{
    // Lines are numbered per item from the newest down, and number 1 is kept. The test for a rate
    // above 0 sits inside the subquery, before the numbering: if the newest line has rate 0 and
    // the one before it 45, the result is 45 and not a missing item.
    const db::RecordSet rows = connection.query(
        QStringLiteral("SELECT ItemID, PackRate FROM ("
                       " SELECT VoucherDetails.ItemID, VoucherDetails.PackRate,"
                       "  ROW_NUMBER() OVER (PARTITION BY VoucherDetails.ItemID"
                       "   ORDER BY Voucher.VoucherDate DESC, Voucher.VoucherID DESC,"
                       "   VoucherDetails.VoucherDetailID DESC) AS Latest"
                       " FROM VoucherDetails INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID"
                       " WHERE Voucher.VoucherNo LIKE ? AND VoucherDetails.PackRate > 0"
                       " AND VoucherDetails.ItemID IS NOT NULL"
                       ") Lines WHERE Latest = 1"),
        {voucherPrefix + QStringLiteral("%")});
    // The query yields one row per item, so no insert replaces an earlier one.
    QHash<qint64, double> rates;
    for (int r = 0; r < rows.recordCount(); ++r)
        rates.insert(rows.value(r, QStringLiteral("ItemID")).toLongLong(),
                     rows.value(r, QStringLiteral("PackRate")).toDouble());
    return rates;
}

std::vector<RateChange> planRateUpdate(db::Connection& connection)
{
    const QHash<qint64, double> purchase = latestPackRates(connection, QStringLiteral("PI-"));
    const QHash<qint64, double> sale = latestPackRates(connection, QStringLiteral("SI-"));
    const db::RecordSet items =
        connection.query(QStringLiteral("SELECT ItemID, ItemName FROM vw_Items ORDER BY ItemID"));
    std::vector<RateChange> plan;
    for (int r = 0; r < items.recordCount(); ++r) {
        const qint64 id = items.value(r, QStringLiteral("ItemID")).toLongLong();
        RateChange change;
        change.itemId = id;
        change.itemName = items.value(r, QStringLiteral("ItemName")).toString();
        // A missing entry leaves the optional empty, which applyRateUpdate takes as leave that
        // column alone. A 0 here would be written as a rate.
        if (const auto p = purchase.constFind(id); p != purchase.constEnd())
            change.purchaseRate = *p;
        if (const auto s = sale.constFind(id); s != sale.constEnd())
            change.saleRate = *s;
        plan.push_back(std::move(change));
    }
    return plan;
}

int plannedUpdates(const std::vector<RateChange>& plan)
{
    return int(std::count_if(plan.begin(), plan.end(), [](const RateChange& change) { return change.changesRates(); }));
}

std::optional<QString> rateUpdateRefusal(const std::vector<RateChange>& plan)
{
    for (const RateChange& change : plan) {
        // Pairs each rate with its caption so both pass the same test, purchase before sale. The
        // first refusal ends the search, so the message names one item even when several have such
        // rates.
        const std::pair<const char*, std::optional<double>> rates[] = {
            {"The latest purchase rate of %1", change.purchaseRate}, {"The latest sale rate of %1", change.saleRate}};
        for (const auto& [caption, rate] : rates) {
            if (!rate)
                continue;
            if (auto refusal = common::figureRefusal(*rate, QString::fromLatin1(caption).arg(change.itemName)))
                return refusal;
        }
    }
    return std::nullopt;
}

int applyRateUpdate(db::Connection& connection, const RateProgress& progress)
{
    // Opened before the plan is read, so reading, checking and writing belong to one transaction.
    // The throw below leaves before the commit.
    db::Transaction transaction(connection);
    const std::vector<RateChange> plan = planRateUpdate(connection);
    if (auto refusal = rateUpdateRefusal(plan))
        throw common::FigureRefusedError(*refusal);
    const int total = int(plan.size());
    int done = 0;
    int changed = 0;
    for (const RateChange& change : plan) {
        // Separate statements for both rates, purchase alone and sale alone keep a column without
        // a found rate out of the SET list, so its present value stays.
        if (change.purchaseRate && change.saleRate)
            changed += connection.execRepeated(QStringLiteral("UPDATE Items SET PRate = ?, SRate = ? WHERE ItemID = ?"),
                                               {*change.purchaseRate, *change.saleRate, change.itemId});
        else if (change.purchaseRate)
            changed += connection.execRepeated(QStringLiteral("UPDATE Items SET PRate = ? WHERE ItemID = ?"),
                                               {*change.purchaseRate, change.itemId});
        else if (change.saleRate)
            changed += connection.execRepeated(QStringLiteral("UPDATE Items SET SRate = ? WHERE ItemID = ?"),
                                               {*change.saleRate, change.itemId});
        // Items without a rate count as done too, so the progress ends at the total: with 10 items
        // of which 4 have rates it still runs to 10.
        ++done;
        if (progress)
            progress(done, total, change.itemName);
    }
    transaction.commit();
    return changed;
}

} // namespace orvex::stock
