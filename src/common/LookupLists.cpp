#include "LookupLists.h"

#include "platform/ui/SearchList.h"

#include <QRegularExpression>

namespace orvex::common {

namespace {

constexpr int kListHeight = 10500;
constexpr int kListWidth = 14750;
constexpr int kFontSize = 14;
constexpr int kSearchMode = 2;

struct Column {
    const char* name;
    int width;
};

// " <prefix>?, ?, ?)" with the values bound; nothing for an empty list.
template <typename T>
void appendIn(QString& sql, QVariantList& params, const QString& prefix, const QList<T>& values)
{
    if (values.isEmpty())
        return;
    QStringList marks;
    for (const T& value : values) {
        marks << QStringLiteral("?");
        params << QVariant::fromValue(value);
    }
    sql += prefix + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

ui::SearchList newList(db::Connection& connection, const QString& caption)
{
    ui::SearchList list;
    list.setListConnection(&connection);
    list.setListCaption(caption);
    list.setListHeight(kListHeight);
    list.setListWidth(kListWidth);
    return list;
}

QVariant finish(ui::SearchList& list, std::initializer_list<Column> columns, const char* returnField,
                const char* searchField, const char* orderField)
{
    for (const Column& column : columns) {
        const QString name = QString::fromLatin1(column.name);
        list.addColumn(column.width, name, name);
    }
    list.setReturnField(QString::fromLatin1(returnField));
    list.setSearchField(QString::fromLatin1(searchField));
    list.setOrderField(QString::fromLatin1(orderField));
    list.setSearchMode(kSearchMode);
    list.showList();
    return list.selectedValue();
}

void setFontSize(ui::SearchList& list) { list.listFont().setPointSize(kFontSize); }

// The account query of both account lists; the title column first for the
// title list.
void accountQuery(QString& sql, QVariantList& params, bool titleFirst, int nature, const QStringList& accountTypes,
                  const QList<qint64>& parentAccounts)
{
    const QString number = QStringLiteral("Accounts.AccountNo");
    const QString title = QStringLiteral(
        "CASE WHEN Accounts.AreaID IS NULL THEN Accounts.AccountTitle"
        " ELSE Accounts.AccountTitle || ' ' || COALESCE(Area.AreaName, '') END AS AccountTitle");
    const QString type = QStringLiteral("Accounts.AccountType");
    sql = QStringLiteral("SELECT ")
        + (titleFirst ? QStringList{title, type, number} : QStringList{number, title, type}).join(QStringLiteral(", "))
        + QStringLiteral(" FROM Accounts LEFT OUTER JOIN Area ON Area.AreaID = Accounts.AreaID"
                         " WHERE Accounts.Discontinue = 0 AND Accounts.AccountNature = ?");
    params << (nature == 1 ? QStringLiteral("General") : QStringLiteral("Detail"));
    appendIn(sql, params, QStringLiteral(" And Accounts.AccountType IN("), accountTypes);
    appendIn(sql, params, QStringLiteral(" And Accounts.ParentAccount IN("), parentAccounts);
}

void itemFilters(QString& sql, QVariantList& params, const ItemFilter& filter)
{
    sql += QStringLiteral(" WHERE 0=0");
    if (filter.itemType) {
        sql += QStringLiteral(" AND Type = ?");
        params << *filter.itemType;
    }
    appendIn(sql, params, QStringLiteral(" AND GroupID IN ("), filter.groupIds);
    appendIn(sql, params, QStringLiteral(" AND CompanyID IN ("), filter.companyIds);
    appendIn(sql, params, QStringLiteral(" AND RackID IN ("), filter.rackIds);
}

} // namespace

QVariant searchAccountByNo(db::Connection& connection, int nature, const QStringList& accountTypes,
                           const QList<qint64>& parentAccounts)
{
    ui::SearchList list = newList(connection, QStringLiteral("Account No Search List ..."));
    setFontSize(list);
    QString sql;
    QVariantList params;
    accountQuery(sql, params, false, nature, accountTypes, parentAccounts);
    list.setSqlText(sql, params);
    return finish(list, {{"AccountNo", 1600}, {"AccountTitle", 8500}, {"AccountType", 3800}}, "AccountNo",
                  "AccountNo", "AccountNo");
}

QVariant searchAccountByTitle(db::Connection& connection, int nature, const QStringList& accountTypes,
                              const QList<qint64>& parentAccounts)
{
    ui::SearchList list = newList(connection, QStringLiteral("Account No Search List ..."));
    setFontSize(list);
    QString sql;
    QVariantList params;
    accountQuery(sql, params, true, nature, accountTypes, parentAccounts);
    list.setSqlText(sql, params);
    return finish(list, {{"AccountTitle", 8500}, {"AccountType", 3800}, {"AccountNo", 1600}}, "AccountNo",
                  "AccountTitle", "AccountTitle");
}

QVariant searchItemByCode(db::Connection& connection, const ItemFilter& filter)
{
    ui::SearchList list = newList(connection, QStringLiteral("Items Codes Search List ..."));
    // An item without a barcode is still found by its code.
    QString sql = QStringLiteral(
        "SELECT ItemID, ItemCode AS Code, ItemName, SRate, PRate, GroupName AS Groups, CompanyName AS Company,"
        " RackName AS Rack, COALESCE(CAST(ItemCode AS VARCHAR(20)), '') || ' ' || COALESCE(BarCode, '') AS reSearch"
        " FROM vw_Items");
    QVariantList params;
    itemFilters(sql, params, filter);
    list.setSqlText(sql, params);
    setFontSize(list);
    return finish(list,
                  {{"ItemID", 0}, {"Code", 1000}, {"ItemName", 6000}, {"SRate", 1400}, {"PRate", 0},
                   {"Groups", 2000}, {"Company", 2000}, {"Rack", 1500}, {"reSearch", 0}},
                  "Code", "reSearch", "Code");
}

QVariant searchItemByName(db::Connection& connection, const ItemFilter& filter)
{
    ui::SearchList list = newList(connection, QStringLiteral("Items Name Search List ..."));
    QString sql = QStringLiteral(
        "SELECT ItemName, ItemID, SRate, PRate, ItemCode AS Code, GroupName AS Groups, CompanyName AS Company,"
        " RackName AS Rack, COALESCE(ItemName, '') || ' ' || COALESCE(BarCode, '') AS reSearch FROM vw_Items");
    QVariantList params;
    itemFilters(sql, params, filter);
    list.setSqlText(sql, params);
    setFontSize(list);
    return finish(list,
                  {{"ItemName", 6000}, {"ItemID", 0}, {"SRate", 1400}, {"PRate", 0}, {"Code", 1000},
                   {"Groups", 2000}, {"Company", 2000}, {"Rack", 1500}, {"reSearch", 0}},
                  "ItemID", "reSearch", "ItemName");
}

QVariant searchBatchStock(db::Connection& connection, const QList<qint64>& itemIds)
{
    ui::SearchList list = newList(connection, QStringLiteral("Items Name Search List ..."));
    QString sql = QStringLiteral(
        "SELECT ItemName, ItemID, BatchNo, StockQty, ItemCode, GroupName FROM vw_BatchWiseStock WHERE 0=0");
    QVariantList params;
    appendIn(sql, params, QStringLiteral(" AND ItemID IN ( "), itemIds);
    list.setSqlText(sql, params);
    setFontSize(list);
    return finish(list,
                  {{"ItemName", 6000}, {"ItemID", 0}, {"BatchNo", 2500}, {"StockQty", 1500}, {"ItemCode", 1500},
                   {"GroupName", 2000}},
                  "BatchNo", "ItemName", "ItemName");
}

QVariant searchCompany(db::Connection& connection)
{
    ui::SearchList list = newList(connection, QStringLiteral("Companies Name Search List ..."));
    list.setSqlText(QStringLiteral("SELECT CompanyName, CompanyID, CompanyCode FROM Company WHERE Discontinue = 0"));
    setFontSize(list);
    return finish(list, {{"CompanyName", 9500}, {"CompanyID", 0}, {"CompanyCode", 2500}}, "CompanyID",
                  "CompanyName", "CompanyName");
}

QVariant searchRack(db::Connection& connection)
{
    ui::SearchList list = newList(connection, QStringLiteral("Racks Search List ..."));
    list.setSqlText(QStringLiteral("SELECT RackName, RackID, RackCode FROM Rack WHERE Discontinue = 0"));
    setFontSize(list);
    return finish(list, {{"RackName", 9500}, {"RackID", 0}, {"RackCode", 2500}}, "RackID", "RackName", "RackName");
}

QVariant searchCombo(db::Connection& connection, const QList<qint64>& types)
{
    ui::SearchList list = newList(connection, QStringLiteral("Combos Search List ..."));
    QString sql = QStringLiteral("SELECT ComboName, ComboID, ComboCode FROM Combos WHERE Active = 0");
    QVariantList params;
    appendIn(sql, params, QStringLiteral(" And Type IN("), types);
    list.setSqlText(sql, params);
    setFontSize(list);
    return finish(list, {{"ComboName", 9500}, {"ComboID", 0}, {"ComboCode", 2500}}, "ComboID", "ComboName",
                  "ComboName");
}

QVariant searchNetwork(db::Connection& connection)
{
    ui::SearchList list = newList(connection, QStringLiteral("Network Search List ..."));
    list.setSqlText(QStringLiteral("SELECT DISTINCT Network FROM MobileSeries"));
    return finish(list, {{"Network", 6000}}, "Network", "Network", "Network");
}

QList<qint64> idList(const QString& text)
{
    QList<qint64> ids;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

} // namespace orvex::common
