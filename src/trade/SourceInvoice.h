#pragma once

#include "DocKind.h"
#include "DocumentValue.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::trade {

// The invoices a return may be loaded from. Running numbers start again
// with each session (and month or day), so one number may name several
// invoices: a return takes exactly one of them, never their lines merged.

// An invoice that carries the typed number and has item lines.
struct SourceCandidate {
    qint64 id = 0;
    QString number;      // "PI-12"
    QDate date;
    qint64 sessionId = 0;
};

// The query of the candidates of a number, with a ListOrder column that
// puts the current session's first, then the latest; its values in order.
QString sourceCandidatesSql();
QVariantList sourceCandidatesParams(const DocKind& kind, qint64 number, qint64 currentSession);

// The candidates in that order; none for a number not above 0.
std::vector<SourceCandidate> sourceCandidates(db::Connection& connection, const DocKind& kind, qint64 number,
                                              qint64 currentSession);

// One invoice as a return takes it: its header fields, the typed totals
// it carries (expense, Add/Less, invoice discount, cash) and its item lines
// in the order they were entered, each amount without its sign.
struct SourceDocument {
    DocumentHeaderValue header;
    Totals typed;
    std::vector<TradeLine> lines;
};

// The invoice, or none when it is gone or has no item line. The code
// column holds the item's barcode when `codeIsBarcode`.
std::optional<SourceDocument> loadSourceInvoice(db::Connection& connection, qint64 voucherId, bool codeIsBarcode);

// The screen family that saved the invoice, inferred from its columns for
// rows saved before the family was kept. A bill number and a TransID mean
// the same only within one family (a walk-in invoice keeps a reference
// number and a sales category there, not a bilty and a transporter).
EntryModel sourceFamily(db::Connection& connection, const DocKind& kind, qint64 voucherId);

} // namespace orvex::trade
