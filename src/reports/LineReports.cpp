/*
 * Turns the options of a document line list and the filters the user has set into SQL, and the
 * fetched lines into named rows for the report designs. The row shape drives both halves:
 * selectionOf() decides which columns are selected and where each one stands, so the statement and
 * the reading must use the same shape. lineRows() runs the statement, wraps each record in a Line
 * and hands it to the builder of that shape. Details A and B first pass the party through
 * cashSaleName(), which settles whether the typed name or the account's title is shown.
 */
#include "LineReports.h"

#include "DocumentConditions.h"

#include "platform/db/Connection.h"
#include "settings/AppSettings.h"
#include "settings/NewDatabaseSeed.h"

#include <QSet>

#include <array>
#include <iterator>

namespace orvex::reports {

namespace {

// Every order ends in VoucherDetailID, so the lines of one document keep a fixed sequence from run
// to run. The text starts with a space because it is appended straight after the WHERE clause.
QString orderOf(LineOrder order)
{
    switch (order) {
    case LineOrder::ByDocument:
        return QStringLiteral(" ORDER BY VoucherID, VoucherDetailID");
    case LineOrder::ByDate:
        return QStringLiteral(" ORDER BY VoucherDate, VoucherID, VoucherDetailID");
    case LineOrder::ByItem:
        // Upper case makes the sort ignore case, and a missing name sorts as empty text. ItemID
        // comes next so that two items with the same name are not mixed: their lines form two
        // blocks.
        return QStringLiteral(" ORDER BY UPPER(COALESCE(ItemName, '')), ItemID, VoucherDate, VoucherID, VoucherDetailID");
    }
    return {};
}

// The columns a line list can fetch; each shape fetches the ones it reads
// and reads them by position (a list of hundreds of thousands of lines
// would spend its time looking names up).
#define ORVEX_LINE_COLUMNS(X)                                                                                        \
    X(VoucherID) X(VoucherDetailID) X(VoucherDate) X(VoucherNo) X(CustomerName) X(BankAccountID) X(BankAccountTitle) \
    X(BillNo) X(ItemID) X(ItemName) X(InUnit) X(BatchNo) X(Qty) X(Bonus) X(Rate) X(ActualAmount) X(STaxPercent)      \
    X(STaxAmount) X(DiscPercent) X(DiscAmount) X(NetAmount) X(Expense) X(AddLess) X(Discount) X(InvDiscount)

// Made from the same list as kColumnNames, so a column's enum value is also the index of its name:
// VoucherID is 0 and ItemID is 8 in both. New columns belong in the list, not here.
enum class Col {
#define ORVEX_LINE_ENUM(name) name,
    ORVEX_LINE_COLUMNS(ORVEX_LINE_ENUM)
#undef ORVEX_LINE_ENUM
};

constexpr const char* kColumnNames[] = {
#define ORVEX_LINE_NAME(name) #name,
    ORVEX_LINE_COLUMNS(ORVEX_LINE_NAME)
#undef ORVEX_LINE_NAME
};
constexpr int kColumnCount = int(std::size(kColumnNames));

// Lists what a shape selects, in select order. A builder may read only columns named here for its
// shape: any other reads as an empty value and turns into 0 or empty text without an error.
std::vector<Col> columnsOf(LineShape shape)
{
    using enum Col;
    switch (shape) {
    case LineShape::DetailA:
        return {VoucherID, VoucherDate, VoucherNo, CustomerName, BankAccountID, BankAccountTitle, ItemID, ItemName,
                InUnit, Qty, Bonus, Rate, ActualAmount, Expense, AddLess, Discount, InvDiscount};
    case LineShape::DetailB:
        return {VoucherID, VoucherDate, VoucherNo, CustomerName, BankAccountID, BankAccountTitle, ItemID, ItemName,
                InUnit, BatchNo, Qty, Bonus, Rate, ActualAmount, STaxPercent, STaxAmount, DiscPercent, DiscAmount,
                NetAmount};
    // The party's account and title are left out, since detailC() shows the name stored on the
    // document and does not apply the cash-sale rule.
    case LineShape::DetailC:
        return {VoucherID, VoucherDate, VoucherNo, CustomerName, BillNo, ItemName, Qty, Rate, ActualAmount};
    case LineShape::ItemWise:
        // VoucherDetailID is fetched as a value here, because itemWise() needs it as the row's key
        // when one item is chosen.
        return {VoucherID, VoucherDetailID, VoucherDate, VoucherNo, BankAccountTitle, ItemID, ItemName, InUnit, Qty,
                Bonus, Rate, ActualAmount};
    }
    return {};
}

// The select list of a shape and where each column stands in it (-1: not
// fetched).
struct Selection {
    QString list;
    std::array<int, kColumnCount> position;
};

// Builds the select list and the position table in one pass, so they cannot disagree. For
// LineShape::DetailC, BillNo gets position 4 and Qty 6, while InUnit stays at -1.
Selection selectionOf(LineShape shape)
{
    Selection selection;
    // The array starts with undefined contents, so this must come before the loop for unfetched
    // columns to be recognised.
    selection.position.fill(-1);
    QStringList names;
    for (Col column : columnsOf(shape)) {
        // Taken before the name is appended, so the current size is the zero-based position the
        // name is about to get.
        selection.position[std::size_t(column)] = int(names.size());
        names << QLatin1String(kColumnNames[int(column)]);
    }
    selection.list = names.join(QStringLiteral(", "));
    return selection;
}

// One fetched line.
class Line {
public:
    // Keeps references to the record set and the selection and copies neither, so both have to
    // outlive the Line. lineRows() makes one per record inside its loop.
    Line(const db::RecordSet& rs, const Selection& selection, int row) : m_rs(rs), m_selection(selection), m_row(row) {}
    QVariant value(Col column) const
    {
        const int at = m_selection.position[std::size_t(column)];
        return at < 0 ? QVariant() : m_rs.value(m_row, at);
    }
    // A null or unfetched value counts as 0, so sums such as quantity plus bonus need no null
    // checks.
    double number(Col column) const { return value(column).toDouble(); }
    QString text(Col column) const { return value(column).toString(); }

private:
    const db::RecordSet& m_rs;
    const Selection& m_selection;
    int m_row;
};

// Expense and discount belong to the document but arrive repeated on each of its lines. Only the
// first line keeps them, so that adding up the column counts them once: a three-line document with
// an expense of 120 gives 120, 0, 0.
NamedRow detailA(const Line& l, const QString& customer, bool firstLine, bool expenseWithAddLess)
{
    const double expense = l.number(Col::Expense) + (expenseWithAddLess ? l.number(Col::AddLess) : 0.0);
    const double discount = l.number(Col::Discount) + l.number(Col::InvDiscount);
    NamedRow row;
    // The quantity includes the bonus, so 10 sold with 2 free is listed as 12, while the amount is
    // taken as stored.
    row.add(QStringLiteral("VoucherID"), l.value(Col::VoucherID))
        .add(QStringLiteral("VoucherDate"), l.value(Col::VoucherDate))
        .add(QStringLiteral("VoucherNo"), l.text(Col::VoucherNo))
        .add(QStringLiteral("CustomerName"), customer)
        .add(QStringLiteral("ItemID"), l.value(Col::ItemID))
        .add(QStringLiteral("ItemName"), l.text(Col::ItemName))
        .add(QStringLiteral("Qty"), l.number(Col::Qty) + l.number(Col::Bonus))
        .add(QStringLiteral("Rate"), l.number(Col::Rate))
        .add(QStringLiteral("ActualAmount"), l.number(Col::ActualAmount))
        .add(QStringLiteral("Expense"), firstLine ? expense : 0.0)
        .add(QStringLiteral("Discount"), firstLine ? discount : 0.0)
        .add(QStringLiteral("InUnit"), l.text(Col::InUnit));
    return row;
}

// Keeps quantity and bonus in separate columns, unlike detail A. The gross amount is worked out
// here, 1000 plus 170 tax giving 1170, but the net amount is the stored one and is not
// recalculated from the discount.
NamedRow detailB(const Line& l, const QString& customer)
{
    NamedRow row;
    row.add(QStringLiteral("VoucherID"), l.value(Col::VoucherID))
        .add(QStringLiteral("VoucherDate"), l.value(Col::VoucherDate))
        .add(QStringLiteral("VoucherNo"), l.text(Col::VoucherNo))
        .add(QStringLiteral("CustomerName"), customer)
        .add(QStringLiteral("ItemID"), l.value(Col::ItemID))
        .add(QStringLiteral("ItemName"), l.text(Col::ItemName))
        .add(QStringLiteral("InUnit"), l.text(Col::InUnit))
        .add(QStringLiteral("BatchNo"), l.text(Col::BatchNo))
        .add(QStringLiteral("Qty"), l.number(Col::Qty))
        .add(QStringLiteral("Bonus"), l.number(Col::Bonus))
        .add(QStringLiteral("Rate"), l.number(Col::Rate))
        .add(QStringLiteral("ActualAmount"), l.number(Col::ActualAmount))
        .add(QStringLiteral("STaxPercent"), l.number(Col::STaxPercent))
        .add(QStringLiteral("STaxAmount"), l.number(Col::STaxAmount))
        .add(QStringLiteral("GrossAmount"), l.number(Col::ActualAmount) + l.number(Col::STaxAmount))
        .add(QStringLiteral("DiscPercent"), l.number(Col::DiscPercent))
        .add(QStringLiteral("DiscAmount"), l.number(Col::DiscAmount))
        .add(QStringLiteral("NetAmount"), l.number(Col::NetAmount));
    return row;
}

// The detail as account lines: the quantity, the stored name, the rate, the
// amount, the Ref. No and the item in the ledger's columns.
NamedRow detailC(const Line& l)
{
    NamedRow row;
    row.add(QStringLiteral("VoucherID"), l.value(Col::VoucherID))
        .add(QStringLiteral("VoucherDate"), l.value(Col::VoucherDate))
        .add(QStringLiteral("VoucherNo"), l.text(Col::VoucherNo))
        .add(QStringLiteral("AccountNo"), l.number(Col::Qty))
        .add(QStringLiteral("AccountTitle"), l.text(Col::CustomerName))
        .add(QStringLiteral("Debit"), l.number(Col::Rate))
        .add(QStringLiteral("Credit"), l.number(Col::ActualAmount))
        .add(QStringLiteral("DrOrCr"), l.text(Col::BillNo))
        .add(QStringLiteral("Description"), l.text(Col::ItemName));
    return row;
}

// One item's line; with an item chosen the first column carries the line's
// own key.
NamedRow itemWise(const Line& l, bool oneItem)
{
    // Quantity and bonus are added together as in detail A. Both keys go out under the name
    // VoucherID, so the design reads one column name in either case.
    NamedRow row;
    row.add(QStringLiteral("VoucherID"), l.value(oneItem ? Col::VoucherDetailID : Col::VoucherID))
        .add(QStringLiteral("VoucherDate"), l.value(Col::VoucherDate))
        .add(QStringLiteral("VoucherNo"), l.text(Col::VoucherNo))
        .add(QStringLiteral("BankAccountTitle"), l.text(Col::BankAccountTitle))
        .add(QStringLiteral("ItemID"), l.value(Col::ItemID))
        .add(QStringLiteral("ItemName"), l.text(Col::ItemName))
        .add(QStringLiteral("Qty"), l.number(Col::Qty) + l.number(Col::Bonus))
        .add(QStringLiteral("Rate"), l.number(Col::Rate))
        .add(QStringLiteral("ActualAmount"), l.number(Col::ActualAmount))
        .add(QStringLiteral("InUnit"), l.text(Col::InUnit));
    return row;
}

} // namespace

// Collects the SQL text and its bound values side by side. The dummy condition 1 = 1 lets each
// later condition be joined on with AND, whether or not any filter is set.
Statement lineStatement(const QueryOptions& options, const FilterValues& values)
{
    Statement s;
    s.add(QStringLiteral("SELECT ") + selectionOf(options.lineShape).list + QStringLiteral(" FROM VW_Vouchers WHERE 1 = 1"));
    addKinds(s, options.kinds);
    addItemLines(s);
    addConditions(s, options.conditions, values);
    // Has to be the last addition, because the calls above are still extending the WHERE clause.
    s.add(orderOf(options.lineOrder));
    return s;
}

QString cashSaleName(qint64 party, const QString& typedName, const QString& partyTitle, const QString& kind,
                     qint64 cash)
{
    // On the cash account the typed name wins even when it is blank; the title is not used as a
    // substitute.
    if (party == cash)
        return typedName;
    // Any kind that does not begin with P is treated as a sale, so SI- and SR- compare with the
    // cash sale customer, PI- and PR- with the cash purchase party.
    const qint64 kindCashParty =
        kind.startsWith(QLatin1Char('P')) ? settings::CashPurchasePartyNo : settings::CashSaleCustomerNo;
    // Here a blank name does not count: a name of spaces only falls through to the party's title.
    if (party == kindCashParty && !typedName.trimmed().isEmpty())
        return typedName;
    return partyTitle;
}

// Runs the statement and returns one row per fetched line, in the statement's order. No lines
// found gives an empty vector.
std::vector<NamedRow> lineRows(db::Connection& connection, const QueryOptions& options, const FilterValues& values,
                               const settings::AppSettings& s)
{
    const Statement statement = lineStatement(options, values);
    const db::RecordSet rs = connection.query(statement.sql, statement.values);
    // Must be made from the same shape as the statement, since the values are read by their
    // position in that select list.
    const Selection selection = selectionOf(options.lineShape);
    std::vector<NamedRow> rows;
    rows.reserve(std::size_t(rs.recordCount()));
    // A set of the documents met so far, not just the previous one, so the first-line rule holds
    // even if a document's lines are not adjacent. For documents 7, 9, 7 the third line gets no
    // header amounts.
    QSet<qint64> documentsSeen;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const Line l(rs, selection, r);
        // Called only for details A and B, the shapes that fetch the account and its title. The
        // kind is cut from the voucher number, SI-15 giving SI-.
        const auto customer = [&] {
            return cashSaleName(l.value(Col::BankAccountID).toLongLong(), l.text(Col::CustomerName),
                                l.text(Col::BankAccountTitle), l.text(Col::VoucherNo).left(3), s.gCash);
        };
        switch (options.lineShape) {
        case LineShape::DetailA: {
            const qint64 document = l.value(Col::VoucherID).toLongLong();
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
            // An item counts as chosen when its filter holds a key; this is the test that switches
            // the row's key to VoucherDetailID.
            rows.push_back(itemWise(l, values.item.key.has_value()));
            break;
        }
    }
    return rows;
}

} // namespace orvex::reports
