/*
 * Saves, changes, deletes and loads orders, each as a header row in Orders with its lines in
 * OrderDetails. The three writes run through inOrderTransaction, which takes the lock, commits
 * only when the work has returned, and turns failures into one error type with a leading sentence
 * for the user. Remarks and figures are checked while the header's values are gathered, so a
 * refusal comes before the header is written. Loading takes no lock; it reads the header, then the
 * lines, and adds up the totals as it goes.
 */
#include "OrderStore.h"

#include "StoreValues.h"
#include "accounts/DocumentSave.h"
#include "common/FigureRules.h"
#include "common/TextRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"

namespace orvex::trade {

namespace {

using namespace store;

// Runs the work in one transaction under the orders' lock; a failure rolls
// it back and is reported as DocumentSaveError with its cause.
template <typename Work>
auto inOrderTransaction(db::Connection& connection, const QString& prefix, const QString& what, Work work)
{
    try {
        db::Transaction transaction(connection);
        // The lock is named after the prefix, so orders of different prefixes do not wait for each
        // other. It is taken before the work starts, so the reading of the next number is covered
        // too.
        transaction.lock(QStringLiteral("Orders:") + prefix);
        auto result = work();
        transaction.commit();
        return result;
    } catch (const accounts::DocumentSaveError&) {
        // Stands before the other handlers so that an error already in its final form passes
        // unchanged and does not get the leading sentence a second time.
        throw;
    } catch (const accounts::AccountsError& error) {
        throw accounts::DocumentSaveError(QStringLiteral("%1 %2").arg(what, error.message()));
    } catch (const db::DbError& error) {
        throw accounts::DocumentSaveError(QStringLiteral("%1 %2").arg(what, error.message()));
    } catch (const std::exception& error) {
        throw accounts::DocumentSaveError(QStringLiteral("%1 %2").arg(what, QString::fromUtf8(error.what())));
    }
}

// The remarks held to their column and the figures storable, on both databases alike.
QString checkedRemarks(const QString& remarks, const std::vector<TradeLine>& lines)
{
    if (auto refusal = common::checkText({QStringLiteral("Orders"), QStringLiteral("Remarks"),
                                          QStringLiteral("Remarks"), remarks}))
        throw accounts::AccountsError(refusal->text);
    // Only the three figures that OrderDetails stores are tested, and the first refusal ends the
    // save.
    for (const TradeLine& line : lines) {
        for (const auto& [value, caption] : {std::pair{line.qty, "Qty"}, std::pair{line.rate, "Rate"},
                                              std::pair{line.amount, "Amount"}}) {
            if (auto refusal = common::figureRefusal(value, QString::fromLatin1(caption)))
                throw accounts::AccountsError(*refusal);
        }
    }
    // Handing the text back lets the check stand inside the list of bound values, where it runs
    // before the statement does.
    return remarks;
}

void writeLines(db::Connection& connection, qint64 orderId, const std::vector<TradeLine>& lines)
{
    for (const TradeLine& line : lines) {
        // Lines go in by their order in the document; loadOrder sorts by OrderDetailID to bring
        // that order back.
        connection.execRepeated(
            QStringLiteral("INSERT INTO OrderDetails (OrderID, ItemID, QTY, Rate, Amount) VALUES (?, ?, ?, ?, ?)"),
            {orderId, idOrNull(line.itemId), line.qty, line.rate, line.amount});
    }
}

} // namespace

SavedTradeDocument saveNewOrder(db::Connection& connection, const StoreConfig& config, const DocumentValue& document,
                                const SaveContext& context)
{
    const DocKind& kind = *config.kind;
    return inOrderTransaction(connection, kind.prefix, QStringLiteral("The order was not saved:"), [&] {
        SavedTradeDocument saved;
        // Drawn inside the transaction, under the lock, and kept without the prefix; the remarks
        // need it as well as the OrderNo column.
        saved.number = accounts::nextOrderNo(connection, kind.prefix, context.sessionId);
        const DocumentHeaderValue& h = document.header;
        saved.id = connection.insertReturningId(
            QStringLiteral("INSERT INTO Orders (OrderDate, OrderNo, Remarks, SessionID, PartyID, BookedByID)"
                           " VALUES (?, ?, ?, ?, ?, ?)"),
            {h.date, accounts::documentNumber(kind.prefix, saved.number),
             checkedRemarks(remarksToSave(kind, config.forcedRemarks, h, saved.number), document.lines),
             context.sessionId, idOrNull(h.party),
             idOrNull(h.bookedBy)},
            QStringLiteral("OrderID"));
        // Comes after the header, because each detail row carries the OrderID that insert
        // returned.
        writeLines(connection, saved.id, document.lines);
        return saved;
    });
}

// Replaces the header's date, remarks, party and booker, and all of the lines. OrderNo and
// SessionID are left alone, so an order keeps its number and session when it is changed.
void updateOrder(db::Connection& connection, const StoreConfig& config, qint64 id, const DocumentValue& document)
{
    const DocKind& kind = *config.kind;
    inOrderTransaction(connection, kind.prefix, QStringLiteral("The order was not updated:"), [&] {
        const QVariant orderNo = connection.scalar(QStringLiteral("SELECT OrderNo FROM Orders WHERE OrderID = ?"), {id});
        if (orderNo.isNull())
            throw accounts::DocumentGoneError();
        // Drops the prefix and its dash: with the prefix "SO", "SO-12" gives "12", the form in
        // which saveNewOrder passes the number to remarksToSave.
        const QString number = textOf(orderNo).mid(kind.prefix.size() + 1);
        const DocumentHeaderValue& h = document.header;
        const int changed = connection.exec(
            QStringLiteral("UPDATE Orders SET OrderDate = ?, Remarks = ?, PartyID = ?, BookedByID = ? WHERE OrderID = ?"),
            {h.date, checkedRemarks(remarksToSave(kind, config.forcedRemarks, h, number), document.lines), idOrNull(h.party), idOrNull(h.bookedBy), id});
        if (changed != 1)
            throw accounts::DocumentGoneError();
        // The lines carry no OrderDetailID to match old rows by, so the old set is deleted and the
        // new one written. Both happen in the same transaction, so a failure between them brings
        // the old lines back.
        connection.exec(QStringLiteral("DELETE FROM OrderDetails WHERE OrderID = ?"), {id});
        writeLines(connection, id, document.lines);
        return 0;
    });
}

void removeOrder(db::Connection& connection, const StoreConfig& config, qint64 id)
{
    inOrderTransaction(connection, config.kind->prefix, QStringLiteral("The order was not deleted:"), [&] {
        // Details go first, so no step leaves a detail row pointing at a deleted order. Row counts
        // are not tested, so an order already gone is no error.
        connection.exec(QStringLiteral("DELETE FROM OrderDetails WHERE OrderID = ?"), {id});
        connection.exec(QStringLiteral("DELETE FROM Orders WHERE OrderID = ?"), {id});
        return 0;
    });
}

std::optional<LoadedDocument> loadOrder(db::Connection& connection, const StoreConfig& config, qint64 id)
{
    const db::RecordSet row = connection.query(QStringLiteral("SELECT * FROM Orders WHERE OrderID = ?"), {id});
    if (row.isEmpty())
        return std::nullopt;
    LoadedDocument d;
    d.id = id;
    const QString orderNo = textOf(row.field(QStringLiteral("OrderNo")));
    const QString head = config.kind->prefix + QLatin1Char('-');
    // A number that does not begin with the prefix and a dash is shown whole rather than cut.
    d.number = orderNo.startsWith(head) ? orderNo.mid(head.size()) : orderNo;
    d.entryModel = config.entryModel;
    d.readOnly = row.field(QStringLiteral("ReadOnly")).toInt() != 0;
    d.header.date = dateOf(row.field(QStringLiteral("OrderDate")));
    d.header.number = d.number;
    d.header.party = idOf(row.field(QStringLiteral("PartyID")));
    d.header.bookedBy = idOf(row.field(QStringLiteral("BookedByID")));
    d.header.remarks = textOf(row.field(QStringLiteral("Remarks")));

    // The left join keeps a line whose item is no longer in Items, with its stored figures but no
    // code or name from there. Rows without an ItemID are left out.
    const db::RecordSet lines = connection.query(
        QStringLiteral("SELECT d.ItemID, i.ItemCode, i.BarCode, i.ItemName, d.QTY, d.Rate, d.Amount"
                       " FROM OrderDetails d LEFT JOIN Items i ON i.ItemID = d.ItemID"
                       " WHERE d.OrderID = ? AND d.ItemID IS NOT NULL ORDER BY d.OrderDetailID"),
        {id});
    for (int r = 0; r < lines.recordCount(); ++r) {
        TradeLine line;
        line.itemId = idOf(lines.value(r, QStringLiteral("ItemID")));
        line.code = textOf(lines.value(r, config.codeIsBarcode ? QStringLiteral("BarCode") : QStringLiteral("ItemCode")));
        line.title = textOf(lines.value(r, QStringLiteral("ItemName")));
        line.qty = lines.value(r, QStringLiteral("QTY")).toDouble();
        line.rate = lines.value(r, QStringLiteral("Rate")).toDouble();
        line.amount = lines.value(r, QStringLiteral("Amount")).toDouble();
        // The query brings no tax or discount, so the net is the amount, as computeLine has it for
        // orders.
        line.net = line.amount;
        d.lines.push_back(line);
        ++d.totals.count;
        // Rounding at each step keeps binary remainders from building up: 0.1 + 0.2 is held as
        // 0.3.
        d.totals.amount = ui::roundHalfEven(d.totals.amount + line.amount, 4);
    }
    d.totals.netSum = d.totals.amount;
    return d;
}

} // namespace orvex::trade
