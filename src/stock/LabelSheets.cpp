#include "LabelSheets.h"

#include "catalogue/ItemQueries.h"
#include "platform/db/Connection.h"
#include "platform/ui/NumberText.h"
#include "settings/AppSettings.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace orvex::stock {

namespace {

constexpr int kIdsPerStatement = 500;

struct ItemLabel {
    QString name;
    QVariant barCode;
    double saleRate = 0;
};

QHash<qint64, ItemLabel> readItems(db::Connection& connection, const std::vector<LabelEntry>& entries)
{
    QList<qint64> ids;
    for (const LabelEntry& entry : entries)
        if (!ids.contains(entry.itemId))
            ids << entry.itemId;
    QHash<qint64, ItemLabel> items;
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
        const QList<qint64> part = ids.mid(start, kIdsPerStatement);
        QVariantList params;
        for (const qint64 id : part)
            params << id;
        const db::RecordSet rs = connection.query(
            QStringLiteral("SELECT ItemID, ItemName, BarCode, SRate FROM Items WHERE ItemID IN (") +
                QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(")"),
            params);
        for (int r = 0; r < rs.recordCount(); ++r)
            items.insert(rs.value(r, QStringLiteral("ItemID")).toLongLong(),
                         {rs.value(r, QStringLiteral("ItemName")).toString(), rs.value(r, QStringLiteral("BarCode")),
                          rs.value(r, QStringLiteral("SRate")).toDouble()});
    }
    return items;
}

} // namespace

const std::vector<SheetStyle>& sheetStyles()
{
    static const std::vector<SheetStyle> styles = {
        {QStringLiteral("33"), 33, QStringLiteral("rpt_BarCode"), true},
        {QStringLiteral("56"), 56, QStringLiteral("rpt_BarCodeB"), false},
        {QStringLiteral("65"), 65, QStringLiteral("rpt_BarCodeA"), false},
        {QStringLiteral("96"), 96, QStringLiteral("rpt_BarCodeC"), false},
        {QStringLiteral("9999"), 9999, QStringLiteral("rpt_BarCodeD"), false},
    };
    return styles;
}

const SheetStyle* sheetStyle(const QString& text)
{
    for (const SheetStyle& style : sheetStyles())
        if (style.text == text)
            return &style;
    return nullptr;
}

int labelCopies(double count)
{
    return std::max(0, int(ui::roundHalfEven(count, 0)));
}

QString priceText(double saleRate, const QString& companyPrefix)
{
    const QString price = QStringLiteral("Rs.") + ui::plainNumber(saleRate) + QStringLiteral("/-");
    return companyPrefix.isEmpty() ? price : companyPrefix + QStringLiteral("  ") + price;
}

db::RecordSet labelRows(db::Connection& connection, const std::vector<LabelEntry>& entries, const SheetStyle& sheet,
                        const LabelSettings& settings)
{
    const QHash<qint64, ItemLabel> items = readItems(connection, entries);
    const bool shortSetting = settings.barCodeSetting.size() < 2;
    const bool roll = sheet.text == QLatin1String("9999");
    const bool priceInName = shortSetting && (sheet.text == QLatin1String("56") || sheet.text == QLatin1String("65") ||
                                              sheet.text == QLatin1String("96"));
    const QString prefix = shortSetting && settings.withCompany ? settings.companyName : QString();
    std::vector<QVariantList> rows;
    for (const LabelEntry& entry : entries) {
        const auto item = items.constFind(entry.itemId);
        if (item == items.constEnd())
            continue;
        QVariantList row;
        if (priceInName)
            row << ui::plainNumber(item->saleRate) << priceText(item->saleRate, prefix);
        else
            row << priceText(item->saleRate, prefix) << item->name;
        row << item->barCode;
        if (roll)
            row << QVariant();
        for (int copy = labelCopies(entry.count); copy > 0; --copy)
            rows.push_back(row);
    }
    QStringList columns = roll ? QStringList{QStringLiteral("SalePrice"), QStringLiteral("ProductTitle"),
                                             QStringLiteral("ProductCode"), QStringLiteral("BarCodeImage")}
                               : QStringList{QStringLiteral("SRate"), QStringLiteral("ItemName"), QStringLiteral("BarCode")};
    return db::RecordSet::fromRows(columns, std::move(rows));
}

QVariant proposedLabelCount(db::Connection& connection, qint64 sessionId, qint64 itemId)
{
    const double stock = catalogue::stockBalance(connection, catalogue::stockSettingsOf(settings::appSettings()),
                                                 sessionId, itemId, QDate(), true);
    const double whole = std::floor(stock);
    return whole > 0 ? QVariant(QString::number(qint64(whole))) : QVariant();
}

} // namespace orvex::stock
