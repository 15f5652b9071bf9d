/*
 * Reads and writes the choice of database in the user's settings, with an environment variable
 * that overrides the stored choice when loading. Both directions use the same key names, so a key
 * renamed in one must be renamed in the other. Qt derives the settings store and the data folder
 * from the application's names, so those must be set first.
 */
#include "StoredConnection.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace orvex::appshell {

QString defaultDatabaseFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("orvex.db"));
}

db::ConnectionSettings loadConnectionSettings()
{
    // ORVEX_DATABASE names an SQLite file for this run (tests, demonstrations).
    if (!qEnvironmentVariableIsEmpty("ORVEX_DATABASE"))
        return db::ConnectionSettings::sqlite(qEnvironmentVariable("ORVEX_DATABASE"));

    QSettings store;
    store.beginGroup(QStringLiteral("Connection"));
    // Any other value, or none, means SQLite, which is what a first start finds.
    if (store.value(QStringLiteral("Backend")).toString() == u"PostgreSQL") {
        return db::ConnectionSettings::postgres(store.value(QStringLiteral("Host"), QStringLiteral("localhost")).toString(),
                                                store.value(QStringLiteral("Port"), 5432).toInt(),
                                                store.value(QStringLiteral("Database")).toString(),
                                                store.value(QStringLiteral("User")).toString());
    }
    // A stored but empty file name also falls back to the default.
    const QString file = store.value(QStringLiteral("File")).toString();
    return db::ConnectionSettings::sqlite(file.isEmpty() ? defaultDatabaseFile() : file);
}

void saveConnectionSettings(const db::ConnectionSettings& settings)
{
    QSettings store;
    store.beginGroup(QStringLiteral("Connection"));
    // Empties the group first, so a switch from PostgreSQL to SQLite leaves no old host or user
    // behind.
    store.remove(QString());
    if (settings.backend == db::Backend::Postgres) {
        store.setValue(QStringLiteral("Backend"), QStringLiteral("PostgreSQL"));
        store.setValue(QStringLiteral("Host"), settings.host);
        store.setValue(QStringLiteral("Port"), settings.port);
        store.setValue(QStringLiteral("Database"), settings.database);
        store.setValue(QStringLiteral("User"), settings.user);
    } else {
        store.setValue(QStringLiteral("Backend"), QStringLiteral("SQLite"));
        store.setValue(QStringLiteral("File"), settings.sqliteFile);
    }
}

} // namespace orvex::appshell
