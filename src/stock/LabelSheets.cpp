/*
 * Turns a list of items and label counts into the rows a label report prints. Item data is read in
 * batches into a hash, and the list is then walked in its own order, so the order of the
 * database's answer does not matter. labelRows and unprintableLabels share that reading and the
 * rounding of labelCopies, which keeps them agreed on which entries yield a label. The sheet style
 * decides the columns, their contents and the design whose bars are measured.
 */
#include "LabelSheets.h"

#include "catalogue/ItemQueries.h"
#include "platform/db/Connection.h"
#include "platform/report/BarcodePainter.h"
#include "platform/report/Report.h"
#include "platform/ui/NumberText.h"
#include "reportlib/Cls_Orvex.h"
#include "settings/AppSettings.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace orvex::stock {

namespace {

// Bounds the question marks in one IN list. With 1200 distinct items the loop in readItems runs
// three times, for 500, 500 and 200 ids.
constexpr int kIdsPerStatement = 500;

struct ItemLabel {
    QString name;
    // Held as the database delivered it, so labelRows passes it to the report without a conversion
    // to text.
    QVariant barCode;
    double saleRate = 0;
};

// Collects the distinct ids first, so an item listed twice is bound once. An id that Items does
// not hold is simply absent from the result, and callers have to test for that.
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

// The box and symbology of the bars on a label of the sheet style's design.
const report::DesignItem* barsOf(const report::ReportDesign& design)
{
    // The first barcode in the detail band is taken; further ones would not be looked at.
    for (const report::DesignItem& item : design.detail.items)
        if (item.kind == report::ItemKind::Barcode)
            return &item;
    return nullptr;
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
    // The lower bound turns a negative count into 0, so it prints nothing.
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
    // A setting shorter than two characters switches two things on: the company name in front of
    // the price, and for three of the styles the price in place of the item name.
    const bool shortSetting = settings.barCodeSetting.size() < 2;
    const bool roll = sheet.text == QLatin1String("9999");
    // With a rate of 120 and no prefix, such a row starts with "120" and "Rs.120/-". Otherwise it
    // starts with "Rs.120/-" and the item's name.
    const bool priceInName = shortSetting && (sheet.text == QLatin1String("56") || sheet.text == QLatin1String("65") ||
                                              sheet.text == QLatin1String("96"));
    const QString prefix = shortSetting && settings.withCompany ? settings.companyName : QString();
    std::vector<QVariantList> rows;
    for (const LabelEntry& entry : entries) {
        const auto item = items.constFind(entry.itemId);
        // An item no longer in the table is passed over, and the remaining labels are still made.
        if (item == items.constEnd())
            continue;
        QVariantList row;
        if (priceInName)
            row << ui::plainNumber(item->saleRate) << priceText(item->saleRate, prefix);
        else
            row << priceText(item->saleRate, prefix) << item->name;
        row << item->barCode;
        // The roll's column list has a fourth column, so its rows need a fourth value, left empty
        // here.
        if (roll)
            row << QVariant();
        for (int copy = labelCopies(entry.count); copy > 0; --copy)
            rows.push_back(row);
    }
    // Names are matched to the values by position, so a change in the order of the row above needs
    // the same change here.
    QStringList columns = roll ? QStringList{QStringLiteral("SalePrice"), QStringLiteral("ProductTitle"),
                                             QStringLiteral("ProductCode"), QStringLiteral("BarCodeImage")}
                               : QStringList{QStringLiteral("SRate"), QStringLiteral("ItemName"), QStringLiteral("BarCode")};
    return db::RecordSet::fromRows(columns, std::move(rows));
}

std::vector<UnprintableLabel> unprintableLabels(db::Connection& connection, const std::vector<LabelEntry>& entries,
                                                const SheetStyle& sheet)
{
    const std::unique_ptr<report::Report> report = reportlib::gReports().make(sheet.design);
    const report::DesignItem* bars = barsOf(report->design());
    std::vector<UnprintableLabel> refused;
    // A design without bars has nothing to measure, so no item is refused and the items are not
    // read.
    if (!bars)
        return refused;
    const QHash<qint64, ItemLabel> items = readItems(connection, entries);
    for (const LabelEntry& entry : entries) {
        const auto item = items.constFind(entry.itemId);
        // An entry that rounds to no labels is not reported, because nothing of it would be
        // printed.
        if (item == items.constEnd() || labelCopies(entry.count) == 0)
            continue;
        const QString code = item->barCode.toString();
        if (code.isEmpty() || report::barcodeFits(code, bars->barcodeSymbology, bars->rect.width()))
            continue;
        refused.push_back({entry.itemId, item->name, code});
    }
    return refused;
}

QString unprintableLabelsText(const std::vector<UnprintableLabel>& labels, const SheetStyle& sheet)
{
    QString text = QStringLiteral("These barcodes cannot be printed readable on a label of the \"%1\" sheet style"
                                  " and are left out; the other labels are printed:")
                       .arg(sheet.text);
    for (const UnprintableLabel& label : labels)
        text += QStringLiteral("\n") + label.barCode + QStringLiteral("  ") + label.name;
    return text;
}

QVariant proposedLabelCount(db::Connection& connection, qint64 sessionId, qint64 itemId)
{
    const double stock = catalogue::stockBalance(connection, catalogue::stockSettingsOf(settings::appSettings()),
                                                 sessionId, itemId, QDate(), true);
    // Part units are dropped, not rounded: a stock of 7.8 proposes "7", while 0.6 and -2 both
    // propose nothing.
    const double whole = std::floor(stock);
    return whole > 0 ? QVariant(QString::number(qint64(whole))) : QVariant();
}

} // namespace orvex::stock
