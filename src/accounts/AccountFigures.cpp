#include "AccountFigures.h"

#include "platform/db/Connection.h"

#include <cmath>

namespace orvex::accounts {

namespace {

const QString kGroupChildren = QStringLiteral(
    " AND AccountNo IN (SELECT AccountNo FROM Accounts WHERE ParentAccount = ? AND AccountNature = 'Detail')");

} // namespace

FiguresStatement accountFiguresStatement(qint64 sessionId, const QDate& from, const QDate& to,
                                         std::optional<qint64> group)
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
    if (group) {
        s.sql += kGroupChildren;
        s.values << *group;
    }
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
    if (group) {
        s.sql += kGroupChildren;
        s.values << *group;
    }
    s.sql += QStringLiteral(" GROUP BY AccountNo");
    s.sql += QStringLiteral(") f GROUP BY f.AccountNo");
    return s;
}

std::map<qint64, AccountFigure> accountFigures(db::Connection& connection, qint64 sessionId, const QDate& from,
                                               const QDate& to, std::optional<qint64> group)
{
    const FiguresStatement s = accountFiguresStatement(sessionId, from, to, group);
    const db::RecordSet rows = connection.query(s.sql, s.values);
    std::map<qint64, AccountFigure> figures;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QVariantList& row = rows.row(r);
        if (row.at(0).isNull())
            continue;
        AccountFigure& f = figures[row.at(0).toLongLong()];
        f.opening += row.at(1).toDouble();
        f.debit += row.at(2).toDouble();
        f.credit += row.at(3).toDouble();
    }
    return figures;
}

bool isZero(double figure)
{
    return std::llround(figure * 10000.0) == 0;
}

} // namespace orvex::accounts
