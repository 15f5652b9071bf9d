/*
 * Seeds, reads, checks and writes the opening balances of a session, and supplies the lists that
 * the grid, the report and the choosers show. Both ways of saving refuse bad figures before they
 * open a transaction, then write through one helper that updates the account's row or adds it. The
 * reading queries share the helpers for the session filter and the sort order, so the grid and the
 * report select and sort alike.
 */
#include "OpeningBalances.h"

#include "AccountsError.h"
#include "Balances.h"
#include "common/FigureRules.h"
#include "platform/ui/NumberText.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/TextOrder.h"

namespace orvex::accounts {

namespace {

// The text starts with AND, so the query must already have a WHERE. The value is appended here
// together with its placeholder, which keeps the two in step; without a session neither is added.
QString sessionCondition(std::optional<qint64> sessionId, QVariantList& params)
{
    if (!sessionId)
        return {};
    params.append(*sessionId);
    return QStringLiteral(" AND SessionBalances.SessionID = ?");
}

QString orderBy(bool orderByNumber)
{
    return orderByNumber ? QStringLiteral(" ORDER BY Accounts.AccountNo") : QStringLiteral(" ORDER BY Accounts.AccountTitle");
}

// Updates the session's row of the account, or adds it when there is none.
void writeOpeningRow(db::Connection& connection, qint64 sessionId, qint64 accountNo, double opening, double debit,
                     double credit)
{
    // The count of updated rows tells whether the account has a row: 0 leads to the insert. Both
    // statements belong to the transaction that the caller has opened.
    const int changed = connection.exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = ?, DrAmount = ?,"
                                                       " CrAmount = ? WHERE SessionID = ? AND AccountNo = ?"),
                                        {opening, debit, credit, sessionId, accountNo});
    if (changed == 0)
        connection.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount,"
                                       " CrAmount) VALUES (?, ?, ?, ?, ?)"),
                        {sessionId, accountNo, opening, debit, credit});
}

} // namespace

int seedSessionIfEmpty(db::Connection& connection, qint64 sessionId)
{
    db::Transaction transaction(connection);
    // One row of any account is enough for the session to count as seeded, so accounts that lack a
    // row in it are not filled in here. This return comes before anything is written.
    if (!connection.scalar(QStringLiteral("SELECT 1 FROM SessionBalances WHERE SessionID = ? LIMIT 1"), {sessionId})
             .isNull())
        return 0;
    const int added = insertIntoSessionBalances(connection, sessionId);
    transaction.commit();
    return added;
}

db::RecordSet openingGridRows(db::Connection& connection, std::optional<qint64> sessionId, bool orderByNumber)
{
    QVariantList params;
    const QString where = sessionCondition(sessionId, params);
    // The inner join leaves out accounts without a row. With no session given, an account comes
    // back once for each session that holds a row for it.
    return connection.query(
        QStringLiteral("SELECT Accounts.AccountNo, Accounts.AccountTitle, SessionBalances.DrAmount,"
                       " SessionBalances.CrAmount FROM Accounts INNER JOIN SessionBalances"
                       " ON SessionBalances.AccountNo = Accounts.AccountNo"
                       " WHERE Accounts.AccountNature = 'Detail'") +
            where + orderBy(orderByNumber),
        params);
}

std::optional<OpeningEntry> entryWithBothSides(const QList<OpeningEntry>& entries)
{
    for (const OpeningEntry& entry : entries) {
        // Rounded as the save rounds, so a side that would be stored as zero does not count: debit
        // 100 with credit 0.0004 passes, debit 100 with credit 0.001 is returned.
        if (ui::roundHalfEven(entry.debit, 3) != 0.0 && ui::roundHalfEven(entry.credit, 3) != 0.0)
            return entry;
    }
    return std::nullopt;
}

QString bothSidesMessage(const OpeningEntry& entry)
{
    return QStringLiteral("Account No %1 has both a Debit and a Credit Opening Balance. "
                          "Please Enter Only One of Them...")
        .arg(entry.accountNo);
}

std::optional<OpeningFigureRefusal> entryWithBadFigure(const QList<OpeningEntry>& entries)
{
    for (const OpeningEntry& entry : entries) {
        // The debit is tested before the credit, so an entry with two bad figures is reported for
        // its debit.
        for (const bool credit : {false, true}) {
            const QString caption = QStringLiteral("The %1 Opening Balance of Account No %2")
                                        .arg(credit ? QStringLiteral("Credit") : QStringLiteral("Debit"))
                                        .arg(entry.accountNo);
            if (auto refusal = common::figureRefusal(credit ? entry.credit : entry.debit, caption))
                return OpeningFigureRefusal{entry, credit, *refusal};
        }
    }
    return std::nullopt;
}

