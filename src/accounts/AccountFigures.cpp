#include "AccountFigures.h"

#include "platform/db/Connection.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace orvex::accounts {

namespace {

const QString kGroupChildren = QStringLiteral(
    " AND AccountNo IN (SELECT AccountNo FROM Accounts WHERE ParentAccount = ? AND AccountNature = 'Detail')");

// At most this many account numbers are bound in one statement.
constexpr std::size_t kAccountsPerStatement = 500;

// A condition on AccountNo, added to both parts of the statement.
struct AccountCondition {
    QString sql;
    QVariantList values;
};

FiguresStatement figuresStatement(qint64 sessionId, const QDate& from, const QDate& to,
                                  const AccountCondition& accounts)
{
    // Each line carries its document's date and session: the lines of the
    // session up to To come from the index on account, session and date alone,
    // account by account, without visiting the documents.
    FiguresStatement s;
    s.sql = QStringLiteral(
        "SELECT f.AccountNo, SUM(f.Opening) AS Opening, SUM(f.PeriodDebit) AS PeriodDebit,"
        " SUM(f.PeriodCredit) AS PeriodCredit FROM ("
        " SELECT AccountNo, OpeningBal AS Opening, 0 AS PeriodDebit, 0 AS PeriodCredit"
        " FROM SessionBalances WHERE SessionID = ?");
    s.values << sessionId;
    s.sql += accounts.sql;
    s.values << accounts.values;
    // The lines are summed per account before they meet the openings: one
    // grouping over the lines instead of a second pass over all of them.
    s.sql += QStringLiteral(
        " UNION ALL"
        " SELECT AccountNo,"
        " SUM(CASE WHEN VoucherDate < ? THEN (CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END) ELSE 0 END),"
        " SUM(CASE WHEN VoucherDate >= ? AND DrOrCr = 'Dr' THEN Amount ELSE 0 END),"
        " SUM(CASE WHEN VoucherDate >= ? AND DrOrCr = 'Cr' THEN Amount ELSE 0 END)"
        " FROM VoucherDetails WHERE SessionID = ? AND VoucherDate < ?");
    s.values << from << from << from << sessionId << to.addDays(1);
    s.sql += accounts.sql;
    s.values << accounts.values;
    s.sql += QStringLiteral(" GROUP BY AccountNo");
    s.sql += QStringLiteral(") f GROUP BY f.AccountNo");
    return s;
}

void addFigures(db::Connection& connection, const FiguresStatement& s, std::map<qint64, AccountFigure>& figures)
{
    const db::RecordSet rows = connection.query(s.sql, s.values);
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QVariantList& row = rows.row(r);
        if (row.at(0).isNull())
            continue;
        AccountFigure& f = figures[row.at(0).toLongLong()];
        f.opening += row.at(1).toDouble();
        f.debit += row.at(2).toDouble();
        f.credit += row.at(3).toDouble();
    }
}

} // namespace

FiguresStatement accountFiguresStatement(qint64 sessionId, const QDate& from, const QDate& to,
                                         std::optional<qint64> group)
{
    AccountCondition accounts;
    if (group)
        accounts = {kGroupChildren, {*group}};
    return figuresStatement(sessionId, from, to, accounts);
}

std::map<qint64, AccountFigure> accountFigures(db::Connection& connection, qint64 sessionId, const QDate& from,
                                               const QDate& to, std::optional<qint64> group)
{
    std::map<qint64, AccountFigure> figures;
    addFigures(connection, accountFiguresStatement(sessionId, from, to, group), figures);
    return figures;
}

std::map<qint64, AccountFigure> accountFiguresOf(db::Connection& connection, qint64 sessionId, const QDate& from,
                                                 const QDate& to, const std::vector<qint64>& accountNos)
{
    std::map<qint64, AccountFigure> figures;
    for (std::size_t first = 0; first < accountNos.size(); first += kAccountsPerStatement) {
        const std::size_t count = std::min(kAccountsPerStatement, accountNos.size() - first);
        AccountCondition accounts;
        accounts.sql = QStringLiteral(" AND AccountNo IN (") +
                       QStringList(qsizetype(count), QStringLiteral("?")).join(QStringLiteral(", ")) +
                       QLatin1Char(')');
        for (std::size_t i = first; i < first + count; ++i)
            accounts.values << accountNos[i];
        addFigures(connection, figuresStatement(sessionId, from, to, accounts), figures);
    }
    return figures;
}

bool isZero(double figure)
{
    return std::llround(figure * 10000.0) == 0;
}

} // namespace orvex::accounts
