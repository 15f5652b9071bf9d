/*
 * Reads what the trade screens need from the database: chooser lists, one item's codes and rates,
 * and whether a screen may open at all. The queries bind their values as parameters, and the two
 * lists that take kept keys share one helper, which extends the SQL and the parameter list
 * together so that placeholders and values stay matched.
 */
#include "TradeQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/ListSignature.h"
#include "platform/db/TextOrder.h"

namespace orvex::trade {

namespace {

std::optional<double> optionalNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// " OR <key> IN (?, ...)" with the kept keys bound; empty when none is kept.
QString orKept(const QString& key, const QList<qint64>& kept, QVariantList& params)
{
    // An empty list must add nothing, since "IN ()" is not valid standard SQL. Keys 7 and 9 on
    // AccountNo give " OR AccountNo IN (?, ?)" and append 7 and 9 to params.
    if (kept.isEmpty())
        return {};
    for (const qint64 id : kept)
        params << id;
    return QStringLiteral(" OR ") + key + QStringLiteral(" IN (") +
           QStringList(kept.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

db::RecordSet salesmanRows(db::Connection& connection, qint64 salesmanParent, const QList<qint64>& kept)
{
    // The parent goes in first because its placeholder comes before those that orKept adds.
    QVariantList params{salesmanParent};
    const QString inUse = QStringLiteral("Discontinue = 0") + orKept(QStringLiteral("AccountNo"), kept, params);
    // The parentheses around %1 keep the OR inside the AND conditions: a kept account is still
    // listed only if it is a detail account under this parent. AccountNo settles the order of
    // equal titles.
    return connection.query(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE AccountNature = 'Detail'"
                                           " AND ParentAccount = ? AND (%1) ORDER BY ")
                                    .arg(inUse)
                                + db::textOrder(connection, QStringLiteral("AccountTitle"))
                                + QStringLiteral(", AccountNo"),
                            params);
}

db::RecordSet categoryRows(db::Connection& connection, const QList<qint64>& kept)
{
    QVariantList params;
    const QString inUse = QStringLiteral("Active = 0") + orKept(QStringLiteral("ComboID"), kept, params);
    return connection.query(
        QStringLiteral("SELECT ComboID, ComboName FROM Combos WHERE Type = 0 AND (%1) ORDER BY ").arg(inUse)
            + db::textOrder(connection, QStringLiteral("ComboName")) + QStringLiteral(", ComboID"),
        params);
}

namespace {

// Shared by itemRows and itemRowsSignature, so the signature describes the very rows that are
// listed. A changed filter belongs here, not in one of the two.
const QString kItemList =
    QStringLiteral("SELECT ItemID, ItemName FROM vw_Items WHERE Discontinue = 0 AND Type = 1");

} // namespace

db::RecordSet itemRows(db::Connection& connection)
{
    return connection.query(kItemList + QStringLiteral(" ORDER BY ") + db::textOrder(connection, QStringLiteral("ItemName"))
                            + QStringLiteral(", ItemID"));
}

QVariantList itemRowsSignature(db::Connection& connection)
{
    return db::listSignature(connection, kItemList, {}, QStringLiteral("ItemID"), QStringLiteral("ItemName"));
}

std::optional<ItemFacts> itemFacts(db::Connection& connection, qint64 itemId)
{
    const db::RecordSet row = connection.query(
        QStringLiteral("SELECT ItemCode, BarCode, ItemName, InUnit, PRate, PRate2, SRate, SRate2 FROM Items"
                       " WHERE ItemID = ?"),
        {itemId});
    // No row means there is no such item, which differs from an item whose rates are null.
    if (row.isEmpty())
        return std::nullopt;
    ItemFacts f;
    f.itemCode = row.field(QStringLiteral("ItemCode")).toString();
    f.barCode = row.field(QStringLiteral("BarCode")).toString();
    f.name = row.field(QStringLiteral("ItemName")).toString();
    // Unlike the rates, a null InUnit is read as 0.
    f.inUnit = row.field(QStringLiteral("InUnit")).toDouble();
    f.pRate = optionalNumber(row.field(QStringLiteral("PRate")));
    f.pRate2 = optionalNumber(row.field(QStringLiteral("PRate2")));
    f.sRate = optionalNumber(row.field(QStringLiteral("SRate")));
    f.sRate2 = optionalNumber(row.field(QStringLiteral("SRate2")));
    return f;
}

std::optional<QString> startRefusal(db::Connection& connection, qint64 salesmanParent, bool needsSalesmen)
{
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")).toLongLong() == 0)
        return QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
    // Counts discontinued salesmen too, as it only asks whether one was ever defined under the
    // parent. Screens that need no salesman skip the query.
    if (needsSalesmen &&
        connection
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNature = 'Detail'"
                                       " AND ParentAccount = ?"),
                        {salesmanParent})
                .toLongLong() == 0)
        return QStringLiteral("No Salesman is Defined. Please First Make At least One Salesman.");
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toLongLong() == 0)
        return QStringLiteral("No Product is Defined. Please First Make At least One Product.");
    return std::nullopt;
}

} // namespace orvex::trade
