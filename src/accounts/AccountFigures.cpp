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
    // The lines of the session up to To are read once, document by document:
    // the session's documents come in date order from their index and each
    // one's lines from the covering index on the document key.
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
        " SELECT d.AccountNo,"
        " SUM(CASE WHEN v.VoucherDate < ? THEN (CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END)"
        " ELSE 0 END),"
        " SUM(CASE WHEN v.VoucherDate >= ? AND d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END),"
        " SUM(CASE WHEN v.VoucherDate >= ? AND d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END)"
        " FROM Voucher v CROSS JOIN VoucherDetails d"
        " WHERE v.SessionID = ? AND v.VoucherDate < ? AND d.VoucherID = v.VoucherID");
    s.values << from << from << from << sessionId << to.addDays(1);
    if (group) {
        // "+" keeps SQLite from seeking every document's lines once per
        // account of the group: the lines come by document, the group tests them.
        s.sql += QString(kGroupChildren).replace(QStringLiteral("AND AccountNo"), QStringLiteral("AND +d.AccountNo"));
        s.values << *group;
    }
    s.sql += QStringLiteral(" GROUP BY d.AccountNo");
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
