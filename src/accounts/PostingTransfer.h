#pragma once

#include <QDate>
#include <QtGlobal>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// Which posting lines of an account move to another account.
struct PostingTransfer {
    qint64 fromAccount = 0;
    qint64 toAccount = 0;
    std::optional<qint64> sessionId;   // none: every session
    // No from-date: any date. A from-date without a to-date: that day only.
    QDate dateFrom;
    QDate dateTo;
};

// Re-points the lines of the from-account in the documents that meet the
// criteria to the to-account, in one committed transaction, and returns how
// many lines moved. Document headers and opening balances stay as they are.
// Throws AccountsError when the accounts are the same, or either is not a
// detail account.
int transferPostings(db::Connection& connection, const PostingTransfer& transfer);

} // namespace orvex::accounts
