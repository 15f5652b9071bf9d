/*
 * Ties transactions and savepoints to C++ scopes: constructors open them, and destructors roll
 * back what is still active. Both classes keep the connection's m_transactionDepth, which is 1 in
 * a plain transaction and one higher for each open savepoint. Savepoints must therefore end in
 * reverse order, before their transaction does.
 */
#include "Transaction.h"

#include "Connection.h"

#include <QStringList>

#include <limits>

namespace orvex::db {

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    if (m_connection.inTransaction())
        throw DbError(QStringLiteral("A transaction is already open on this connection."));
    m_connection.exec(m_connection.isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    // Set only once BEGIN has succeeded: if it throws, no destructor runs to put the depth back.
    m_connection.m_transactionDepth = 1;
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active) {
        try {
            rollback();
        } catch (...) {
            // The connection may be gone; there is nothing left to undo then.
        }
    }
}

void Transaction::lock(const QString& name)
{
    if (!m_active)
        throw DbError(QStringLiteral("No transaction is open."));
    // The lock is on a hash of the name, so two names with the same hash merely wait for each
    // other.
    if (m_connection.isPostgres())
        m_connection.scalarRepeated(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {name});
}

void lockKeys(Connection& connection, const QString& space, const QList<qint64>& keys)
{
    // Checked before the early return, so a call outside a transaction fails on SQLite too.
    if (!connection.inTransaction())
        throw DbError(QStringLiteral("No transaction is open."));
    if (!connection.isPostgres() || keys.isEmpty())
        return;
    QStringList list;
    for (const qint64 key : keys) {
        // The whole list is checked before the statement runs, so a key out of range throws with
        // none of the locks taken. Keys 7, 3, 7 go out as {7,3,7} and are locked as 3, then 7.
        if (key < std::numeric_limits<qint32>::min() || key > std::numeric_limits<qint32>::max())
            throw DbError(QStringLiteral("The lock key %1 is out of range.").arg(key));
        list << QString::number(key);
    }
    // The sorted subquery is never merged into the outer one: the locks are
    // taken row by row in its order. The two-number form keeps these locks
    // apart from those taken by name.
    connection.queryRepeated(
        QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), s.k) FROM"
                       " (SELECT DISTINCT u.k FROM unnest(CAST(? AS INTEGER[])) AS u(k) ORDER BY u.k) AS s"),
        {space, QLatin1Char('{') + list.join(QLatin1Char(',')) + QLatin1Char('}')});
}

void Transaction::commit()
{
    if (!m_active)
        throw DbError(QStringLiteral("No transaction is open."));
    try {
        m_connection.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // m_active is still true here, as it is cleared only after COMMIT succeeds; otherwise this
        // call would do nothing.
        rollback();
        throw;
    }
    m_active = false;
    m_connection.m_transactionDepth = 0;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    // Cleared before the statement runs, so if ROLLBACK throws, the destructor does not try it
    // again.
    m_active = false;
    m_connection.m_transactionDepth = 0;
    m_connection.exec(QStringLiteral("ROLLBACK"));
}

Savepoint::Savepoint(Connection& connection) : m_connection(connection)
{
    if (!m_connection.inTransaction())
        throw DbError(QStringLiteral("A savepoint needs an open transaction."));
    // The depth before the increment makes the name: the first savepoint is orvex_sp1, one nested
    // in it orvex_sp2.
    m_name = QStringLiteral("orvex_sp%1").arg(m_connection.m_transactionDepth++);
    m_connection.exec(QStringLiteral("SAVEPOINT ") + m_name);
    m_active = true;
}

Savepoint::~Savepoint()
{
    if (m_active) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Savepoint::release()
{
    if (!m_active)
        return;
    m_active = false;
    --m_connection.m_transactionDepth;
    m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    --m_connection.m_transactionDepth;
    m_connection.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    // Rolling back to a savepoint leaves it in place, so it is released as well. The order
    // matters: PostgreSQL refuses a RELEASE in a failed transaction until the rollback has revived
    // it.
    m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

} // namespace orvex::db
