#pragma once

#include <QList>
#include <QString>

namespace orvex::db {

class Connection;

// One database transaction, rolled back unless commit() was called.
// On SQLite it begins with BEGIN IMMEDIATE, so the write lock is taken at
// once and two writers queue instead of failing mid-way.
// No message box, event loop or user wait may run while one is open.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Serialises writers that share a name (a document prefix) until this
    // transaction ends: a transaction-scoped advisory lock on PostgreSQL;
    // on SQLite BEGIN IMMEDIATE already holds the only write lock.
    void lock(const QString& name);

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    Connection& m_connection;
    bool m_active = false;
};

// Inside an open transaction: serialises the writers that lock any of the
// same keys of `space` (item ids, ...) until their transactions end. The keys
// are locked in ascending order, in one statement, so writers that lock
// several never wait on one another in a circle. On PostgreSQL these are
// transaction-scoped advisory locks (keys must fit in 32 bits); on SQLite
// BEGIN IMMEDIATE already holds the only write lock.
void lockKeys(Connection& connection, const QString& space, const QList<qint64>& keys);

// A savepoint inside an open transaction: a failed statement rolled back to it
// leaves the rest of the transaction usable (PostgreSQL aborts it otherwise).
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();

    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();
    void rollback();

private:
    Connection& m_connection;
    QString m_name;
    bool m_active = false;
};

} // namespace orvex::db
