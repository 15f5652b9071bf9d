/*
 * Opens one SQLite or PostgreSQL database through Qt SQL and runs statements on it. open() builds
 * the object, opens the backend asked for and refuses a database that has tables but no
 * SchemaVersion among them. One-off calls go through run(), which makes a new query each time; the
 * Repeated calls go through runKept(), which reuses prepared statements held in m_kept. Both bind
 * values with bindable() and report failures as DbError. collect() copies rows into memory, so a
 * returned RecordSet does not depend on an open query.
 */
#include "Connection.h"

#include "ReadProgress.h"
#include "SqliteFunctions.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orvex::db {

namespace {

// Qt registers connections by name for the whole process, so each object needs its own; an atomic
// counter keeps the names distinct across threads.
QAtomicInt connectionCounter;

QString driverText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text;
}

// Qt's drivers bind a few types in ways the other database rejects; settle them here.
QVariant bindable(const QVariant& value, Backend backend)
{
    // Null goes through first; otherwise a null Bool would be stored as 0.
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate:
        if (backend == Backend::Sqlite)
            return value.toDate().toString(Qt::ISODate);
        return value;
    case QMetaType::QDateTime:
        // SQLite has no date type, so this text is what gets stored and compared. It sorts in time
        // order and drops fractions of a second: 14:07:09.250 becomes 14:07:09.
        if (backend == Backend::Sqlite)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return value;
    default:
        return value;
    }
}

} // namespace

Connection::Connection(const ConnectionSettings& settings)
    : m_settings(settings)
    , m_dialect(settings.backend)
    , m_name(QStringLiteral("orvex_%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    m_kept.clear();   // statements go before the connection they belong to
    if (m_db.isValid()) {
        if (m_db.isOpen())
            m_db.close();
        // removeDatabase() expects no handle to the connection to be left, so the member lets go
        // of it first. If no connection was registered, the removal does nothing.
        m_db = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<Connection> Connection::open(const ConnectionSettings& settings)
{
    // Owned before it is opened: if opening throws, the destructor closes and unregisters what was
    // set up so far.
    std::unique_ptr<Connection> connection(new Connection(settings));
    if (settings.backend == Backend::Sqlite)
        connection->openSqlite();
    else
        connection->openPostgres();
    return connection;
}

void Connection::openSqlite()
{
    const QString file = m_settings.sqliteFile;
    if (file.isEmpty())
        throw DbError(QStringLiteral("No database file is set."));
    const QFileInfo info(file);
    if (info.isDir())
        throw DbError(QStringLiteral("The database file \"%1\" is a folder.").arg(file));
    if (!info.exists() && !QDir().mkpath(info.absolutePath()))
        throw DbError(QStringLiteral("The folder \"%1\" cannot be created for the database.").arg(info.absolutePath()));

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(file);
    // Takes effect only if set before open(). A locked file is then waited for up to 15 seconds
    // before a statement fails.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    if (!m_db.open())
        throw DbError(QStringLiteral("The database file \"%1\" cannot be opened: %2").arg(file, driverText(m_db.lastError())));

    // Look before touching anything: a file that is not ours stays as it was.
    QSqlQuery probe(m_db);
    // SQLite reads the file only when a statement needs it, so a file of another format can open
    // without error and fail here.
    if (!probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QString why = driverText(probe.lastError());
        probe = QSqlQuery();
        m_db.close();
        throw DbError(QStringLiteral("The file \"%1\" is not an Orvex database (%2).").arg(file, why));
    }
    bool anyTable = false;
    bool ours = false;
    while (probe.next()) {
        anyTable = true;
        if (probe.value(0).toString().compare(QLatin1String("SchemaVersion"), Qt::CaseInsensitive) == 0)
            ours = true;
    }
    probe = QSqlQuery();
    if (anyTable && !ours) {
        m_db.close();
        throw DbError(QStringLiteral("The file \"%1\" is not an Orvex database.").arg(file));
    }

    addSqliteFunctions(m_db);
    // Off by default in SQLite and set per connection, so it must be repeated at each opening.
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    scalar(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // A negative size counts in KiB rather than pages: 64 MiB gives -65536.
    if (m_settings.sqliteCacheMiB > 0)
        exec(QStringLiteral("PRAGMA cache_size = %1").arg(-1024LL * m_settings.sqliteCacheMiB));
    // Where the platform cannot map the file, SQLite reads it as before.
    if (m_settings.sqliteMmapMiB > 0)
        scalar(QStringLiteral("PRAGMA mmap_size = %1").arg(1024LL * 1024 * m_settings.sqliteMmapMiB));
}

void Connection::openPostgres()
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    m_db.setHostName(m_settings.host);
    m_db.setPort(m_settings.port);
    m_db.setDatabaseName(m_settings.database);
    m_db.setUserName(m_settings.user);
    if (!m_settings.password.isEmpty())
        m_db.setPassword(m_settings.password);
    m_db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    m_db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // The result is held back until the password has been cleared, so a failed opening clears it
    // too.
    const bool opened = m_db.open();
    // The password is not kept once the connection is made.
    m_settings.password.clear();
    m_db.setPassword(QString());
    if (!opened)
        throw DbError(QStringLiteral("The PostgreSQL server %1 cannot be reached: %2")
                          .arg(m_settings.serverText(), driverText(m_db.lastError())));

    exec(QStringLiteral("SET client_min_messages = warning"));
    const qlonglong tables = scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                   "WHERE table_schema = current_schema()"))
                                 .toLongLong();
    if (tables > 0 && !tableExists(QStringLiteral("SchemaVersion"))) {
        m_db.close();
        throw DbError(QStringLiteral("The database %1 is not an Orvex database.").arg(m_settings.serverText()));
    }
}

QSqlQuery Connection::run(const QString& sql, const QVariantList& params, bool forwardOnly)
{
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("The database connection is closed."), sql);
    QSqlQuery q(m_db);
    q.setForwardOnly(forwardOnly);
    bool ok = false;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        if (!q.prepare(sql))
            throw DbError(driverText(q.lastError()), sql);
        for (const QVariant& p : params)
            q.addBindValue(bindable(p, backend()));
        ok = q.exec();
    }
    if (!ok)
        throw DbError(driverText(q.lastError()), sql);
    return q;
}

