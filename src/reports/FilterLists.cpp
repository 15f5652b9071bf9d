/*
 * Queries the rows behind the report filters' lists, a key column and a text column for each.
 * Table and column names are written into the statement, while keys handed in by the caller are
 * bound to question marks. Small helpers carry the shared shape: the ordering, the plain list of a
 * table's rows in use and the run of question marks. Nothing is kept between calls, so a caller
 * that wants fresh rows simply asks again.
 */
#include "FilterLists.h"

#include "platform/db/Connection.h"
#include "platform/db/TextOrder.h"

#include <QStringList>
#include <QVariantList>

namespace orvex::reports {

namespace {

// Starts with a blank so that it can follow a WHERE clause directly. The key settles ties: two
// rows with the same text come in the same order each time.
QString order(const db::Connection& connection, const QString& text, const QString& key)
{
    return QStringLiteral(" ORDER BY ") + db::textOrder(connection, text) + QStringLiteral(", ") + key;
}

// "SELECT key, text FROM table WHERE in use ORDER BY text, key".
db::RecordSet inUse(db::Connection& connection, const QString& table, const QString& key, const QString& text)
{
    // SQL can't bind a table or column name, so these go in as text and must be fixed names, not
    // typed input.
    return connection.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE Discontinue = 0").arg(key, text, table) +
                            order(connection, text, key));
}

// A count of 3 gives "?, ?, ?". A count of 0 gives an empty text, which is why partyRows leaves
// its whole IN clause out then.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

db::RecordSet partyRows(db::Connection& connection, const QList<qint64>& parents, bool plainTitles)
{
    // No parents: every detail account, as the lookup beside the list offers.
    QVariantList values;
    for (qint64 parent : parents)
        values << parent;
    // In SQL a blank joined to a NULL area name is NULL, and without COALESCE the whole title
    // would be lost with it. "Cash Sales" in area "North" becomes "Cash Sales North"; with no area
    // it stays "Cash Sales".
    const QString title = plainTitles
                              ? QStringLiteral("Accounts.AccountTitle")
                              : QStringLiteral("Accounts.AccountTitle || COALESCE(' ' || Area.AreaName, '')");
    // Two parents give " AND Accounts.ParentAccount IN (?, ?)", one mark for each bound value.
    const QString underParents =
        values.isEmpty() ? QString()
                         : QStringLiteral(" AND Accounts.ParentAccount IN (") + placeholders(values.size()) +
                               QStringLiteral(")");
    // The outer join keeps accounts that have no area. Columns carry their table's name because
    // Area has a Discontinue column too. The order goes by the bare title, without the area name
    // added to it.
    return connection.query(QStringLiteral("SELECT Accounts.AccountNo, ") + title +
                                QStringLiteral(" AS AccountTitle"
                                               " FROM Accounts LEFT OUTER JOIN Area ON Area.AreaID = Accounts.AreaID"
                                               " WHERE Accounts.Discontinue = 0 AND Accounts.AccountNature = 'Detail'") +
                                underParents +
                                order(connection, QStringLiteral("Accounts.AccountTitle"), QStringLiteral("Accounts.AccountNo")),
                            values);
}

db::RecordSet regionRows(db::Connection& connection)
{
    return inUse(connection, QStringLiteral("Region"), QStringLiteral("RegionID"), QStringLiteral("RegionName"));
}

db::RecordSet areaRows(db::Connection& connection, std::optional<qint64> region)
{
    // A separate statement is needed here, since RegionID = NULL would match no row at all.
    if (!region)
        return inUse(connection, QStringLiteral("Area"), QStringLiteral("AreaID"), QStringLiteral("AreaName"));
    return connection.query(QStringLiteral("SELECT AreaID, AreaName FROM Area WHERE Discontinue = 0 AND RegionID = ?") +
                                order(connection, QStringLiteral("AreaName"), QStringLiteral("AreaID")),
                            {*region});
}

db::RecordSet groupRows(db::Connection& connection)
{
    return inUse(connection, QStringLiteral("Groups"), QStringLiteral("GroupID"), QStringLiteral("GroupName"));
}

db::RecordSet itemRows(db::Connection& connection, const ItemNarrowing& narrowing)
{
    QString sql = QStringLiteral("SELECT ItemID, ItemName FROM Items WHERE Discontinue = 0");
    QVariantList values;
    // Adds a condition and its value together, so marks and values stay in step. Group 2 and rack
    // 5 add " AND GroupID = ? AND RackID = ?" with the values 2 and 5. The column goes in as text
    // and must be a fixed name.
    auto narrow = [&](const char* column, const std::optional<qint64>& key) {
        if (!key)
            return;
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
        values << *key;
    };
    narrow("GroupID", narrowing.group);
    narrow("CompanyID", narrowing.company);
    narrow("RackID", narrowing.rack);
    return connection.query(sql + order(connection, QStringLiteral("ItemName"), QStringLiteral("ItemID")), values);
}

db::RecordSet companyRows(db::Connection& connection)
{
    return inUse(connection, QStringLiteral("Company"), QStringLiteral("CompanyID"), QStringLiteral("CompanyName"));
}

db::RecordSet rackRows(db::Connection& connection)
{
    return inUse(connection, QStringLiteral("Rack"), QStringLiteral("RackID"), QStringLiteral("RackName"));
}

db::RecordSet salesmanRows(db::Connection& connection, qint64 salesmanParent)
{
    return connection.query(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts"
                                           " WHERE Discontinue = 0 AND AccountNature = 'Detail' AND ParentAccount = ?") +
                                order(connection, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo")),
                            {salesmanParent});
}

db::RecordSet categoryRows(db::Connection& connection)
{
    return connection.query(QStringLiteral("SELECT ComboID, ComboName FROM Combos WHERE Active = 0 AND Type = 0") +
                            order(connection, QStringLiteral("ComboName"), QStringLiteral("ComboID")));
}

} // namespace orvex::reports