std::optional<QString> openingBalanceRefusal(double balance)
{
    return common::figureRefusal(balance, QStringLiteral("The Opening Balance"));
}

void saveOpeningEntries(db::Connection& connection, qint64 sessionId, const QList<OpeningEntry>& entries)
{
    // The figures are checked first, so the rounding inside entryWithBothSides only meets figures
    // that were accepted. Both checks cover the whole list before the first write.
    if (const auto bad = entryWithBadFigure(entries))
        throw AccountsError(bad->text);
    if (const auto both = entryWithBothSides(entries))
        throw AccountsError(bothSidesMessage(*both));
    db::Transaction transaction(connection);
    for (const OpeningEntry& entry : entries) {
        const double debit = ui::roundHalfEven(entry.debit, 3);
        // A credit of 250 becomes -250 and is stored so in both OpeningBal and CrAmount, with
        // DrAmount 0. An entry with two zero sides is written as well and clears an earlier
        // balance. When an account occurs twice in the list, the later entry overwrites the
        // earlier one.
        const double credit = ui::roundHalfEven(-entry.credit, 3);
        writeOpeningRow(connection, sessionId, entry.accountNo, debit != 0.0 ? debit : credit, debit, credit);
    }
    transaction.commit();
}

std::optional<double> openingBalanceOf(db::Connection& connection, qint64 sessionId, qint64 accountNo)
{
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
        {sessionId, accountNo});
    // No row and a null balance are kept apart: the caller gets nullopt for the first and 0 for
    // the second.
    if (rs.isEmpty())
        return std::nullopt;
    return rs.field(0).isNull() ? 0.0 : rs.field(0).toDouble();
}

void setOpeningBalance(db::Connection& connection, qint64 sessionId, qint64 accountNo, double balance)
{
    if (const auto refusal = openingBalanceRefusal(balance))
        throw AccountsError(*refusal);
    db::Transaction transaction(connection);
    // A balance of -75.5 stores OpeningBal -75.5, DrAmount 0 and CrAmount 75.5; zero falls on the
    // debit side and leaves all three at 0.
    writeOpeningRow(connection, sessionId, accountNo, balance, balance >= 0 ? balance : 0.0,
                    balance < 0 ? -balance : 0.0);
    transaction.commit();
}

db::RecordSet openingReportRows(db::Connection& connection, std::optional<qint64> sessionId, bool orderByNumber)
{
    QVariantList params;
    const QString where = sessionCondition(sessionId, params);
    // The outer joins keep a balance whose account or session record is missing; its title is then
    // null. A null OpeningBal fails the <> 0 test and is left out like a zero.
    return connection.query(
        QStringLiteral("SELECT SessionBalances.AccountNo, Accounts.AccountTitle, SessionBalances.OpeningBal,"
                       " 0 AS Debit, 0 AS Credit FROM SessionBalances"
                       " LEFT OUTER JOIN SessionInfo ON SessionInfo.SessionID = SessionBalances.SessionID"
                       " LEFT OUTER JOIN Accounts ON Accounts.AccountNo = SessionBalances.AccountNo"
                       " WHERE SessionBalances.OpeningBal <> 0") +
            where + orderBy(orderByNumber),
        params);
}

db::RecordSet detailAccountRows(db::Connection& connection)
{
    // The account number settles the order of accounts with equal titles, so the list does not
    // change between calls.
    return connection.query(QStringLiteral("SELECT Accounts.AccountNo, Accounts.AccountTitle FROM Accounts"
                                           " WHERE Accounts.Discontinue = 0 AND Accounts.AccountNature = 'Detail'"
                                           " ORDER BY ")
                            + db::textOrder(connection, QStringLiteral("Accounts.AccountTitle"))
                            + QStringLiteral(", Accounts.AccountNo"));
}

db::RecordSet currentSessionRows(db::Connection& connection)
{
    // Several sessions may carry the flag, and all of them are returned; the highest SessionID
    // counts as the newest.
    return connection.query(QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo WHERE CurrentSession = 1"
                                           " ORDER BY SessionID DESC"));
}

} // namespace orvex::accounts
