/*
 * Saves, rewrites and deletes a document, which is one Voucher row and its VoucherDetails rows,
 * with each operation in a single transaction. A new document takes its number under a lock, lets
 * an optional completion fill in the header and lines, and is then checked and written. An update
 * follows the same path but keeps the stored number and replaces the lines. Failures derived from
 * std::exception reach the caller as DocumentSaveError, with the cause in the text.
 */
#include "DocumentSave.h"

#include "common/TextRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace orvex::accounts {

namespace {

// Column names are joined into the SQL text, where a bound value cannot stand, so only names from
// the fixed list may pass. The comparison is exact: "amount" is refused although "Amount" is
// listed.
void requireKnownColumns(const DocumentHeader& header)
{
    for (const auto& [column, value] : header.columns) {
        if (!voucherHeaderColumns().contains(column))
            throw AccountsError(QStringLiteral("\"%1\" is not a document header column.").arg(column));
    }
}

// Every text the document writes held to its column, on both databases alike.
void requireStorableTexts(const DocumentHeader& header, const std::vector<PostingLine>& lines)
{
    std::vector<common::TextField> texts{
        {QStringLiteral("Voucher"), QStringLiteral("Remarks"), QStringLiteral("Remarks"), header.remarks}};
    for (const auto& [column, value] : header.columns) {
        // Only values held as text have a length to check; amounts and ids are passed over.
        if (value.typeId() == QMetaType::QString)
            texts.push_back({QStringLiteral("Voucher"), column, column, value.toString()});
    }
    for (const PostingLine& line : lines) {
        texts.push_back({QStringLiteral("VoucherDetails"), QStringLiteral("Remarks"), QStringLiteral("Remarks"),
                         line.remarks});
        texts.push_back({QStringLiteral("VoucherDetails"), QStringLiteral("BatchNo"), QStringLiteral("Batch #"),
                         line.batchNo});
    }
    if (auto refusal = common::checkTexts(texts))
        throw AccountsError(refusal->text);
}

// The extra work runs after the lines are in and inside the same transaction, so it can build on
// them, and an exception from it undoes the whole document.
void writeLines(db::Connection& connection, qint64 voucherId, const std::vector<PostingLine>& lines,
                const DocumentWork& moreWork)
{
    insertVoucherDetails(connection, voucherId, lines);
    if (moreWork)
        moreWork(connection, voucherId);
}

// "27" of "SI-27": the text after the prefix's hyphen.
QString numberPart(const QString& voucherNo)
{
    // Splits at the first hyphen, so "STR-105" gives "105". A number without a hyphen comes back
    // whole.
    const qsizetype hyphen = voucherNo.indexOf(QLatin1Char('-'));
    return hyphen < 0 ? voucherNo : voucherNo.mid(hyphen + 1);
}

// Runs the work in one transaction; any failure rolls it back and is
// reported as DocumentSaveError with its cause.
template <typename Work>
auto inOneTransaction(db::Connection& connection, const QString& what, Work work)
{
    try {
        // Declared inside the try block, so an exception leaves its scope before commit and undoes
        // the work. A failing commit is caught and reported in the same way.
        db::Transaction transaction(connection);
        auto result = work(transaction);
        transaction.commit();
        return result;
    } catch (const DocumentSaveError&) {
        // Handlers are tried in order. Standing first, this one passes on a DocumentSaveError, or
        // a type derived from it, with its type kept and its text not prefixed a second time.
        throw;
    } catch (const AccountsError& error) {
        // Giving arg both texts at once fills both places in one pass, so a percent sign in the
        // cause is not taken for a marker.
        throw DocumentSaveError(QStringLiteral("%1 %2").arg(what, error.message()));
    } catch (const db::DbError& error) {
        throw DocumentSaveError(QStringLiteral("%1 %2").arg(what, error.message()));
    } catch (const std::exception& error) {
        throw DocumentSaveError(QStringLiteral("%1 %2").arg(what, QString::fromUtf8(error.what())));
    }
}

} // namespace

// The extra header columns a caller may set. VoucherDate, VoucherNo, SessionID and Remarks are
// left out because the statements below handle them directly; listing them would let one statement
// name a column twice.
const QStringList& voucherHeaderColumns()
{
    static const QStringList columns{
        QStringLiteral("SVoucherNo"),  QStringLiteral("BillNo"),         QStringLiteral("CustomerName"),
        QStringLiteral("FatherName"),  QStringLiteral("BankAccountID"),  QStringLiteral("BookedByID"),
        QStringLiteral("DeliveredByID"), QStringLiteral("TransID"),      QStringLiteral("Amount"),
        QStringLiteral("Expense"),     QStringLiteral("SaleTax"),        QStringLiteral("TotalAmount"),
        QStringLiteral("Discount"),    QStringLiteral("InvDiscPercent"), QStringLiteral("InvDiscount"),
        QStringLiteral("NetAmount"),   QStringLiteral("Cash"),           QStringLiteral("AddLess"),
        QStringLiteral("PrvBalance"),  QStringLiteral("EntryModel")};
    return columns;
}

