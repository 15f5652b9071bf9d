#pragma once

#include "AccountsError.h"
#include "DocumentNumbers.h"
#include "PostingLine.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// The header of a money or stock document (one Voucher row). VoucherNo is
// never set here: the save takes it.
struct DocumentHeader {
    QDate voucherDate;
    qint64 sessionId = 1;       // the document's session (written on insert only)
    QString remarks;
    // The other Voucher columns this kind writes, by name (BankAccountID,
    // NetAmount, ...). Only the names in voucherHeaderColumns() are taken.
    std::vector<std::pair<QString, QVariant>> columns;
};

// Extra rows written inside the same transaction, after the posting lines
// (the account vouchers' own lines, a return's source link, ...).
using DocumentWork = std::function<void(db::Connection&, qint64 voucherId)>;

// Completes a document inside its save transaction, once its number is known
// (for an update, the document's own number) and before the header is
// written: remarks and lines that carry the number, values read under the
// transaction (a party's previous balance). `number` is the running number
// without its prefix ("27").
using DocumentCompletion = std::function<void(db::Connection&, const QString& number, DocumentHeader& header,
                                              std::vector<PostingLine>& lines)>;

struct NewDocument {
    QString prefix;             // "SI", "SR", ... (see voucherPrefixes)
    NumberingScope numbering;   // numbers count in the current session and period
    DocumentHeader header;
    std::vector<PostingLine> lines;
    DocumentWork moreWork;      // optional
    DocumentCompletion complete;   // optional
};

struct SavedDocument {
    qint64 voucherId = 0;
    QString number;             // "27"
    QString voucherNo;          // "SI-27"
};

// Raised when a save, update or delete failed. Nothing of it was written:
// the whole transaction was rolled back. The text names the cause.
class DocumentSaveError : public AccountsError {
public:
    using AccountsError::AccountsError;
};

// An update found its document no longer there: another workstation deleted
// it (or changed its key) meanwhile. Nothing was written.
class DocumentGoneError : public DocumentSaveError {
public:
    DocumentGoneError()
        : DocumentSaveError(QStringLiteral("This document was changed or deleted on another workstation"))
    {
    }
};

// The Voucher columns a document may write through DocumentHeader::columns.
const QStringList& voucherHeaderColumns();

// Saves a new document in one transaction: begin, lock its kind, take the next
// number (so two workstations never save the same number), run complete,
// insert the header and read its VoucherID, write the lines, run moreWork,
// commit. On any failure rolls everything back and throws DocumentSaveError.
// Nothing inside waits for the user or runs the event loop; show messages
// after it returns.
SavedDocument saveNewDocument(db::Connection& connection, const NewDocument& document);

// Rewrites a saved document in one transaction: complete runs with the
// document's number, then the header (every given column but VoucherNo and
// SessionID) is written and all of its lines are replaced. Throws
// DocumentGoneError when the document is no longer there, DocumentSaveError on
// any other failure; either way nothing was written.
void updateDocument(db::Connection& connection, qint64 voucherId, const DocumentHeader& header,
                    const std::vector<PostingLine>& lines, const DocumentWork& moreWork = {},
                    const DocumentCompletion& complete = {});

// Deletes a document and its lines in one transaction. Throws
// DocumentSaveError (rolled back) on failure.
void deleteDocument(db::Connection& connection, qint64 voucherId);

} // namespace orvex::accounts
