/*
 * Builds one grouped SQL statement for the item sums of a set of documents, runs it and lays the
 * result out under the column names a report design expects. A query passes through three steps:
 * itemSummaryStatement writes the text and its bound values, itemSummaryRows reads the records by
 * column position into ItemSummaryRow, and itemSummaryShape renames and combines the figures. The
 * same SummaryShape must steer all three, because it decides the leading key columns, which
 * figures are really summed and which fields are filled. Returns can be netted off inside the
 * sums.
 */
#include "ItemSummaryReports.h"

#include "DocumentConditions.h"
#include "QueryParts.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace orvex::reports {

namespace {

// Gives the voucher prefix of the returns that offset a kind, or an empty string where there is
// none. A return prefix itself gives empty, so returns are not netted a second time.
QString returnKind(const QString& kind)
{
    if (kind == QLatin1String("SI-"))
        return QStringLiteral("SR-");
    if (kind == QLatin1String("PI-"))
        return QStringLiteral("PR-");
    return {};
}

} // namespace

Statement itemSummaryStatement(const ItemSummaryQuery& query, const FilterValues& values)
{
    // The loop walks query.kinds while appending to this copy, so the list being iterated does not
    // change.
    QStringList kinds = query.kinds;
    QStringList negative;
    if (query.netOfReturns) {
        for (const QString& kind : query.kinds) {
            const QString back = returnKind(kind);
            // A return kind the query already lists is not marked negative and adds to the sums.
            // With {SI-} the kinds become {SI-, SR-} and SR- is subtracted; with {SI-, SR-} both
            // are added. The check also keeps a repeated SI- from adding SR- twice.
            if (!back.isEmpty() && !kinds.contains(back)) {
                kinds << back;
                negative << back;
            }
        }
    }

    // A filter counts only when the query lists its condition and the user gave a value; either
    // one alone must not bring in a join.
    const auto asked = [&query](Condition c, bool set) {
        return set && std::find(query.conditions.begin(), query.conditions.end(), c) != query.conditions.end();
    };
    const bool byArea = query.shape == SummaryShape::AreaItems;
    const bool byGroup = query.shape == SummaryShape::GroupItems;
    const bool withItems = asked(Condition::Group, bool(values.group));
    const bool withParty = byArea || asked(Condition::Region, bool(values.region)) || asked(Condition::Area, bool(values.area));
    const bool allFigures = query.shape == SummaryShape::ItemFigures;
    // Without a filter or grouping on the documents' own columns, the lines
    // alone, by the kind, session and date they carry.
    const bool linesAlone = !withParty && !filtersDocumentColumns(query.conditions, values);

    // Summed per item (and area) by their keys alone, then named:
    // the lines are read from the tables with the document-list column names,
    // joining the item and the party only when a filter or the grouping needs
    // them.
    Statement s;
    // An item's group is the item's: the group is named after the sums.
    const QString key = byArea ? QStringLiteral("AreaID, ") : QString();
    // The order of the output columns is a contract with itemSummaryRows, which reads by position:
    // an optional id and name, then the item's three columns, then the six figures. Change both
    // together.
    s.add(QStringLiteral("SELECT "));
    if (byArea)
        s.add(QStringLiteral("t.AreaID, ar.AreaName, "));
    else if (byGroup)
        s.add(QStringLiteral("i.GroupID, g.GroupName, "));
    s.add(QStringLiteral("t.ItemID, i.ItemName, i.InUnit, t.Qty, t.Bonus, t.ActualAmount, t.STaxAmount, t.DiscAmount,"
                         " t.NetAmount FROM (SELECT ") + key + QStringLiteral("ItemID"));
    for (const char* column : {"Qty", "Bonus", "ActualAmount", "STaxAmount", "DiscAmount", "NetAmount"}) {
        const QString name = QLatin1String(column);
        // Tax, discount and net are summed for ItemFigures alone, since the other shapes do not
        // show them.
        const bool figure = allFigures || name == QLatin1String("Qty") || name == QLatin1String("Bonus")
                            || name == QLatin1String("ActualAmount");
        if (!figure) {
            // A constant zero holds the column's place, so the positions after it stay the same
            // for all shapes.
            s.add(QStringLiteral(", 0 AS %1").arg(name));
            continue;
        }
        if (negative.isEmpty()) {
            s.add(QStringLiteral(", SUM(%1) AS %1").arg(name));
            continue;
        }
        // The placeholders are positional, so the kinds are bound again for each summed column,
        // before anything the WHERE binds. ItemFigures with two return kinds binds 6 x 2 = 12
        // values here.
        QStringList marks;
        for (const QString& kind : negative) {
            s.values << kind;
            marks << QStringLiteral("?");
        }
        // Return lines are stored with positive figures as far as this sum goes and change sign
        // here: 10 sold on SI- and 3 back on SR- give 7.
        s.add(QStringLiteral(", SUM(CASE WHEN VoucherKind IN (%2) THEN -%1 ELSE %1 END) AS %1")
                  .arg(name, marks.join(QStringLiteral(", "))));
    }
    // This branch offers fewer columns than the other. A condition naming BillNo, BankAccountID or
    // the like needs the Voucher join, so filtersDocumentColumns must report it.
    if (linesAlone)
        s.add(QStringLiteral(" FROM (SELECT d.VoucherKind, d.VoucherDate, d.SessionID,"));
    else
        s.add(QStringLiteral(" FROM (SELECT v.VoucherNo, SUBSTR(v.VoucherNo, 1, 3) AS VoucherKind, v.VoucherDate,"
                             " v.SessionID, v.BillNo, v.BankAccountID, v.BookedByID, v.DeliveredByID, v.TransID,"));
    s.add(QStringLiteral(" d.ItemID, d.BatchNo, d.Qty, d.Bonus, d.Amount AS ActualAmount, d.STaxAmount,"
                         " d.DiscAmount, d.NetAmount"));
    if (withItems)
        s.add(QStringLiteral(", li.GroupID"));
    // AreaID serves both the area condition and the grouping key. The party joins are outer ones,
    // so without such a condition lines of a party with no area stay and gather under one null
    // AreaID.
    if (withParty)
        s.add(QStringLiteral(", p.AreaID, pa.RegionID"));
    s.add(QStringLiteral(" FROM VoucherDetails d"));
    // The party join below reads v.BankAccountID, which is why withParty rules out linesAlone.
    if (!linesAlone)
        s.add(QStringLiteral(" INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"));
    if (withItems)
        s.add(QStringLiteral(" LEFT OUTER JOIN Items li ON li.ItemID = d.ItemID"));
    if (withParty)
        s.add(QStringLiteral(" LEFT OUTER JOIN Accounts p ON p.AccountNo = v.BankAccountID"
                             " LEFT OUTER JOIN Area pa ON pa.AreaID = p.AreaID"));
    // Wrapping the lines as l lets the conditions use plain column names in either branch,
    // including VoucherKind, which may be computed in the inner SELECT.
    s.add(QStringLiteral(") l WHERE 1 = 1"));
    // Takes the extended list, not query.kinds; otherwise the return lines would be filtered out
    // before they could be subtracted.
    addLineKinds(s, kinds);
    addItemLines(s);
    addConditions(s, query.conditions, values);
    s.add(QStringLiteral(" GROUP BY ") + key + QStringLiteral("ItemID) t"
                         " LEFT OUTER JOIN Items i ON i.ItemID = t.ItemID"));
    if (byArea)
        s.add(QStringLiteral(" LEFT OUTER JOIN Area ar ON ar.AreaID = t.AreaID"
                             " ORDER BY UPPER(COALESCE(ar.AreaName, '')), t.AreaID, "));
    else if (byGroup)
        s.add(QStringLiteral(" LEFT OUTER JOIN Groups g ON g.GroupID = i.GroupID"
                             " ORDER BY UPPER(COALESCE(g.GroupName, '')), i.GroupID, "));
    else
        s.add(QStringLiteral(" ORDER BY "));
    // The ids in the ordering keep equal names apart. Two areas both called North, with ids 4 and
    // 9, would otherwise have their items mixed together.
    s.add(QStringLiteral("UPPER(COALESCE(i.ItemName, '')), t.ItemID"));
    return s;
}

