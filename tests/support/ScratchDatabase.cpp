/*
 * Hands each test its own SQLite file or PostgreSQL database and removes it when the owning object
 * is destroyed. A prepared database is copied from a template that is built on first request and
 * reused for the rest of the process, so the preparation steps run once per backend. SQLite files
 * share one temporary folder, while PostgreSQL names carry the process id because programs may
 * share a server. Databases on the server are created and dropped through a separate admin
 * connection.
 */
#include "ScratchDatabase.h"

#include "settings/DatabaseSteps.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>

namespace orvex::test {

namespace {

// Shared by both backends and incremented before use, so the first database is number 1 and no
// number repeats within the process.
std::atomic<int> scratchCounter{0};

QTemporaryDir& scratchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

db::ConnectionSettings postgresSettings(const QString& database)
{
    return db::ConnectionSettings::postgres(qEnvironmentVariable("ORVEX_TEST_PG_HOST"),
                                            qEnvironmentVariableIntValue("ORVEX_TEST_PG_PORT"), database,
                                            qEnvironmentVariable("ORVEX_TEST_PG_USER"));
}

db::ConnectionSettings postgresAdmin() { return postgresSettings(qEnvironmentVariable("ORVEX_TEST_PG_DB")); }

QString processTag() { return QString::number(QCoreApplication::applicationPid()); }

QString sqliteTemplate()
{
    static QString file;
    if (file.isEmpty()) {
        const QString path = scratchFolder().filePath(QStringLiteral("template.db"));
        {
            // The connection must close before the file is copied: QFile::copy takes only the main
            // file and would miss changes still in a -wal file.
            auto connection = db::Connection::open(db::ConnectionSettings::sqlite(path));
            settings::prepareDatabase(*connection);
        }
        file = path;
    }
    return file;
}

QString postgresTemplate()
{
    static QString name;
    if (name.isEmpty()) {
        const QString candidate = QStringLiteral("orvex_tpl_%1").arg(processTag());
        {
            auto admin = db::Connection::open(postgresAdmin());
            // Clears a database left by a failed attempt or by an earlier process that had the
            // same id.
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(candidate));
            admin->exec(QStringLiteral("CREATE DATABASE %1").arg(candidate));
        }
        {
            // This scope ends the session, as PostgreSQL refuses to copy a template while others
            // are connected to it.
            auto connection = db::Connection::open(postgresSettings(candidate));
            settings::prepareDatabase(*connection);
        }
        // Set only after preparation succeeds, so an exception leaves the name empty and the next
        // call starts again.
        name = candidate;
    }
    return name;
}

} // namespace

// Looks only at the port variable; no connection is tried.
bool postgresAvailable() { return !qEnvironmentVariableIsEmpty("ORVEX_TEST_PG_PORT"); }

QString postgresSkipReason()
{
    return QStringLiteral("PostgreSQL skipped: no test server is running (make test starts one).");
}

QString backendName(db::Backend backend)
{
    return backend == db::Backend::Sqlite ? QStringLiteral("Sqlite") : QStringLiteral("Postgres");
}

std::unique_ptr<ScratchDatabase> ScratchDatabase::empty(db::Backend backend)
{
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<ScratchDatabase> scratch(new ScratchDatabase);
    const int n = ++scratchCounter;
    if (backend == db::Backend::Sqlite) {
        scratch->m_settings = db::ConnectionSettings::sqlite(scratchFolder().filePath(QStringLiteral("t%1.db").arg(n)));
    } else {
        const QString name = QStringLiteral("orvex_t_%1_%2").arg(processTag()).arg(n);
        auto admin = db::Connection::open(postgresAdmin());
        admin->exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        scratch->m_settings = postgresSettings(name);
    }
    return scratch;
}

std::unique_ptr<ScratchDatabase> ScratchDatabase::prepared(db::Backend backend)
{
    std::unique_ptr<ScratchDatabase> scratch(new ScratchDatabase);
    const int n = ++scratchCounter;
    if (backend == db::Backend::Sqlite) {
        const QString file = scratchFolder().filePath(QStringLiteral("t%1.db").arg(n));
        // QFile::copy does not overwrite: an existing target also ends in this exception.
        if (!QFile::copy(sqliteTemplate(), file))
            throw db::DbError(QStringLiteral("Cannot copy the template database to %1").arg(file));
        scratch->m_settings = db::ConnectionSettings::sqlite(file);
    } else {
        const QString templateName = postgresTemplate();
        const QString name = QStringLiteral("orvex_t_%1_%2").arg(processTag()).arg(n);
        auto admin = db::Connection::open(postgresAdmin());
        // In process 4120 the third database is orvex_t_4120_3, copied from orvex_tpl_4120.
        admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, templateName));
        scratch->m_settings = postgresSettings(name);
    }
    return scratch;
}

ScratchDatabase::~ScratchDatabase()
{
    // An exception leaving a destructor would terminate the test program.
    try {
        if (m_settings.backend == db::Backend::Sqlite) {
            QFile::remove(m_settings.sqliteFile);
            QFile::remove(m_settings.sqliteFile + QStringLiteral("-wal"));
            QFile::remove(m_settings.sqliteFile + QStringLiteral("-shm"));
        } else {
            auto admin = db::Connection::open(postgresAdmin());
            // FORCE ends sessions still connected, which would otherwise make the drop fail.
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_settings.database));
        }
    } catch (...) {
        // A database left behind goes with the test server's folder.
    }
}

void dropTemplates()
{
    if (!postgresAvailable())
        return;
    try {
        auto admin = db::Connection::open(postgresAdmin());
        // Builds the name directly, since calling postgresTemplate() could create the template
        // just to drop it; IF EXISTS covers a run that never made one.
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS orvex_tpl_%1 WITH (FORCE)").arg(processTag()));
    } catch (...) {
    }
}

} // namespace orvex::test
