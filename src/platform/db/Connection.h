#pragma once

#include "ConnectionSettings.h"
#include "DbError.h"
#include "Dialect.h"
#include "RecordSet.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

namespace orvex::db {

// One open database connection. Every value is bound (`?` placeholders);
// statement text comes only from program constants. Failures throw DbError.
class Connection {
public:
    // Opens the database; throws DbError with a clear message when the file or
    // server cannot be reached, or when an existing file is not an Orvex database.
    static std::unique_ptr<Connection> open(const ConnectionSettings& settings);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Backend backend() const { return m_settings.backend; }
    bool isPostgres() const { return backend() == Backend::Postgres; }
    const Dialect& dialect() const { return m_dialect; }
    const ConnectionSettings& settings() const { return m_settings; }

    // Runs a statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs a query and holds all of its rows.
    RecordSet query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs an INSERT with "RETURNING <idColumn>" appended and returns the new identity.
    qint64 insertReturningId(const QString& insertSql, const QVariantList& params, const QString& idColumn);

    // The same as exec, scalar and insertReturningId for statements run over
    // and over (posting lines, document headers, numbers): the statement is
    // prepared once on this connection and kept, so a later call only sends
    // the values (one round trip to PostgreSQL instead of three). Kept
    // statements are dropped when a script (schema change) runs.
    int execRepeated(const QString& sql, const QVariantList& params);
    QVariant scalarRepeated(const QString& sql, const QVariantList& params);
    RecordSet queryRepeated(const QString& sql, const QVariantList& params);
    qint64 insertReturningIdRepeated(const QString& insertSql, const QVariantList& params, const QString& idColumn);

    // Runs several statements separated by ';' (schema files). No parameters.
    void execScript(const QString& script);

    bool inTransaction() const { return m_transactionDepth > 0; }
    bool tableExists(const QString& table);

    // Statement time-out in seconds (0 = none). PostgreSQL only; SQLite has its busy timeout.
    void setCommandTimeout(int seconds);

    QSqlDatabase& database() { return m_db; }

private:
    friend class Transaction;
    friend class Savepoint;

    explicit Connection(const ConnectionSettings& settings);
    void openSqlite();
    void openPostgres();
    QSqlQuery run(const QString& sql, const QVariantList& params, bool forwardOnly = true);
    QSqlQuery& runKept(const QString& sql, const QVariantList& params);
    RecordSet collect(QSqlQuery& q, const QString& sql, const QVariantList& params);

    ConnectionSettings m_settings;
    Dialect m_dialect;
    QString m_name;
    QSqlDatabase m_db;
    int m_transactionDepth = 0;
    QHash<QString, QSqlQuery> m_kept;
};

} // namespace orvex::db
