#pragma once

#include <QList>

#include <optional>

namespace orvex::db {
class Connection;
class RecordSet;
}

namespace orvex::reports {

// The rows of the report filters' lists, each ordered by its shown text with
// letter case ignored and its key after it. Every list but the parties' shows
// only what is in use.

// Detail accounts under the parents (every detail account when none are
// given), each title followed by a blank and its
// area's name when it has an area (the plain title when asked). Columns
// AccountNo, AccountTitle.
db::RecordSet partyRows(db::Connection& connection, const QList<qint64>& parents, bool plainTitles);
// RegionID, RegionName.
db::RecordSet regionRows(db::Connection& connection);
// AreaID, AreaName: the region's areas, or every area when none is given.
db::RecordSet areaRows(db::Connection& connection, std::optional<qint64> region);
// GroupID, GroupName.
db::RecordSet groupRows(db::Connection& connection);
// ItemID, ItemName: the items of the chosen group, company and rack (each
// only when given).
struct ItemNarrowing {
    std::optional<qint64> group;
    std::optional<qint64> company;
    std::optional<qint64> rack;
};
db::RecordSet itemRows(db::Connection& connection, const ItemNarrowing& narrowing = {});
// CompanyID, CompanyName and RackID, RackName.
db::RecordSet companyRows(db::Connection& connection);
db::RecordSet rackRows(db::Connection& connection);
// AccountNo, AccountTitle: the salesmen (detail accounts under the parent).
db::RecordSet salesmanRows(db::Connection& connection, qint64 salesmanParent);
// ComboID, ComboName: the sales categories in use.
db::RecordSet categoryRows(db::Connection& connection);

} // namespace orvex::reports
