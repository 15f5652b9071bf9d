/*
 * Finds the invoices that carry a typed document number and reads a chosen one into the values a
 * return is filled from. Control runs in two steps: sourceCandidates turns the number into voucher
 * ids in order of preference, and one of those ids then goes to loadSourceInvoice for the contents
 * and to sourceFamily for the entry model. Nothing is kept between the calls; each one reads
 * through the connection it is given, so an invoice can be gone by the second step and both
 * functions have an answer for that.
 */
#include "SourceInvoice.h"

#include "DocumentStore.h"
#include "StoreValues.h"
#include "accounts/DocumentNumbers.h"
#include "platform/db/Connection.h"

#include <cmath>

namespace orvex::trade {

using namespace store;

// The first placeholder is the current session and the second the full document number. With
// vouchers 40 and 50 in the current session and 90 in another, ListOrder gives -40, -50 and
// 999999999910, so ascending order reads 50, 40, 90. This holds while ids stay below the
// multiplier. EXISTS, unlike a join to the details, gives an invoice one row however many item
// lines it has.
QString sourceCandidatesSql()
{
    // ListOrder: the current session's invoices first, then the latest (the
    // highest id) first; one column, so a lookup list can be ordered by it.
    return QStringLiteral(
        "SELECT v.VoucherID, v.VoucherNo, v.VoucherDate, v.SessionID, a.AccountTitle, v.NetAmount,"
        " (CASE WHEN v.SessionID = ? THEN 0 ELSE 1 END) * 1000000000000 - v.VoucherID AS ListOrder"
        " FROM Voucher v LEFT OUTER JOIN Accounts a ON a.AccountNo = v.BankAccountID"
        " WHERE v.VoucherNo = ? AND EXISTS (SELECT 1 FROM VoucherDetails d"
        " WHERE d.VoucherID = v.VoucherID AND d.ItemID IS NOT NULL)");
}

// The values must stand in the order of the placeholders: the session in the select list comes
// before the number in the WHERE clause. Changing one function means changing the other.
QVariantList sourceCandidatesParams(const DocKind& kind, qint64 number, qint64 currentSession)
{
    return {currentSession, accounts::documentNumber(kind.prefix, QString::number(number))};
}

std::vector<SourceCandidate> sourceCandidates(db::Connection& connection, const DocKind& kind, qint64 number,
                                              qint64 currentSession)
{
    std::vector<SourceCandidate> out;
    // Zero or a negative number returns the empty list before the database is asked.
    if (number <= 0)
        return out;
    // The candidate query is wrapped as a derived table so that its computed ListOrder column can
    // be sorted by name.
    const db::RecordSet rs =
        connection.query(QStringLiteral("SELECT * FROM (%1) Candidates ORDER BY ListOrder").arg(sourceCandidatesSql()),
                         sourceCandidatesParams(kind, number, currentSession));
    for (int r = 0; r < rs.recordCount(); ++r) {
        SourceCandidate c;
        c.id = idOf(rs.value(r, QStringLiteral("VoucherID")));
        c.number = textOf(rs.value(r, QStringLiteral("VoucherNo")));
        c.date = dateOf(rs.value(r, QStringLiteral("VoucherDate")));
        c.sessionId = idOf(rs.value(r, QStringLiteral("SessionID")));
        out.push_back(c);
    }
    return out;
}

// One statement brings a row for each item line, with the header columns repeated on each of them.
// The left join to Items keeps a line whose item has no row there; its BarCode is then null and
// reads as empty text.
std::optional<SourceDocument> loadSourceInvoice(db::Connection& connection, qint64 voucherId, bool codeIsBarcode)
{
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT v.VoucherDate, v.BankAccountID, v.BillNo, v.BookedByID, v.DeliveredByID, v.TransID,"
                       " v.Expense, v.AddLess, v.InvDiscPercent, v.InvDiscount, v.Cash,"
                       " v.ItemID, v.ItemCode, i.BarCode, v.ItemName, v.BatchNo, v.ExpiryDate, v.Qty, v.Bonus, v.Rate,"
                       " v.Amount, v.STaxPercent, v.STaxAmount, v.DiscPercent, v.DiscAmount, v.NetAmount, v.PSize,"
                       " v.Packs, v.Lose, v.PackRate, v.FQTY, v.FAT"
                       " FROM VW_Vouchers v LEFT OUTER JOIN Items i ON i.ItemID = v.ItemID"
                       " WHERE v.VoucherID = ? AND v.ItemID IS NOT NULL ORDER BY v.VoucherDetailID"),
        {voucherId});
    // A missing voucher and one without item lines look the same here. The return also guards the
    // header reads below, which need a row 0.
    if (rs.isEmpty())
        return std::nullopt;

    SourceDocument doc;
    // A null figure reads as 0, because a null QVariant converts to 0.
    const auto number = [&](int r, const char* column) { return rs.value(r, QString::fromLatin1(column)).toDouble(); };
    DocumentHeaderValue& h = doc.header;
    h.date = dateOf(rs.value(0, QStringLiteral("VoucherDate")));
    h.party = idOf(rs.value(0, QStringLiteral("BankAccountID")));
    h.billNo = textOf(rs.value(0, QStringLiteral("BillNo")));
    h.bookedBy = idOf(rs.value(0, QStringLiteral("BookedByID")));
    h.deliveredBy = idOf(rs.value(0, QStringLiteral("DeliveredByID")));
    h.trans = idOf(rs.value(0, QStringLiteral("TransID")));
    doc.typed.expense = number(0, "Expense");
    doc.typed.addLess = number(0, "AddLess");
    doc.typed.invDiscPercent = number(0, "InvDiscPercent");
    doc.typed.invDiscount = number(0, "InvDiscount");
    doc.typed.cash = number(0, "Cash");

    for (int r = 0; r < rs.recordCount(); ++r) {
        TradeLine line;
        line.itemId = idOf(rs.value(r, QStringLiteral("ItemID")));
        // Just one of the two codes is taken; an item without a barcode gets an empty code, not
        // its ItemCode.
        line.code = textOf(rs.value(r, codeIsBarcode ? QStringLiteral("BarCode") : QStringLiteral("ItemCode")));
        line.title = textOf(rs.value(r, QStringLiteral("ItemName")));
        line.batchNo = textOf(rs.value(r, QStringLiteral("BatchNo")));
        line.expiry = dateOf(rs.value(r, QStringLiteral("ExpiryDate")));
        line.qty = number(r, "Qty");
        line.bonus = number(r, "Bonus");
        line.rate = number(r, "Rate");
        // The sign of the stored amount is dropped: both -250 and 250 load as 250.
        line.amount = std::fabs(number(r, "Amount"));
        line.taxPercent = number(r, "STaxPercent");
        line.taxAmount = number(r, "STaxAmount");
        line.discPercent = number(r, "DiscPercent");
        line.discAmount = number(r, "DiscAmount");
        line.net = number(r, "NetAmount");
        line.pSize = number(r, "PSize");
        line.packs = number(r, "Packs");
        line.lose = number(r, "Lose");
        line.packRate = number(r, "PackRate");
        line.fQty = number(r, "FQTY");
        line.fat = number(r, "FAT");
        doc.lines.push_back(line);
    }
    return doc;
}

// Loads the whole document through DocumentStore just to learn its entry model. When nothing
// loads, the kind decides: SaleStd for the Sale money set, PurchaseStd for any other.
EntryModel sourceFamily(db::Connection& connection, const DocKind& kind, qint64 voucherId)
{
    StoreConfig config;
    // The configuration points at the caller's kind, which must stay alive during the load; the
    // store itself is a temporary that ends with the statement.
    config.kind = &kind;
    const std::optional<LoadedDocument> invoice = DocumentStore(connection, config).load(voucherId);
    return invoice ? invoice->entryModel
                   : (kind.money == MoneySet::Sale ? EntryModel::SaleStd : EntryModel::PurchaseStd);
}

} // namespace orvex::trade
