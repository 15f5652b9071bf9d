#pragma once

#include <QDate>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// One account's figures for a session and a period.
struct AccountFigure {
    double opening = 0;   // session opening plus the lines of the session before From (a debit balance positive)
    double debit = 0;     // the period's debit lines
    double credit = 0;    // the period's credit lines
    double closing() const { return opening + debit - credit; }
};

// Every account number with an opening row in the session or a line of the
// session dated before To + 1 day: its opening at the start of `from` and the
// debits and credits dated `from` to `to`. With a group only the group's
// direct detail children count. The accounts need not be in the chart.
std::map<qint64, AccountFigure> accountFigures(db::Connection& connection, qint64 sessionId, const QDate& from,
                                               const QDate& to, std::optional<qint64> group = std::nullopt);

// The same figures for the listed accounts only, whatever their place in the
// chart: each account is found by the index on its lines, so a few accounts
// cost little however large the book.
std::map<qint64, AccountFigure> accountFiguresOf(db::Connection& connection, qint64 sessionId, const QDate& from,
                                                 const QDate& to, const std::vector<qint64>& accountNos);

// The statement accountFigures runs, and its bound values in order (the
// benchmark runs it bare).
struct FiguresStatement {
    QString sql;
    QVariantList values;
};
FiguresStatement accountFiguresStatement(qint64 sessionId, const QDate& from, const QDate& to,
                                         std::optional<qint64> group = std::nullopt);

// A figure is zero when it rounds to 0 at 4 places, the precision the
// posting lines are written with: 0.1 + 0.2 - 0.3 is zero.
bool isZero(double figure);

} // namespace orvex::accounts
