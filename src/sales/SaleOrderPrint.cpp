/*
 * Lets a sale order be printed through the sale invoice's machinery. orderPrintRows reads the
 * order's item lines and lays them out under the invoice's column names, filling what an order
 * lacks with zeros or nulls. shapeOrderRow then works on a row already shaped for a style and
 * gives some columns their order names. The two depend on each other: a column renamed in the
 * second is one the first has filled.
 */
#include "SaleOrderPrint.h"

#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "trade/PrintShaper.h"

#include <QHash>

namespace orvex::sales {

namespace {

// The cross join puts the company's images on each line and relies on CompanyInfo holding exactly
// one row: with none the order would have no lines, with two each line would come twice. Sorting
// by the detail key keeps the lines in a fixed order.
const QString kOrderRowsSql = QStringLiteral(
    "SELECT VW_Orders.OrderID, VW_Orders.OrderDate, VW_Orders.OrderNo, VW_Orders.Remarks, VW_Orders.OrderDetailID,"
    " VW_Orders.PartyID, VW_Orders.PartyName, VW_Orders.PartyNameUrdu, VW_Orders.PartyAddress, VW_Orders.PartyCellNo,"
    " VW_Orders.PartyPhone, VW_Orders.BookedByName, VW_Orders.BookedByNameUrdu, VW_Orders.BookedByCellNo,"
    " VW_Orders.ItemID, VW_Orders.ItemCode, VW_Orders.ItemName, VW_Orders.ItemNameUrdu, VW_Orders.InUnit,"
    " VW_Orders.Qty, VW_Orders.Rate, VW_Orders.Amount, CompanyInfo.CompanyLogo, CompanyInfo.HeaderImage"
    " FROM VW_Orders CROSS JOIN CompanyInfo"
    " WHERE VW_Orders.OrderID = ? AND VW_Orders.ItemID IS NOT NULL"
    " ORDER BY VW_Orders.OrderDetailID");

// The invoice's line columns an order fills from its own, by the order's name.
const QHash<QString, QString>& orderSourceOf()
{
    // Keys are the invoice's columns, values must be columns of the query above. Names that are
    // equal on both sides are listed as well, since a column missing here would print as zero or
    // null. Amount feeds two columns: an order has no discount or tax, so a line of 150 shows 150
    // both as ActualAmount and as NetAmount.
    static const QHash<QString, QString> map = {
        {QStringLiteral("VoucherID"), QStringLiteral("OrderID")},
        {QStringLiteral("VoucherDate"), QStringLiteral("OrderDate")},
        {QStringLiteral("VoucherNo"), QStringLiteral("OrderNo")},
        {QStringLiteral("VoucherDetailID"), QStringLiteral("OrderDetailID")},
        {QStringLiteral("MasterRemarks"), QStringLiteral("Remarks")},
        {QStringLiteral("BankAccountID"), QStringLiteral("PartyID")},
        {QStringLiteral("BankAccountTitle"), QStringLiteral("PartyName")},
        {QStringLiteral("BankAccountTitleUrdu"), QStringLiteral("PartyNameUrdu")},
        {QStringLiteral("BankAccountAddress"), QStringLiteral("PartyAddress")},
        {QStringLiteral("BookedByName"), QStringLiteral("BookedByName")},
        {QStringLiteral("BookedByNameUrdu"), QStringLiteral("BookedByNameUrdu")},
        {QStringLiteral("BookedByCellNo"), QStringLiteral("BookedByCellNo")},
        {QStringLiteral("ItemID"), QStringLiteral("ItemID")},
        {QStringLiteral("ItemCode"), QStringLiteral("ItemCode")},
        {QStringLiteral("ItemName"), QStringLiteral("ItemName")},
        {QStringLiteral("ItemNameUrdu"), QStringLiteral("ItemNameUrdu")},
        {QStringLiteral("InUnit"), QStringLiteral("InUnit")},
        {QStringLiteral("Qty"), QStringLiteral("Qty")},
        {QStringLiteral("Rate"), QStringLiteral("Rate")},
        {QStringLiteral("ActualAmount"), QStringLiteral("Amount")},
        {QStringLiteral("NetAmount"), QStringLiteral("Amount")},
        {QStringLiteral("CompanyLogo"), QStringLiteral("CompanyLogo")},
        {QStringLiteral("HeaderImage"), QStringLiteral("HeaderImage")},
    };
    return map;
}

// The money and count columns an order has none of: 0 there, not empty.
const QStringList kZeroColumns = {
    QStringLiteral("Expense"),     QStringLiteral("SaleTax"),    QStringLiteral("Discount"),
    QStringLiteral("InvDiscPercent"), QStringLiteral("InvDiscount"), QStringLiteral("Cash"),
    QStringLiteral("AddLess"),     QStringLiteral("PrvBalance"), QStringLiteral("Bonus"),
    QStringLiteral("STaxPercent"), QStringLiteral("STaxAmount"), QStringLiteral("DiscPercent"),
    QStringLiteral("DiscAmount"),  QStringLiteral("PackRate")};

// Null and blank-only values both come back empty, so a single isEmpty test covers them.
QString textOf(const QVariant& value) { return value.isNull() ? QString() : value.toString().trimmed(); }

} // namespace

db::RecordSet orderPrintRows(db::Connection& connection, qint64 orderId)
{
    // An unknown order, or one without item lines, gives no records; the result then has all the
    // columns and no rows.
    const db::RecordSet order = connection.query(kOrderRowsSql, {orderId});
    const QStringList& columns = trade::printRowColumns();
    std::vector<QVariantList> rows;
    rows.reserve(std::size_t(order.recordCount()));
    for (int r = 0; r < order.recordCount(); ++r) {
        QVariantList row;
        row.reserve(columns.size());
        // Each pass must append exactly one value, because fromRows is given the values and the
        // column names as separate lists: one left out would shift the rest of the row. A column
        // that no branch knows gets a null.
        for (const QString& column : columns) {
            // The mapping is tried first, so a column listed in both places would take the order's
            // value and not 0.
            if (const auto from = orderSourceOf().constFind(column); from != orderSourceOf().constEnd())
                row << order.value(r, *from);
            else if (kZeroColumns.contains(column))
                row << QVariant(0.0);
            else if (column == u"BankAccountContactNo") {
                // Cell and phone numbers on one line, either one missing.
                QStringList numbers;
                for (const char* part : {"PartyCellNo", "PartyPhone"})
                    if (const QString n = textOf(order.value(r, QString::fromLatin1(part))); !n.isEmpty())
                        numbers << n;
                // "111" and "222" give "111 222", a phone number alone gives "222" without a
                // leading blank, and with neither the text is empty.
                row << QVariant(numbers.join(QLatin1Char(' ')));
            } else
                row << QVariant();
        }
        rows.push_back(std::move(row));
    }
    return db::RecordSet::fromRows(columns, std::move(rows));
}

void shapeOrderRow(const trade::PrintSourceRow&, int style, trade::ShapedRow& row)
{
    // The style is an index into this list. The range test comes first in the condition, so an
    // index outside the list, such as -1, is never looked up and counts as not a slip.
    const auto& styles = trade::printStyles(trade::PrintFamily::Sales7);
    const bool slip =
        style >= 0 && style < int(styles.size()) && styles[std::size_t(style)].shape == trade::PrintShape::Slip;
    // The columns arrive under the invoice names that orderPrintRows gave them. The first three go
    // back to the order's own names; the party's title becomes AccountTitle, not PartyName.
    row.rename(QStringLiteral("VoucherID"), QStringLiteral("OrderID"));
    row.rename(QStringLiteral("VoucherDate"), QStringLiteral("OrderDate"));
    row.rename(QStringLiteral("VoucherNo"), QStringLiteral("OrderNo"));
    row.rename(QStringLiteral("BankAccountTitle"), QStringLiteral("AccountTitle"));
    if (slip) {
        // The slip alone takes its amount under the name Amount, and it leaves before the two
        // columns below are set.
        row.rename(QStringLiteral("ActualAmount"), QStringLiteral("Amount"));
        return;
    }
    // An order is delivered by no one and carries no batch, whatever the style.
    row.set(QStringLiteral("DeliveredByName"), QVariant(QMetaType(QMetaType::QString)));
    // The batch gets a dot where the deliverer above gets a null; that null is typed as text, so
    // the value still tells its type.
    row.set(QStringLiteral("BatchNo"), QStringLiteral("."));
}

} // namespace orvex::sales
