/*
 * Lists item rates with a trial percentage on the sale rate, turns edited cells back into values
 * and writes them to the items. Listing and report share filterSql, so the same filter gives both
 * the same restrictions and order. For saving, rateWriteOf builds a row from cell texts and
 * updateRates checks all rows before it opens the transaction. An empty rate travels as a null
 * QVariant through each step, which keeps it apart from a rate of 0.
 */
#include "ItemRates.h"

#include "common/FigureRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"

#include <cmath>

namespace orvex::stock {

namespace {

// Adds one condition for each value that is set, and its parameter at the same moment, so
// placeholders and params stay in the same order. The text starts with AND, so the caller's
// statement must already have a WHERE. ItemID as second sort key fixes the order of items with
// equal names or codes.
QString filterSql(const RateFilter& filter, QVariantList& params)
{
    QString sql;
    if (filter.groupId) {
        sql += QStringLiteral(" AND GroupID = ?");
        params << *filter.groupId;
    }
    if (filter.companyId) {
        sql += QStringLiteral(" AND CompanyID = ?");
        params << *filter.companyId;
    }
    if (filter.itemId) {
        sql += QStringLiteral(" AND ItemID = ?");
        params << *filter.itemId;
    }
    sql += filter.orderByName ? QStringLiteral(" ORDER BY ItemName, ItemID") : QStringLiteral(" ORDER BY ItemCode, ItemID");
    return sql;
}

// The text alone cannot tell an emptied cell from one that never had a rate, so the caller passes
// what was listed.
QVariant rateValue(const QString& text, bool listedEmpty)
{
    if (listedEmpty && text.trimmed().isEmpty())
        return QVariant();
    return ui::leadingNumber(text);
}

// A missing pack rate gives a missing loose rate. The caller has to rule out an inUnit of 0 before
// dividing.
QVariant quotient(const QVariant& rate, double inUnit)
{
    return rate.isNull() ? QVariant() : QVariant(rate.toDouble() / inUnit);
}

} // namespace

QVariant raisedRate(const QVariant& rate, double percent)
{
    // Without a raise the value goes back unrounded: 12.5 at 0 % stays 12.5, while at 10 % it
    // becomes 13.75 and is rounded to 14.
    if (rate.isNull() || percent <= 0)
        return rate;
    const double stored = rate.toDouble();
    return std::round(stored + stored * percent / 100);   // halves away from zero
}

std::vector<RateRow> listItemRates(db::Connection& connection, const RateFilter& filter, double percent)
{
    QVariantList params;
    // The condition 1 = 1 gives the added AND parts something to follow. filterSql also fills
    // params here, so this has to come before the query.
    const QString sql = QStringLiteral("SELECT ItemID, ItemCode, ItemName, PRate, SRate, InUnit, PRate2, SRate2"
                                       " FROM vw_Items WHERE 1 = 1") +
                        filterSql(filter, params);
    const db::RecordSet rs = connection.query(sql, params);
    std::vector<RateRow> rows;
    rows.reserve(std::size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        RateRow row;
        row.itemId = rs.value(r, QStringLiteral("ItemID")).toLongLong();
        row.code = rs.value(r, QStringLiteral("ItemCode"));
        row.name = rs.value(r, QStringLiteral("ItemName")).toString();
        row.purchaseRate = rs.value(r, QStringLiteral("PRate"));
        row.saleRate = rs.value(r, QStringLiteral("SRate"));
        // The stored rate stays in saleRate beside the raised one, so listing with a percentage
        // changes nothing in the database.
        row.listedSaleRate = raisedRate(row.saleRate, percent);
        row.inUnit = rs.value(r, QStringLiteral("InUnit"));
        row.loosePurchaseRate = rs.value(r, QStringLiteral("PRate2"));
        row.looseSaleRate = rs.value(r, QStringLiteral("SRate2"));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString rateText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    bool number = false;
    const double x = value.toDouble(&number);
    // A value that does not convert to a number is shown as its own text instead of as 0.
    return number ? ui::plainNumber(x) : value.toString();
}

RateWrite rateWriteOf(qint64 itemId, const QString& codeText, const QString& nameText, const QString& purchaseText,
                      bool purchaseListedEmpty, const QString& saleText, bool saleListedEmpty,
                      const QString& inUnitText)
{
    RateWrite row;
    row.itemId = itemId;
    bool whole = false;
    const qint64 code = codeText.trimmed().toLongLong(&whole);
    // "007" becomes 7, while "A12" or "7.5" leaves the code null, and updateRates writes it as
    // null.
    if (whole)
        row.code = code;
    // Trimming comes first, then each CR LF pair inside the name is dropped with no space in its
    // place.
    row.name = nameText.trimmed().remove(QStringLiteral("\r\n"));
    row.purchaseRate = rateValue(purchaseText, purchaseListedEmpty);
    row.saleRate = rateValue(saleText, saleListedEmpty);
    row.inUnit = ui::leadingNumber(inUnitText);
    return row;
}

std::optional<QString> rateWriteRefusal(const RateWrite& row)
{
    // Without a code the item is named by its name alone in the refusal.
    const QString item = row.code.isNull() ? row.name : QStringLiteral("%1 (code %2)").arg(row.name, row.code.toString());
    const auto refusal = [&](const char* column, const QVariant& rate) -> std::optional<QString> {
        if (rate.isNull())
            return std::nullopt;
        return common::figureRefusal(rate.toDouble(), QStringLiteral("%1 of %2").arg(QLatin1String(column), item));
    };
    // The loose rates are checked as well because a pack size below 1 enlarges them: 500 divided
    // by 0.01 is 50000. A pack size of 0 gives null, which passes, and the first refusal found is
    // the one returned.
    const std::pair<const char*, QVariant> rates[] = {
        {"Pack-P-Rate", row.purchaseRate},
        {"Pack-S-Rate", row.saleRate},
        {"L-P-Rate", row.inUnit == 0 ? QVariant() : quotient(row.purchaseRate, row.inUnit)},
        {"L-S-Rate", row.inUnit == 0 ? QVariant() : quotient(row.saleRate, row.inUnit)},
    };
    for (const auto& [column, rate] : rates) {
        if (auto refused = refusal(column, rate))
            return refused;
    }
    return std::nullopt;
}

int updateRates(db::Connection& connection, const std::vector<RateWrite>& rows)
{
    // This separate pass lets a refused last row stop the update before the first row is written.
    for (const RateWrite& row : rows) {
        if (auto refused = rateWriteRefusal(row))
            throw common::FigureRefusedError(*refused);
    }
    db::Transaction transaction(connection);
    int changed = 0;
    for (const RateWrite& row : rows) {
        // A pack size of 0 takes the statement without PRate2 and SRate2, which avoids the
        // division and keeps the stored loose rates.
        if (row.inUnit == 0) {
            changed += connection.execRepeated(
                QStringLiteral("UPDATE Items SET ItemCode = ?, ItemName = ?, PRate = ?, SRate = ? WHERE ItemID = ?"),
                {row.code, row.name, row.purchaseRate, row.saleRate, row.itemId});
        } else {
            // A pack rate of 120 with 12 in the pack stores 10 as its loose rate. The values
            // follow the order of the placeholders, with the item id last.
            changed += connection.execRepeated(
                QStringLiteral("UPDATE Items SET ItemCode = ?, ItemName = ?, PRate = ?, SRate = ?,"
                               " PRate2 = ?, SRate2 = ? WHERE ItemID = ?"),
                {row.code, row.name, row.purchaseRate, row.saleRate, quotient(row.purchaseRate, row.inUnit),
                 quotient(row.saleRate, row.inUnit), row.itemId});
        }
    }
    transaction.commit();
    return changed;
}

db::RecordSet rateReportRows(db::Connection& connection, const RateFilter& filter)
{
    QVariantList params;
    // The report takes items with an id above 0, a condition listItemRates does not set.
    const QString sql =
        QStringLiteral("SELECT ItemCode, ItemName, PRate, SRate FROM vw_Items WHERE ItemID > 0") + filterSql(filter, params);
    return connection.query(sql, params);
}

QString rateReportCaption(const QString& companyName, const QString& itemName, const QDate& workDate)
{
    QString caption;
    if (!companyName.isEmpty())
        caption = QStringLiteral("Company : ") + companyName;
    if (!itemName.isEmpty()) {
        if (!caption.isEmpty())
            caption += QStringLiteral(", ");
        caption += QStringLiteral("Item Name : ") + itemName;
    }
    // The comma is added only after a company or item name; with neither, the caption starts at
    // the date part and its leading space.
    if (!caption.isEmpty())
        caption += QStringLiteral(", ");
    return caption + QStringLiteral(" As On Date : ") + workDate.toString(QStringLiteral("dd-MMM-yyyy"));
}

} // namespace orvex::stock
