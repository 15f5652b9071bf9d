#include "LineReports.h"

#include "DocumentConditions.h"

#include "platform/db/Connection.h"
#include "settings/AppSettings.h"
#include "settings/NewDatabaseSeed.h"

#include <QSet>

namespace orvex::reports {

namespace {

QString orderOf(LineOrder order)
{
    switch (order) {
    case LineOrder::ByDocument:
        return QStringLiteral(" ORDER BY VoucherID, VoucherDetailID");
    case LineOrder::ByDate:
        return QStringLiteral(" ORDER BY VoucherDate, VoucherID, VoucherDetailID");
    case LineOrder::ByItem:
        return QStringLiteral(" ORDER BY UPPER(COALESCE(ItemName, '')), ItemID, VoucherDate, VoucherID, VoucherDetailID");
    }
    return {};
}

// One fetched line, read by column name.
class Line {
public:
    Line(const db::RecordSet& rs, int row) : m_rs(rs), m_row(row) {}
    QVariant value(const char* column) const { return m_rs.value(m_row, QLatin1String(column)); }
    double number(const char* column) const { return value(column).toDouble(); }
    QString text(const char* column) const { return value(column).toString(); }

private:
    const db::RecordSet& m_rs;
    int m_row;
};

NamedRow detailA(const Line& l, const QString& customer, bool firstLine, bool expenseWithAddLess)
{
    const double expense = l.number("Expense") + (expenseWithAddLess ? l.number("AddLess") : 0.0);
    const double discount = l.number("Discount") + l.number("InvDiscount");
    NamedRow row;
    row.add(QStringLiteral("VoucherID"), l.value("VoucherID"))
        .add(QStringLiteral("VoucherDate"), l.value("VoucherDate"))
        .add(QStringLiteral("VoucherNo"), l.text("VoucherNo"))
        .add(QStringLiteral("CustomerName"), customer)
        .add(QStringLiteral("ItemID"), l.value("ItemID"))
        .add(QStringLiteral("ItemName"), l.text("ItemName"))
        .add(QStringLiteral("Qty"), l.number("Qty") + l.number("Bonus"))
        .add(QStringLiteral("Rate"), l.number("Rate"))
        .add(QStringLiteral("ActualAmount"), l.number("ActualAmount"))
        .add(QStringLiteral("Expense"), firstLine ? expense : 0.0)
        .add(QStringLiteral("Discount"), firstLine ? discount : 0.0)
        .add(QStringLiteral("InUnit"), l.text("InUnit"));
    return row;
}

NamedRow detailB(const Line& l, const QString& customer)
{
    NamedRow row;
    row.add(QStringLiteral("VoucherID"), l.value("VoucherID"))
        .add(QStringLiteral("VoucherDate"), l.value("VoucherDate"))
        .add(QStringLiteral("VoucherNo"), l.text("VoucherNo"))
        .add(QStringLiteral("CustomerName"), customer)
        .add(QStringLiteral("ItemID"), l.value("ItemID"))
        .add(QStringLiteral("ItemName"), l.text("ItemName"))
        .add(QStringLiteral("InUnit"), l.text("InUnit"))
        .add(QStringLiteral("BatchNo"), l.text("BatchNo"))
        .add(QStringLiteral("Qty"), l.number("Qty"))
        .add(QStringLiteral("Bonus"), l.number("Bonus"))
        .add(QStringLiteral("Rate"), l.number("Rate"))
        .add(QStringLiteral("ActualAmount"), l.number("ActualAmount"))
        .add(QStringLiteral("STaxPercent"), l.number("STaxPercent"))
        .add(QStringLiteral("STaxAmount"), l.number("STaxAmount"))
        .add(QStringLiteral("GrossAmount"), l.number("ActualAmount") + l.number("STaxAmount"))
        .add(QStringLiteral("DiscPercent"), l.number("DiscPercent"))
        .add(QStringLiteral("DiscAmount"), l.number("DiscAmount"))
        .add(QStringLiteral("NetAmount"), l.number("NetAmount"));
    return row;
}

// The detail as account lines: the quantity, the stored name, the rate, the
// amount, the Ref. No and the item in the ledger's columns.
NamedRow detailC(const Line& l)
{
    NamedRow row;
    row.add(QStringLiteral("VoucherID"), l.value("VoucherID"))
        .add(QStringLiteral("VoucherDate"), l.value("VoucherDate"))
        .add(QStringLiteral("VoucherNo"), l.text("VoucherNo"))
        .add(QStringLiteral("AccountNo"), l.number("Qty"))
        .add(QStringLiteral("AccountTitle"), l.text("CustomerName"))
        .add(QStringLiteral("Debit"), l.number("Rate"))
        .add(QStringLiteral("Credit"), l.number("ActualAmount"))
        .add(QStringLiteral("DrOrCr"), l.text("BillNo"))
        .add(QStringLiteral("Description"), l.text("ItemName"));
    return row;
}

// One item's line; with an item chosen the first column carries the line's
// own key.
NamedRow itemWise(const Line& l, bool oneItem)
{
    NamedRow row;
    row.add(QStringLiteral("VoucherID"), l.value(oneItem ? "VoucherDetailID" : "VoucherID"))
        .add(QStringLiteral("VoucherDate"), l.value("VoucherDate"))
        .add(QStringLiteral("VoucherNo"), l.text("VoucherNo"))
        .add(QStringLiteral("BankAccountTitle"), l.text("BankAccountTitle"))
        .add(QStringLiteral("ItemID"), l.value("ItemID"))
        .add(QStringLiteral("ItemName"), l.text("ItemName"))
        .add(QStringLiteral("Qty"), l.number("Qty") + l.number("Bonus"))
        .add(QStringLiteral("Rate"), l.number("Rate"))
        .add(QStringLiteral("ActualAmount"), l.number("ActualAmount"))
        .add(QStringLiteral("InUnit"), l.text("InUnit"));
    return row;
}

} // namespace

Statement lineStatement(const QueryOptions& options, const FilterValues& values)
{
    Statement s;
    s.add(QStringLiteral("SELECT VoucherID, VoucherDetailID, VoucherDate, VoucherNo, CustomerName, BankAccountID,"
                         " BankAccountTitle, BillNo, ItemID, ItemName, InUnit, BatchNo, Qty, Bonus, Rate, ActualAmount,"
                         " STaxPercent, STaxAmount, DiscPercent, DiscAmount, NetAmount, Expense, AddLess, Discount,"
                         " InvDiscount FROM VW_Vouchers WHERE 1 = 1"));
    addKinds(s, options.kinds);
    addItemLines(s);
    addConditions(s, options.conditions, values);
    s.add(orderOf(options.lineOrder));
    return s;
}

QString cashSaleName(qint64 party, const QString& typedName, const QString& partyTitle, const QString& kind,
                     qint64 cash)
{
    if (party == cash)
        return typedName;
    const qint64 kindCashParty =
        kind.startsWith(QLatin1Char('P')) ? settings::CashPurchasePartyNo : settings::CashSaleCustomerNo;
    if (party == kindCashParty && !typedName.trimmed().isEmpty())
        return typedName;
    return partyTitle;
}

std::vector<NamedRow> lineRows(db::Connection& connection, const QueryOptions& options, const FilterValues& values,
                               const settings::AppSettings& s)
{
    const Statement statement = lineStatement(options, values);
    const db::RecordSet rs = connection.query(statement.sql, statement.values);
    std::vector<NamedRow> rows;
    rows.reserve(std::size_t(rs.recordCount()));
    QSet<qint64> documentsSeen;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const Line l(rs, r);
        const auto customer = [&] {
            return cashSaleName(l.value("BankAccountID").toLongLong(), l.text("CustomerName"),
                                l.text("BankAccountTitle"), l.text("VoucherNo").left(3), s.gCash);
        };
        switch (options.lineShape) {
        case LineShape::DetailA: {
            const qint64 document = l.value("VoucherID").toLongLong();
            const bool firstLine = !documentsSeen.contains(document);
            documentsSeen.insert(document);
            rows.push_back(detailA(l, customer(), firstLine, options.expenseWithAddLess));
            break;
        }
        case LineShape::DetailB:
            rows.push_back(detailB(l, customer()));
            break;
        case LineShape::DetailC:
            rows.push_back(detailC(l));
            break;
        case LineShape::ItemWise:
            rows.push_back(itemWise(l, values.item.key.has_value()));
            break;
        }
    }
    return rows;
}

} // namespace orvex::reports