int Connection::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = run(sql, params);
    // Read before finish(), after which Qt reports -1.
    const int affected = q.numRowsAffected();
    q.finish();
    return affected;
}

RecordSet Connection::query(const QString& sql, const QVariantList& params)
{
    // PostgreSQL hands a forward-only result over row by row, and a query run
    // meanwhile on the connection (from a window answering the user while the
    // rows are told) would drop the rest of it. A read that tells its progress
    // takes the whole result from the server first and then goes through it.
    const bool wholeFirst = isPostgres() && currentReadProgress();
    QSqlQuery q = run(sql, params, !wholeFirst);
    return collect(q, sql, params);
}

// Copies all rows of an executed query into memory and finishes it, which also makes a kept
// statement ready for its next run. The record set keeps the SQL, the values and this connection
// along with the rows.
RecordSet Connection::collect(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    auto data = std::make_shared<RecordSet::Data>();
    const QSqlRecord record = q.record();
    const int columns = record.count();
    for (int c = 0; c < columns; ++c)
        data->columns << record.fieldName(c);
    // A forward-only PostgreSQL result (a kept statement's) is not told: see query().
    const ReadProgress progress = isPostgres() && q.isForwardOnly() ? ReadProgress() : currentReadProgress();
    constexpr int kRowsBetweenProgress = 4096;
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        data->rows.push_back(std::move(row));
        // Progress is told at each full 4096 rows: 10000 rows give two calls, at 4096 and 8192. A
        // false answer abandons the read and the rows so far.
        if (progress && data->rows.size() % kRowsBetweenProgress == 0 &&
            !tellReadProgress(progress, int(data->rows.size()))) {
            q.finish();
            throw ReadStopped();
        }
    }
    // next() returns false both at the end and on an error, so the error is checked before the
    // rows count as complete.
    if (q.lastError().isValid())
        throw DbError(driverText(q.lastError()), sql);
    q.finish();

    RecordSet set;
    set.m_data = std::move(data);
    set.m_connection = this;
    set.m_sql = sql;
    set.m_params = params;
    return set;
}

