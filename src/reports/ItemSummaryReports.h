#pragma once

#include "FilterValues.h"
#include "ItemSummaryQuery.h"
#include "QueryParts.h"
#include "RowShapes.h"

#include <QVariant>

#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::reports {

// One summed row: the item (under its area or group where the shape asks
// for it) and the sums of its lines.
struct ItemSummaryRow {
    std::optional<qint64> areaId;
    QString areaName;
    std::optional<qint64> groupId;
    QString groupName;
    qint64 itemId = 0;
    QString itemName;
    QVariant inUnit;
    double qty = 0;
    double bonus = 0;
    double actualAmount = 0;
    double sTaxAmount = 0;
    double discAmount = 0;
    double netAmount = 0;
};

// The statement of itemSummaryRows (for plans and bare runs).
Statement itemSummaryStatement(const ItemSummaryQuery& query, const FilterValues& values);

// The summed item lines of the query's documents under the filters: one row
// per item (per area and item, per group and item), ordered by area or group
// name, then item name, letter case aside. Lines without an item never count.
std::vector<ItemSummaryRow> itemSummaryRows(db::Connection& connection, const ItemSummaryQuery& query,
                                            const FilterValues& values);

// The rows in the columns of the shape's design.
std::vector<NamedRow> itemSummaryShape(const std::vector<ItemSummaryRow>& rows, SummaryShape shape);

// Both in one: what an item summary style hands to its design.
std::vector<NamedRow> itemSummary(db::Connection& connection, const ItemSummaryQuery& query,
                                  const FilterValues& values);

} // namespace orvex::reports
