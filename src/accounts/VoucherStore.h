#pragma once

#include "DocumentNumbers.h"
#include "DocumentSave.h"
#include "VoucherRules.h"

#include "platform/db/RecordSet.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// A voucher as the screen keyed it.
struct VoucherDraft {
    QDate date;
    qint64 sessionId = 0;
    QString remarks;            // as typed
    QString shownNumber;        // the number shown while it was keyed ("14")
    std::vector<VoucherRow> rows;
};

// What the save needs of the settings in use.
struct VoucherSaveContext {
    NumberingScope numbering;
    CashPosting cash;           // the configured cash account and AddEachDetailEntryInAccountVouchers
};

// A saved voucher as the screen shows it. A cash voucher's rows are its lines
// on the row side; its lines on the other side are its cash lines, whatever
// cash account was configured when it was saved.
struct LoadedVoucher {
    qint64 id = 0;
    QDate date;
    QString voucherNo;          // "JV-14"
    QVariant sessionId;         // null when the row has none
    QString remarks;
    bool readOnly = false;
    std::vector<VoucherRow> rows;   // in the order they were saved
    qint64 cashAccount = 0;     // the account of its cash lines; 0 when they name none or several
};

// Reads and writes the account vouchers of one kind.
class VoucherStore {
public:
    VoucherStore(db::Connection& connection, const VoucherKindConfig& kind);

    const VoucherKindConfig& kind() const { return m_kind; }

    // The navigator's query of the kind's vouchers, in the session when one is given.
    QString navigatorSql(bool inSession) const;
    QVariantList navigatorParams(std::optional<qint64> sessionId) const;
    // True when the voucher is one of the kind's, in the session when one is given.
    bool belongsHere(qint64 voucherId, std::optional<qint64> sessionId) const;

    std::optional<LoadedVoucher> load(qint64 voucherId) const;

    // Saves a new voucher in one transaction under the next number of its
    // kind, taken inside it: remarks preset from the number shown carry the
    // saved number. Throws DocumentSaveError; nothing is written then.
    SavedDocument saveNew(const VoucherDraft& draft, const VoucherSaveContext& context) const;
    // Rewrites the date, the remarks and every line of a saved voucher; a cash
    // voucher keeps the cash account of its stored cash lines. Throws
    // DocumentGoneError when it was deleted meanwhile, DocumentSaveError on
    // any other failure; nothing is written then.
    void update(qint64 voucherId, const VoucherDraft& draft, const VoucherSaveContext& context) const;
    void remove(qint64 voucherId) const;

    // The voucher of the kind with that number in the session; the latest when
    // the number repeats (monthly or daily numbering); 0 when there is none.
    qint64 findByNumber(double number, std::optional<qint64> sessionId) const;

    // The session chooser's list: the current sessions, highest first.
    db::RecordSet sessionRows() const;

private:
    db::Connection& m_connection;
    const VoucherKindConfig& m_kind;
};

} // namespace orvex::accounts
