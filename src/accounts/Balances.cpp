/*
 * Computes account balances as the opening balance plus debits less credits, and supplies the SQL
 * behind them. balanceStatement puts the opening balance query inside the line totals query, and
 * lineTotals runs the result in one round trip. accountBalance and balanceBefore both build on it:
 * the first can answer that there is no balance, the second falls back to 0. The remaining
 * functions read a session's dates and add missing opening rows.
 */
#include "Balances.h"

#include "PostingQueries.h"
#include "platform/db/Connection.h"

namespace orvex::accounts {

namespace {

struct LineTotals {
    qint64 lines = 0;
    double debit = 0;
    double credit = 0;
    // Empty when no opening balance was found, which accountBalance has to tell apart from an
    // opening of 0.
    std::optional<double> opening;
};

// The totals of the account's lines and its opening balance in one statement:
// a balance is read inside every save, where each round trip counts.
LineTotals lineTotals(db::Connection& connection, qint64 accountNo, qint64 sessionId, const QDate& before,
                      qint64 excludedVoucherId)
{
    const Statement statement = balanceStatement(accountNo, sessionId, before, excludedVoucherId);
    // Asked for on every party chosen and inside every save: kept prepared.
    const db::RecordSet rs = connection.queryRepeated(statement.sql, statement.params);
    LineTotals totals;
    if (!rs.isEmpty()) {
        // Columns are read by position, so this order must match the select list in
        // linesStatement: count, debits, credits, opening.
        totals.lines = rs.field(0).toLongLong();
        totals.debit = rs.field(1).toDouble();
        totals.credit = rs.field(2).toDouble();
        if (!rs.field(3).isNull())
            totals.opening = rs.field(3).toDouble();
    }
    return totals;
}

// Accepts a date, a date with time, or text. Of text only the first ten characters are read, so a
// time after an ISO date is ignored. Null or unreadable text gives an invalid date, which
// sessionDate tests for.
QDate asDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

namespace {

// Reads the base tables (the same totals as vw_VouchersDetail gives). The
// account's lines come first, through its index, then each line's document by
// its key: CROSS JOIN keeps SQLite to that order (PostgreSQL plans freely), so
// the cost follows the account's lines, not the session's documents.
// `opening`, when given, is read as one more column.
Statement linesStatement(qint64 accountNo, qint64 sessionId, const QDate& before, qint64 excludedVoucherId,
                         const Statement* opening)
{
    Statement statement;
    // SUM over no rows is NULL, so COALESCE turns it into 0. The count is what still shows whether
    // there were lines at all.
    statement.sql = QStringLiteral(
        "SELECT COUNT(*),"
        " COALESCE(SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END), 0),"
        " COALESCE(SUM(CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount ELSE 0 END), 0)");
    if (opening) {
        statement.sql += QStringLiteral(", (") + opening->sql + QLatin1Char(')');
        // Values bind in the order of the placeholders. The subquery stands in the select list,
        // ahead of the WHERE clause, so its values must be added before accountNo and sessionId.
        statement.params << opening->params;
    }
    statement.sql += QStringLiteral(
        " FROM VoucherDetails CROSS JOIN Voucher"
        " WHERE Voucher.VoucherID = VoucherDetails.VoucherID AND VoucherDetails.AccountNo = ? AND Voucher.SessionID = ?");
    statement.params << accountNo << sessionId;
    // An invalid date means no date limit, which accountBalance uses for allDates.
    if (before.isValid()) {
        statement.sql += QStringLiteral(" AND Voucher.VoucherDate < ?");
        statement.params << before;
    }
    if (excludedVoucherId > 0) {
        statement.sql += QStringLiteral(" AND VoucherDetails.VoucherID <> ?");
        statement.params << excludedVoucherId;
    }
    return statement;
}

} // namespace

Statement lineTotalsStatement(qint64 accountNo, qint64 sessionId, const QDate& before, qint64 excludedVoucherId)
{
    return linesStatement(accountNo, sessionId, before, excludedVoucherId, nullptr);
}

Statement balanceStatement(qint64 accountNo, qint64 sessionId, const QDate& before, qint64 excludedVoucherId)
{
    const Statement opening = openingBalanceStatement(accountNo, sessionId);
    return linesStatement(accountNo, sessionId, before, excludedVoucherId, &opening);
}

Statement openingBalanceStatement(qint64 accountNo, qint64 sessionId)
{
    return {QStringLiteral("SELECT OpeningBal FROM CurrentAccountsBalance WHERE AccountNo = ? AND SessionID = ?"),
            {accountNo, sessionId}};
}

std::optional<double> accountBalance(db::Connection& connection, qint64 accountNo, const QDate& date,
                                     qint64 sessionId, bool allDates, qint64 excludedVoucherId)
{
    const LineTotals totals = lineTotals(connection, accountNo, sessionId, allDates ? QDate() : date, excludedVoucherId);
    // Without lines the opening is returned as it is, possibly empty. With lines a missing opening
    // counts as 0: an opening of 500, debits of 200 and credits of 50 give 650, and the same lines
    // without an opening give 150.
    if (totals.lines == 0)
        return totals.opening;
    return totals.opening.value_or(0.0) + totals.debit - totals.credit;
}

double balanceBefore(db::Connection& connection, qint64 accountNo, const QDate& date, qint64 sessionId)
{
    const LineTotals totals = lineTotals(connection, accountNo, sessionId, date, 0);
    return totals.opening.value_or(0.0) + totals.debit - totals.credit;
}

QDateTime sessionDate(db::Connection& connection, qint64 sessionId, bool end)
{
    const QVariant value = connection.scalar(
        end ? QStringLiteral("SELECT SessionTo FROM SessionInfo WHERE SessionID = ?")
            : QStringLiteral("SELECT SessionFrom FROM SessionInfo WHERE SessionID = ?"),
        {sessionId});
    const QDate day = asDate(value);
    if (!day.isValid())
        return QDateTime::currentDateTime();
    return day.startOfDay();
}

int insertIntoSessionBalances(db::Connection& connection, qint64 sessionId)
{
    // Only missing rows are inserted, so existing openings keep their amounts and a repeated run
    // adds nothing for the same accounts. The session is bound twice, once for the new rows and
    // once for the NOT EXISTS test.
    return connection.exec(
        QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                       " SELECT CAST(? AS INTEGER), Accounts.AccountNo, 0, 0, 0 FROM Accounts"
                       " WHERE NOT EXISTS (SELECT 1 FROM SessionBalances"
                       " WHERE SessionBalances.SessionID = ? AND SessionBalances.AccountNo = Accounts.AccountNo)"),
        {sessionId, sessionId});
}

} // namespace orvex::accounts