// Gives the first column of the first row, or an invalid QVariant when there is no row;
// toLongLong() makes 0 of that and of a NULL value alike.
QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = run(sql, params);
    QVariant result;
    if (q.next())
        result = q.value(0);
    q.finish();
    return result;
}

// The clause is appended to the text, so `insertSql` must not end in a semicolon, and `idColumn`
// is SQL, not a bound value. Only the first row's identity is returned.
qint64 Connection::insertReturningId(const QString& insertSql, const QVariantList& params, const QString& idColumn)
{
    const QString sql = insertSql + QStringLiteral(" RETURNING ") + idColumn;
    QSqlQuery q = run(sql, params);
    if (!q.next())
        throw DbError(QStringLiteral("The new row's identity was not returned."), sql);
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    return id;
}

// The result refers to an entry of m_kept, so the caller must be done with it before another kept
// statement runs: that call may clear the map. Statements are found by their exact text; different
// spacing means a second entry.
QSqlQuery& Connection::runKept(const QString& sql, const QVariantList& params)
{
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("The database connection is closed."), sql);
    auto found = m_kept.find(sql);
    if (found == m_kept.end()) {
        // Few texts are run this way (some once per list length: a document's
        // items, its posting lines); a bound keeps a mistake from growing it.
        if (m_kept.size() >= 256)
            m_kept.clear();
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw DbError(driverText(q.lastError()), sql);
        found = m_kept.insert(sql, q);
    }
    QSqlQuery& q = found.value();
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, bindable(params.at(i), backend()));
    if (!q.exec()) {
        // The text is copied out first, since erasing the entry destroys `q`. The next call then
        // prepares the statement anew.
        const QString why = driverText(q.lastError());
        m_kept.erase(found);
        throw DbError(why, sql);
    }
    return q;
}

int Connection::execRepeated(const QString& sql, const QVariantList& params)
{
    QSqlQuery& q = runKept(sql, params);
    const int affected = q.numRowsAffected();
    q.finish();
    return affected;
}

QVariant Connection::scalarRepeated(const QString& sql, const QVariantList& params)
{
    QSqlQuery& q = runKept(sql, params);
    QVariant result;
    if (q.next())
        result = q.value(0);
    q.finish();
    return result;
}

RecordSet Connection::queryRepeated(const QString& sql, const QVariantList& params)
{
    return collect(runKept(sql, params), sql, params);
}

qint64 Connection::insertReturningIdRepeated(const QString& insertSql, const QVariantList& params,
                                             const QString& idColumn)
{
    const QString sql = insertSql + QStringLiteral(" RETURNING ") + idColumn;
    QSqlQuery& q = runKept(sql, params);
    if (!q.next()) {
        q.finish();
        throw DbError(QStringLiteral("The new row's identity was not returned."), sql);
    }
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    return id;
}

void Connection::execScript(const QString& script)
{
    m_kept.clear();
    // The first failing statement throws and ends the loop. No transaction is opened here, so
    // those before it stay in effect unless the caller has one open.
    for (const QString& statement : m_dialect.statements(script))
        exec(statement);
}

// Letter case does not matter. PostgreSQL folds unquoted names to lower case, so `SchemaVersion`
// is looked up as `schemaversion`. Both branches count views as well.
bool Connection::tableExists(const QString& table)
{
    if (isPostgres()) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                     "WHERE table_schema = current_schema() AND table_name = LOWER(?)"),
                      {table})
                   .toLongLong()
            > 0;
    }
    return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view') "
                                 "AND LOWER(name) = LOWER(?)"),
                  {table})
               .toLongLong()
        > 0;
}

// statement_timeout counts milliseconds: 30 becomes 30000, while 0 or less becomes 0, which means
// no limit. On SQLite the call does nothing.
void Connection::setCommandTimeout(int seconds)
{
    if (isPostgres())
        exec(QStringLiteral("SET statement_timeout = %1").arg(qMax(0, seconds) * 1000));
}

} // namespace orvex::db
