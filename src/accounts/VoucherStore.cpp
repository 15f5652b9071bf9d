/*
 * Loads, saves, updates and finds the vouchers of one kind, which it tells apart by the prefix
 * their numbers start with. Saving hands a header and a callback to the shared document functions;
 * the callback builds the posting lines with voucherPostings and refuses them by exception if they
 * do not balance. Loading goes the other way and turns stored lines back into rows, leaving out a
 * cash voucher's cash lines because the next save makes them again.
 */
#include "VoucherStore.h"

#include "platform/db/Connection.h"
#include "platform/ui/NumberText.h"

namespace orvex::accounts {

namespace {

// The last guard before anything is written: a voucher that does not balance
// to the places an amount is stored with is never stored.
void requireBalance(const std::vector<PostingLine>& lines)
{
    if (imbalanceTenThousandths(lines) != 0)
        throw AccountsError(QStringLiteral("Total Debit And Total Credit Amount Must Be Equal..."));
}

// The one account a voucher's lines on a side name; 0 when none or several.
qint64 soleAccountOnSide(db::Connection& connection, qint64 voucherId, Side side)
{
    // DISTINCT makes repeated cash lines count once: three lines on account 5 give 5, while lines
    // on 5 and 6 give 0.
    const db::RecordSet accounts =
        connection.query(QStringLiteral("SELECT DISTINCT AccountNo FROM VoucherDetails WHERE VoucherID = ? AND DrOrCr = ?"),
                         {voucherId, sideText(side)});
    return accounts.recordCount() == 1 ? accounts.value(0, 0).toLongLong() : 0;
}

} // namespace

// Both arguments are kept as references, so the connection and the kind must outlive the store.
VoucherStore::VoucherStore(db::Connection& connection, const VoucherKindConfig& kind)
    : m_connection(connection), m_kind(kind)
{
}

// Goes together with navigatorParams: inSession must be true exactly when a session is passed
// there, or the placeholders and the values do not match in number.
QString VoucherStore::navigatorSql(bool inSession) const
{
    QString sql = QStringLiteral("SELECT VoucherID, VoucherDate, VoucherNo, SessionID, Remarks, ReadOnly FROM Voucher"
                                 " WHERE VoucherNo LIKE ?");
    if (inSession)
        sql += QStringLiteral(" AND SessionID = ?");
    return sql;
}

QVariantList VoucherStore::navigatorParams(std::optional<qint64> sessionId) const
{
    // The wildcard follows the prefix, so only numbers that start with it match, as JV-14 does for
    // JV-.
    QVariantList params{m_kind.numberPrefix() + QLatin1Char('%')};
    if (sessionId)
        params << *sessionId;
    return params;
}

bool VoucherStore::belongsHere(qint64 voucherId, std::optional<qint64> sessionId) const
{
    QVariantList params = navigatorParams(sessionId);
    // The voucher ID goes in front because its placeholder comes first in the query below; the
    // rest follow in the navigator's order.
    params.prepend(voucherId);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ? AND VoucherNo LIKE ?");
    if (sessionId)
        sql += QStringLiteral(" AND SessionID = ?");
    return m_connection.scalar(sql, params).toLongLong() > 0;
}

// Looks the voucher up by ID alone, without testing its kind or session; belongsHere does that. An
// unknown ID gives an empty result.
std::optional<LoadedVoucher> VoucherStore::load(qint64 voucherId) const
{
    const db::RecordSet header = m_connection.query(
        QStringLiteral("SELECT VoucherID, VoucherDate, VoucherNo, SessionID, Remarks, ReadOnly FROM Voucher"
                       " WHERE VoucherID = ?"),
        {voucherId});
    if (header.isEmpty())
        return std::nullopt;
    LoadedVoucher v;
    v.id = voucherId;
    v.date = header.field(QStringLiteral("VoucherDate")).toDate();
    v.voucherNo = header.field(QStringLiteral("VoucherNo")).toString();
    v.sessionId = header.field(QStringLiteral("SessionID"));
    v.remarks = header.field(QStringLiteral("Remarks")).toString();
    v.readOnly = header.field(QStringLiteral("ReadOnly")).toInt() != 0;

    // A line whose account is gone still shows (without a title), so that an
    // edit does not lose it.
    const db::RecordSet lines = m_connection.query(
        QStringLiteral("SELECT VoucherDetails.AccountNo, VoucherDetails.Amount, VoucherDetails.DrOrCr,"
                       " VoucherDetails.Remarks, Accounts.AccountTitle FROM VoucherDetails"
                       " LEFT JOIN Accounts ON Accounts.AccountNo = VoucherDetails.AccountNo"
                       " WHERE VoucherDetails.VoucherID = ? ORDER BY VoucherDetails.VoucherDetailID"),
        {voucherId});
    for (int r = 0; r < lines.recordCount(); ++r) {
        VoucherRow row;
        row.accountNo = lines.value(r, QStringLiteral("AccountNo")).toLongLong();
        row.title = lines.value(r, QStringLiteral("AccountTitle")).toString();
        row.amount = lines.value(r, QStringLiteral("Amount")).toDouble();
        // Any stored text other than Cr is read as a debit.
        row.side = lines.value(r, QStringLiteral("DrOrCr")).toString() == u"Cr" ? Side::Cr : Side::Dr;
        row.remarks = lines.value(r, QStringLiteral("Remarks")).toString();
        // Cash lines are not rows: voucherPostings puts every row of a cash voucher on the row
        // side, so keeping them here would post them there at the next save, besides the newly
        // made cash lines.
        if (m_kind.isCash() && row.side != m_kind.rowSide)
            continue;
        v.rows.push_back(row);
    }
    if (m_kind.isCash())
        v.cashAccount = soleAccountOnSide(m_connection, voucherId, otherSide(m_kind.rowSide));
    return v;
}

// The final number is not known yet when the document is set up, so whatever depends on it waits
// for the callback. The callback refers to the draft and the context by reference and must not be
// run after this method returns.
SavedDocument VoucherStore::saveNew(const VoucherDraft& draft, const VoucherSaveContext& context) const
{
    NewDocument document;
    document.prefix = m_kind.prefix;
    document.numbering = context.numbering;
    document.header.voucherDate = draft.date;
    document.header.sessionId = draft.sessionId;
    document.header.remarks = headerRemarksToSave(m_kind, draft.remarks);
    document.complete = [&](db::Connection&, const QString& number, DocumentHeader& header,
                            std::vector<PostingLine>& lines) {
        // The header comes before the postings, because a single cash line takes its remarks from
        // it. If 14 was shown and 15 is assigned, preset remarks in header and rows move to 15.
        header.remarks = renumberedRemarks(m_kind, header.remarks, draft.shownNumber, number);
        // The draft is const, so the rows are renumbered in a copy.
        std::vector<VoucherRow> rows = draft.rows;
        for (VoucherRow& row : rows)
            row.remarks = renumberedRemarks(m_kind, row.remarks, draft.shownNumber, number);
        lines = voucherPostings(m_kind, rows, context.cash, header.remarks);
        requireBalance(lines);
    };
    return saveNewDocument(m_connection, document);
}

// The voucher keeps its number, so remarks are not renumbered as in saveNew; the callback ignores
// the number it is given.
void VoucherStore::update(qint64 voucherId, const VoucherDraft& draft, const VoucherSaveContext& context) const
{
    DocumentHeader header;
    header.voucherDate = draft.date;
    header.sessionId = draft.sessionId;
    header.remarks = headerRemarksToSave(m_kind, draft.remarks);
    updateDocument(m_connection, voucherId, header, {}, {},
                   [&](db::Connection& connection, const QString&, DocumentHeader& completed,
                       std::vector<PostingLine>& lines) {
                       CashPosting cash = context.cash;
                       if (m_kind.isCash()) {
                           // The stored cash account wins over the configured one: a voucher whose
                           // cash lines name account 7 stays on 7 though 9 is configured now. With
                           // none or several stored, the configured account is used.
                           if (const qint64 own = soleAccountOnSide(connection, voucherId, otherSide(m_kind.rowSide)))
                               cash.cashAccount = own;
                       }
                       lines = voucherPostings(m_kind, draft.rows, cash, completed.remarks);
                       requireBalance(lines);
                   });
}

void VoucherStore::remove(qint64 voucherId) const { deleteDocument(m_connection, voucherId); }

qint64 VoucherStore::findByNumber(double number, std::optional<qint64> sessionId) const
{
    // Zero, negative numbers and NaN end here without a query.
    if (!(number > 0))
        return 0;
    QString sql = QStringLiteral("SELECT VoucherID FROM Voucher WHERE VoucherNo = ?");
    // VoucherNo holds prefix and number together, so the search compares the full document number.
    QVariantList params{documentNumber(m_kind.prefix, ui::plainNumber(number))};
    if (sessionId) {
        sql += QStringLiteral(" AND SessionID = ?");
        params << *sessionId;
    }
    // Where several vouchers share the number, the highest ID is taken as the latest.
    sql += QStringLiteral(" ORDER BY VoucherID DESC LIMIT 1");
    const QVariant id = m_connection.scalar(sql, params);
    return id.isNull() ? 0 : id.toLongLong();
}

db::RecordSet VoucherStore::sessionRows() const
{
    return m_connection.query(QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo WHERE CurrentSession = 1"
                                             " ORDER BY SessionID DESC"));
}

} // namespace orvex::accounts
