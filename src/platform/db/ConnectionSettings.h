#pragma once

#include <QString>

namespace orvex::db {

enum class Backend { Sqlite, Postgres };

// Where the business database lives. The PostgreSQL password is never kept
// here beyond the open call: it comes from ~/.pgpass or is asked for.
struct ConnectionSettings {
    Backend backend = Backend::Sqlite;
    QString sqliteFile;       // Sqlite: the database file
    QString host;             // Postgres
    int port = 5432;
    QString database;
    QString user;
    QString password;         // optional; empty lets libpq use ~/.pgpass
    // SQLite memory: a page cache sized for a shop's books. At a million
    // posting lines SQLite's own 2 MB cache makes one item's stock nearly
    // twice as slow (bench_posting prints both). A memory map of the file
    // measured slower still with the cache in place (--memory-sweep), so none
    // is set. 0 keeps SQLite's default.
    int sqliteCacheMiB = 64;
    int sqliteMmapMiB = 0;

    static ConnectionSettings sqlite(const QString& file)
    {
        ConnectionSettings s;
        s.backend = Backend::Sqlite;
        s.sqliteFile = file;
        return s;
    }

    static ConnectionSettings postgres(const QString& host, int port, const QString& database,
                                       const QString& user, const QString& password = {})
    {
        ConnectionSettings s;
        s.backend = Backend::Postgres;
        s.host = host;
        s.port = port;
        s.database = database;
        s.user = user;
        s.password = password;
        return s;
    }

    // The text shown after "Server :" in the main window's caption.
    QString serverText() const
    {
        return backend == Backend::Sqlite ? sqliteFile
                                          : QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(database);
    }
};

} // namespace orvex::db
