/*
 * Reads sale invoices with one SELECT built from the filters that are set, one row for each group
 * of item lines sharing the same header values. The filter on the running number and the net
 * amount are then worked out in C++, row by row. The chooser queries supply the keys that such a
 * selection is made of, and listTotal adds up the nets. Nothing is kept between calls.
 */
#include "RegionInvoiceList.h"

#include "platform/db/Connection.h"
#include "platform/ui/NumberText.h"
#include "platform/db/TextOrder.h"
#include "trade/StoreValues.h"

#include <QStringList>

namespace orvex::sales {

namespace {

using trade::store::dateOf;
using trade::store::textOf;

const QString kInvoicePrefix = QStringLiteral("SI-");

// The running number of "SI-12": 12; 0 when the rest is no number.
qint64 runningNumber(const QString& voucherNo)
{
    return ui::positiveWholeNumber(voucherNo.mid(kInvoicePrefix.size()));
}

// A voucher number that doesn't parse counts as 0, so it passes only while numberFrom is unset.
// From 5 with To 9 takes 5 to 9; From 5 with To 0 takes 5 alone; From 9 with To 5 takes none.
bool numberSelected(const InvoiceSelection& s, qint64 number)
{
    if (s.numberFrom <= 0)
        return true;
    if (s.numberTo > 0)
        return number >= s.numberFrom && number <= s.numberTo;
    return number == s.numberFrom;
}

} // namespace

std::vector<ListedInvoice> listInvoices(db::Connection& connection, const InvoiceSelection& s, qint64 cashAccount,
                                        int decimals)
{
    // The item lines of sale invoices, whatever account they were posted to.
    QStringList where{QStringLiteral("VoucherNo LIKE ?"), QStringLiteral("ItemID IS NOT NULL")};
    QVariantList params{kInvoicePrefix + QLatin1Char('%')};
    // Adds a condition and its value together: the placeholders are matched by position, so
    // `where` and `params` must grow in the same order. The column name goes into the SQL text
    // itself and has to be a literal from this function, while the value is bound.
    const auto equal = [&](const char* column, qint64 value) {
        if (value > 0) {
            where << QString::fromLatin1(column) + QStringLiteral(" = ?");
            params << value;
        }
    };
    equal("BankAccountID", s.party);
    equal("GroupID", s.group);
    equal("ItemID", s.item);
    equal("RegionID", s.region);
    equal("AreaID", s.area);
    equal("BookedByID", s.bookedBy);
    if (s.from.isValid() && s.to.isValid()) {
        where << QStringLiteral("VoucherDate BETWEEN ? AND ?");
        params << s.from << s.to;
    } else if (s.from.isValid()) {
        where << QStringLiteral("VoucherDate = ?");
        params << s.from;
    }
    // This list serves as both the selected columns and the GROUP BY. Expense and the discounts
    // belong to the invoice but stand on its lines, so grouping takes them once: an expense of 50
    // on three lines stays 50, where a SUM would give 150. Lines of one voucher that differ in any
    // of these columns come out as separate rows.
    const QString header = QStringLiteral(
        "VoucherID, VoucherDate, VoucherNo, CustomerName, BankAccountID, BankAccountTitle, Expense, Discount,"
        " InvDiscount, AddLess");
    // The goods and their tax of the selected lines only: an item filter
    // leaves the invoice's other lines and their tax out.
    const db::RecordSet rows = connection.query(
        QStringLiteral("SELECT %1, SUM(ActualAmount) AS Goods, COALESCE(SUM(STaxAmount), 0) AS LineTax"
                       " FROM VW_Vouchers WHERE %2 GROUP BY %1"
                       " ORDER BY VoucherDate, VoucherID")
            .arg(header, where.join(QStringLiteral(" AND "))),
        params);

    std::vector<ListedInvoice> listed;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const auto number = [&](const char* column) { return rows.value(r, QString::fromLatin1(column)).toDouble(); };
        ListedInvoice invoice;
        invoice.number = textOf(rows.value(r, QStringLiteral("VoucherNo")));
        // Tested here and not in the query because the number is part of a text, and as text
        // "SI-10" sorts before "SI-9".
        if (!numberSelected(s, runningNumber(invoice.number)))
            continue;
        invoice.voucherId = rows.value(r, QStringLiteral("VoucherID")).toLongLong();
        invoice.date = dateOf(rows.value(r, QStringLiteral("VoucherDate")));
        const bool walkIn = rows.value(r, QStringLiteral("BankAccountID")).toLongLong() == cashAccount;
        const QString party = walkIn ? QStringLiteral("CustomerName") : QStringLiteral("BankAccountTitle");
        invoice.partyName = textOf(rows.value(r, party));
        // Goods 1000, tax 50, expense 30 and Add/Less -5 make 1075; less discounts of 20 and 10
        // the net is 1045. An item filter narrows only the goods and tax, while the invoice's
        // expense, Add/Less and discounts still count in full. A null amount reads as 0.
        const double net = number("Goods") + number("LineTax") + number("Expense") + number("AddLess") -
                           number("Discount") - number("InvDiscount");
        invoice.netAmount = ui::roundHalfEven(net, decimals);
        listed.push_back(std::move(invoice));
    }
    return listed;
}

db::RecordSet groupRows(db::Connection& connection)
{
    // The key after the name keeps two entries of the same name in a fixed order; the other
    // choosers do the same.
    return connection.query(
        QStringLiteral("SELECT GroupID, GroupName FROM Groups WHERE Discontinue = 0 ORDER BY ")
        + db::textOrder(connection, QStringLiteral("GroupName")) + QStringLiteral(", GroupID"));
}

db::RecordSet itemRows(db::Connection& connection)
{
    return connection.query(
        QStringLiteral("SELECT ItemID, ItemName FROM Items WHERE Discontinue = 0 ORDER BY ")
        + db::textOrder(connection, QStringLiteral("ItemName")) + QStringLiteral(", ItemID"));
}

db::RecordSet regionRows(db::Connection& connection)
{
    return connection.query(
        QStringLiteral("SELECT RegionID, RegionName FROM Region WHERE Discontinue = 0 ORDER BY ")
        + db::textOrder(connection, QStringLiteral("RegionName")) + QStringLiteral(", RegionID"));
}

db::RecordSet areaRows(db::Connection& connection, qint64 region)
{
    if (region > 0)
        return connection.query(QStringLiteral("SELECT AreaID, AreaName FROM Area WHERE Discontinue = 0"
                                               " AND RegionID = ? ORDER BY ")
                                    + db::textOrder(connection, QStringLiteral("AreaName")) + QStringLiteral(", AreaID"),
                                {region});
    return connection.query(
        QStringLiteral("SELECT AreaID, AreaName FROM Area WHERE Discontinue = 0 ORDER BY ")
        + db::textOrder(connection, QStringLiteral("AreaName")) + QStringLiteral(", AreaID"));
}

double listTotal(const std::vector<double>& nets, int decimals)
{
    // Rounding at each step can differ from rounding once at the end: at 0 decimals, 10.4 and 10.4
    // give 10, then 20.4 and so 20, where a single rounding of 20.8 gives 21. An empty list gives
    // 0.
    double total = 0;
    for (const double net : nets)
        total = ui::roundHalfEven(total + net, decimals);
    return total;
}

} // namespace orvex::sales