SavedDocument saveNewDocument(db::Connection& connection, const NewDocument& document)
{
    return inOneTransaction(connection, QStringLiteral("The document was not saved:"), [&](db::Transaction& transaction) {
        requireKnownColumns(document.header);
        // The number is taken under the kind's lock, after every save of the
        // same kind before it has committed.
        transaction.lock(QStringLiteral("Voucher:") + document.prefix);
        SavedDocument saved;
        // If the highest stored number in the scope is SI-26, this gives "27" and the document
        // becomes SI-27.
        saved.number = nextVoucherNo(connection, document.prefix, document.numbering);
        saved.voucherNo = documentNumber(document.prefix, saved.number);
        // Working copies, because the completion may change the header and lines while the
        // caller's document stays as it was given.
        DocumentHeader header = document.header;
        std::vector<PostingLine> lines = document.lines;
        if (document.complete) {
            document.complete(connection, saved.number, header, lines);
            // Checked again, since the completion may have added columns.
            requireKnownColumns(header);
        }

        // Comes after the completion so that texts it wrote are checked too, and before the first
        // write.
        requireStorableTexts(header, lines);
        QStringList columns{QStringLiteral("VoucherDate"), QStringLiteral("VoucherNo"), QStringLiteral("SessionID"),
                            QStringLiteral("Remarks")};
        // Values are bound by position, so they must keep the order of the columns above, here and
        // in the loop.
        QVariantList values{header.voucherDate, saved.voucherNo, header.sessionId, header.remarks};
        for (const auto& [column, value] : header.columns) {
            columns << column;
            values << value;
        }
        // One mark for each column: two extra header columns make six marks.
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        saved.voucherId = connection.insertReturningIdRepeated(
            QStringLiteral("INSERT INTO Voucher (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks),
            values, QStringLiteral("VoucherID"));
        writeLines(connection, saved.voucherId, lines, document.moreWork);
        return saved;
    });
}

// VoucherNo and SessionID are not among the assignments, so a document keeps its number and
// session whatever the given header says.
void updateDocument(db::Connection& connection, qint64 voucherId, const DocumentHeader& givenHeader,
                    const std::vector<PostingLine>& givenLines, const DocumentWork& moreWork,
                    const DocumentCompletion& complete)
{
    inOneTransaction(connection, QStringLiteral("The document was not updated:"), [&](db::Transaction&) {
        requireKnownColumns(givenHeader);
        DocumentHeader header = givenHeader;
        std::vector<PostingLine> lines = givenLines;
        if (complete) {
            // The stored number is read only when there is a completion to receive it.
            const db::RecordSet row =
                connection.query(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {voucherId});
            if (row.recordCount() == 0)
                throw DocumentGoneError();
            complete(connection, numberPart(row.value(0, 0).toString()), header, lines);
            requireKnownColumns(header);
        }
        requireStorableTexts(header, lines);
        QStringList assignments{QStringLiteral("VoucherDate = ?"), QStringLiteral("Remarks = ?")};
        QVariantList values{header.voucherDate, header.remarks};
        for (const auto& [column, value] : header.columns) {
            assignments << column + QStringLiteral(" = ?");
            values << value;
        }
        // Added last, to match the mark in the WHERE clause that follows the assignments.
        values << voucherId;
        const int changed = connection.exec(
            QStringLiteral("UPDATE Voucher SET %1 WHERE VoucherID = ?").arg(assignments.join(QStringLiteral(", "))),
            values);
        // No matching row means the document no longer exists. Stopping here keeps new lines from
        // being written for it.
        if (changed != 1)
            throw DocumentGoneError();
        // Lines are replaced as a set, not matched one by one, so added, removed and reordered
        // lines need no separate handling.
        connection.exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {voucherId});
        writeLines(connection, voucherId, lines, moreWork);
        // The result is unused; inOneTransaction stores what the work returns, so the work must
        // return a value.
        return 0;
    });
}

void deleteDocument(db::Connection& connection, qint64 voucherId)
{
    inOneTransaction(connection, QStringLiteral("The document was not deleted:"), [&](db::Transaction&) {
        // Lines go before their header, so no line is left pointing to a missing Voucher row
        // between the two statements.
        connection.exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {voucherId});
        // The number of deleted rows is not looked at, so an id without a document ends normally,
        // unlike in updateDocument.
        connection.exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {voucherId});
        return 0;
    });
}

} // namespace orvex::accounts
