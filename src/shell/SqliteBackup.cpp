/*
 * Copies SQLite databases and checks backup files through the sqlite3 C interface. Handle owns one
 * connection and turns open and query errors into BackupError; both copySqliteDatabase and
 * checkSqliteBackup work through it. The copy runs in steps, reporting a percentage after each one
 * that was not held up by a lock. The check goes from cheap to costly: file header, integrity,
 * then the SchemaVersion table.
 */
#include "SqliteBackup.h"

#include <QFile>

#include <sqlite3.h>

namespace orvex::shell {

namespace {

// With 4096-byte pages one step copies 1 MiB; between steps the source is free for other
// connections to write.
constexpr int kPagesPerStep = 256;
constexpr int kBusyTimeoutMs = 15000;

// One sqlite3 connection of our own, closed when it goes.
class Handle {
public:
    Handle(const QString& file, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually hands out a connection even when opening fails, and it carries the
            // message. It must be closed here, after the message is read, because the destructor
            // does not run when a constructor throws.
            const QString why = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close(m_db);
            m_db = nullptr;
            throw BackupError(QStringLiteral("The database file \"%1\" cannot be opened: %2").arg(file, why),
                              BackupFailure::DatabaseCopy);
        }
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    ~Handle() { sqlite3_close(m_db); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    sqlite3* get() const { return m_db; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

    // The first column of the first row as text; empty when there is none.
    QString scalar(const char* sql) const
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw BackupError(error(), BackupFailure::DatabaseCopy);
        QString value;
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied first. An SQL NULL gives a null pointer and leaves the value empty.
            if (const unsigned char* text = sqlite3_column_text(statement, 0))
                value = QString::fromUtf8(reinterpret_cast<const char*>(text));
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw BackupError(error(), BackupFailure::DatabaseCopy);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

void copySqliteDatabase(const QString& source, const QString& target, const BackupProgress& progress)
{
    // The source opens first, so a missing one throws before the target file is created.
    Handle from(source, SQLITE_OPEN_READONLY);
    Handle to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup)
        throw BackupError(QStringLiteral("The database cannot be copied to \"%1\": %2").arg(target, to.error()),
                          BackupFailure::DatabaseCopy);
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        // In a do-while loop, continue jumps to the condition, which lets both codes go round
        // again after the pause.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            sqlite3_sleep(50);
            continue;
        }
        const int total = sqlite3_backup_pagecount(backup);
        // Of 1000 pages, 744 remain after the first step: 256 * 100 / 1000 reports 25. The 64-bit
        // product keeps very large page counts from overflowing.
        if (progress && total > 0)
            progress(int(qint64(total - sqlite3_backup_remaining(backup)) * 100 / total));
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Needed after a failed step too: it releases the backup object, which must happen before the
    // two connections close.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw BackupError(QStringLiteral("The database cannot be copied to \"%1\": %2")
                              .arg(target, QString::fromUtf8(sqlite3_errstr(rc))),
                          BackupFailure::DatabaseCopy);
    rc = sqlite3_errcode(to.get());
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw BackupError(QStringLiteral("The database cannot be copied to \"%1\": %2").arg(target, to.error()),
                          BackupFailure::DatabaseCopy);
}

bool looksLikeSqliteFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The explicit length includes the header's closing zero byte; a shorter file compares
    // unequal.
    return in.read(16) == QByteArray("SQLite format 3\0", 16);
}

int checkSqliteBackup(const QString& file)
{
    const QString notOurs =
        QStringLiteral("The file \"%1\" is no backup of this program's database.").arg(file);
    // Tested before the queries, so that a foreign file is reported as not this database and not
    // as damaged.
    if (!looksLikeSqliteFile(file))
        throw BackupError(notOurs, BackupFailure::NotThisDatabase);
    Handle db(file, SQLITE_OPEN_READONLY);
    const auto ask = [&](const char* sql) {
        try {
            return db.scalar(sql);
        } catch (const BackupError& error) {
            throw BackupError(QStringLiteral("The backup \"%1\" is damaged: %2").arg(file, error.message()),
                              BackupFailure::Damaged);
        }
    };
    if (ask("PRAGMA quick_check") != QLatin1String("ok"))
        throw BackupError(QStringLiteral("The backup \"%1\" is damaged.").arg(file), BackupFailure::Damaged);
    if (ask("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'SchemaVersion'") != QLatin1String("1"))
        throw BackupError(notOurs, BackupFailure::NotThisDatabase);
    // An empty table gives NULL, which scalar returns as empty text and toInt turns into 0.
    return ask("SELECT MAX(Version) FROM SchemaVersion").toInt();
}

} // namespace orvex::shell
