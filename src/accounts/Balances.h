#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// An account's balance in a session: its opening balance (a debit balance
// positive) plus the debits less the credits of its lines. With `allDates`
// false only lines dated before `date` count; `excludedVoucherId` above 0
// leaves that document's lines out (a document being updated).
// An account with lines but no opening row counts an opening of 0; an account
// with no line in the window gives its opening balance; an account with
// neither gives no value (callers take it as 0).
std::optional<double> accountBalance(db::Connection& connection, qint64 accountNo, const QDate& date,
                                     qint64 sessionId, bool allDates, qint64 excludedVoucherId = 0);

// The balance from the start of the session up to (not including) `date`:
// the opening balance plus the lines before that day; 0 for an account with
// neither.
double balanceBefore(db::Connection& connection, qint64 accountNo, const QDate& date, qint64 sessionId);

// The first (end false) or last (end true) day of a session, at midnight; the
// current date and time when the session does not exist or has no such date.
QDateTime sessionDate(db::Connection& connection, qint64 sessionId, bool end);

// Gives every account that has no opening row in the session a zero one.
// Runs inside the caller's transaction when one is open. Returns the number
// of rows added.
int insertIntoSessionBalances(db::Connection& connection, qint64 sessionId);

} // namespace orvex::accounts