std::vector<ItemSummaryRow> itemSummaryRows(db::Connection& connection, const ItemSummaryQuery& query,
                                            const FilterValues& values)
{
    const Statement s = itemSummaryStatement(query, values);
    const db::RecordSet found = connection.query(s.sql, s.values);
    const bool keyed = query.shape == SummaryShape::AreaItems || query.shape == SummaryShape::GroupItems;
    // Column of ItemID. Keyed shapes put an id and a name first, so Qty is column 5 there and
    // column 3 otherwise.
    const int first = keyed ? 2 : 0;
    std::vector<ItemSummaryRow> rows;
    rows.reserve(std::size_t(found.recordCount()));
    for (int r = 0; r < found.recordCount(); ++r) {
        ItemSummaryRow row;
        if (keyed) {
            const QVariant key = found.value(r, 0);
            // A null key stays distinct from a real id of 0.
            const std::optional<qint64> id = key.isNull() ? std::nullopt : std::optional<qint64>(key.toLongLong());
            const QString name = found.value(r, 1).toString();
            if (query.shape == SummaryShape::AreaItems) {
                row.areaId = id;
                row.areaName = name;
            } else {
                row.groupId = id;
                row.groupName = name;
            }
        }
        row.itemId = found.value(r, first).toLongLong();
        row.itemName = found.value(r, first + 1).toString();
        // Kept as a variant, so a null unit is passed on as null, while null figures below become
        // 0.
        row.inUnit = found.value(r, first + 2);
        row.qty = found.value(r, first + 3).toDouble();
        row.bonus = found.value(r, first + 4).toDouble();
        row.actualAmount = found.value(r, first + 5).toDouble();
        row.sTaxAmount = found.value(r, first + 6).toDouble();
        row.discAmount = found.value(r, first + 7).toDouble();
        row.netAmount = found.value(r, first + 8).toDouble();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Expects rows read for this same shape. Rows read for ItemTotals carry zero tax, discount and
// net, and no area or group id.
std::vector<NamedRow> itemSummaryShape(const std::vector<ItemSummaryRow>& rows, SummaryShape shape)
{
    const auto keyOf = [](const std::optional<qint64>& id) {
        // A missing id becomes a null that still has the integer type, so the key column has one
        // type in all rows.
        return id ? QVariant(*id) : QVariant(QMetaType(QMetaType::LongLong));
    };
    std::vector<NamedRow> shaped;
    shaped.reserve(rows.size());
    for (const ItemSummaryRow& row : rows) {
        NamedRow named;
        switch (shape) {
        case SummaryShape::ItemTotals:
            named.add(QStringLiteral("ItemID"), row.itemId)
                .add(QStringLiteral("ItemName"), row.itemName)
                .add(QStringLiteral("Qty"), row.qty + row.bonus)
                .add(QStringLiteral("Amount"), row.actualAmount)
                .add(QStringLiteral("InUnit"), row.inUnit);
            break;
        case SummaryShape::ItemFigures:
            // GrossAmount is derived here, not read: 1000 with 180 tax gives 1180. The discount is
            // not taken off it.
            named.add(QStringLiteral("ItemID"), row.itemId)
                .add(QStringLiteral("ItemName"), row.itemName)
                .add(QStringLiteral("InUnit"), row.inUnit)
                .add(QStringLiteral("Qty"), row.qty)
                .add(QStringLiteral("Bonus"), row.bonus)
                .add(QStringLiteral("ActualAmount"), row.actualAmount)
                .add(QStringLiteral("STaxAmount"), row.sTaxAmount)
                .add(QStringLiteral("GrossAmount"), row.actualAmount + row.sTaxAmount)
                .add(QStringLiteral("DiscAmount"), row.discAmount)
                .add(QStringLiteral("NetAmount"), row.netAmount);
            break;
        case SummaryShape::AreaItems:
            // This design takes the item under the names SectorID and SectorTitle, and spells the
            // quantity QTY. The names must match exactly.
            named.add(QStringLiteral("AreaID"), keyOf(row.areaId))
                .add(QStringLiteral("AreaTitle"), row.areaName)
                .add(QStringLiteral("SectorID"), row.itemId)
                .add(QStringLiteral("SectorTitle"), row.itemName)
                .add(QStringLiteral("QTY"), row.qty)
                .add(QStringLiteral("Bonus"), row.bonus)
                .add(QStringLiteral("Amount"), row.actualAmount)
                .add(QStringLiteral("InUnit"), row.inUnit);
            break;
        case SummaryShape::GroupItems:
            named.add(QStringLiteral("GroupID"), keyOf(row.groupId))
                .add(QStringLiteral("GroupName"), row.groupName)
                .add(QStringLiteral("ItemID"), row.itemId)
                .add(QStringLiteral("ItemName"), row.itemName)
                .add(QStringLiteral("Qty"), row.qty + row.bonus)
                .add(QStringLiteral("Amount"), row.actualAmount)
                .add(QStringLiteral("InUnit"), row.inUnit);
            break;
        }
        shaped.push_back(std::move(named));
    }
    return shaped;
}

std::vector<NamedRow> itemSummary(db::Connection& connection, const ItemSummaryQuery& query,
                                  const FilterValues& values)
{
    return itemSummaryShape(itemSummaryRows(connection, query, values), query.shape);
}

} // namespace orvex::reports
