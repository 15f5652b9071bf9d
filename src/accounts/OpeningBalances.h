#pragma once

#include "platform/db/RecordSet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// Opening balances of a session (SessionBalances): OpeningBal is signed, a
// debit balance positive; DrAmount and CrAmount keep the sides as entered.

// Gives the session its zero opening rows when it has none yet. Returns the
// number of rows added.
int seedSessionIfEmpty(db::Connection& connection, qint64 sessionId);

// The opening grid: AccountNo, AccountTitle, DrAmount, CrAmount of every
// detail account that has a row in the session (all sessions when none is
// given), by number or by title.
db::RecordSet openingGridRows(db::Connection& connection, std::optional<qint64> sessionId, bool orderByNumber);

// One account's opening figures as typed into the grid: both sides as
// absolute amounts.
struct OpeningEntry {
    qint64 accountNo = 0;
    double debit = 0;
    double credit = 0;
};

// The first entry that holds both a debit and a credit (one account opens on
// one side only), or none.
std::optional<OpeningEntry> entryWithBothSides(const QList<OpeningEntry>& entries);
// The refusal of such an entry.
QString bothSidesMessage(const OpeningEntry& entry);

// The first entry whose debit or credit cannot be stored (common/FigureRules),
// with its refusal naming the account and the side; none when all can.
struct OpeningFigureRefusal {
    OpeningEntry entry;
    bool credit = false;
    QString text;
};
std::optional<OpeningFigureRefusal> entryWithBadFigure(const QList<OpeningEntry>& entries);

// The refusal of one typed opening balance; none when it can be stored.
std::optional<QString> openingBalanceRefusal(double balance);

// Writes the grid's entries for the session in one transaction, each rounded
// to 3 places: OpeningBal the debit, or the negated credit when there is no
// debit; DrAmount the debit; CrAmount the negated credit. An account with no
// row in the session gets one. Throws AccountsError (nothing written) when an
// entry holds both sides or a figure that cannot be stored.
void saveOpeningEntries(db::Connection& connection, qint64 sessionId, const QList<OpeningEntry>& entries);

// The account's opening balance in the session; none when it has no row,
// 0 for a null balance.
std::optional<double> openingBalanceOf(db::Connection& connection, qint64 sessionId, qint64 accountNo);

// Sets one account's signed opening balance as typed (no rounding): a debit
// goes to DrAmount, a credit to CrAmount as a positive amount. Creates the
// session's row when the account has none. One transaction. Throws
// AccountsError (nothing written) for a balance that cannot be stored.
void setOpeningBalance(db::Connection& connection, qint64 sessionId, qint64 accountNo, double balance);

// The printed list of opening balances: AccountNo, AccountTitle, OpeningBal
// and the period's Debit and Credit (always 0: the list puts each balance on
// its side itself) of the non-zero balances of the session (all sessions
// when none is given), by number or by title.
db::RecordSet openingReportRows(db::Connection& connection, std::optional<qint64> sessionId, bool orderByNumber);

// The detail accounts in use, by title (the account choosers).
db::RecordSet detailAccountRows(db::Connection& connection);

// The sessions flagged current, newest first (the session choosers).
db::RecordSet currentSessionRows(db::Connection& connection);

} // namespace orvex::accounts
