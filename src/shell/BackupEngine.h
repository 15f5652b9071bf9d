#pragma once

#include "BackupCrypto.h"
#include "platform/db/ConnectionSettings.h"

#include <QDateTime>
#include <QString>

namespace orvex::shell {

// Full backups of the business database to a file, and restores from one.
// SQLite databases are copied with SQLite's online backup; PostgreSQL ones
// with pg_dump and pg_restore, started directly with their arguments as a
// list (never through a shell) and the connection given in the environment.
// A backup password, when given, encrypts the file. None of these use the
// program's own connection, so they may run on a worker thread; each throws
// BackupError with the text to show.

// The file name of a new backup: the database's name and the time, ".bak".
QString backupFileName(const db::ConnectionSettings& database, const QDateTime& when);

// Writes a full backup of the database to `file` (an existing file is replaced).
void backupDatabase(const db::ConnectionSettings& database, const QString& file, const QString& password,
                    const BackupProgress& progress = {});

struct RestoreOptions {
    QString password;          // needed when the backup is encrypted
    int newestKnownStep = 0;   // a backup from a newer program is refused
    QString safetyFolder;      // where the copy of the current database is kept until the restore succeeded
};

// Replaces the database with the backup in `file`. The backup is checked
// first (password, kind of database, intact, made by this program); then a
// safety copy of the current database is taken, the backup is restored, and
// the safety copy is removed. When the restore fails the database is put
// back as it was and the safety copy is kept; the error says where it is.
void restoreDatabase(const db::ConnectionSettings& database, const QString& file, const RestoreOptions& options,
                     const BackupProgress& progress = {});

// The folder where the safety copy of a database is kept during a restore.
QString defaultSafetyFolder(const db::ConnectionSettings& database);

} // namespace orvex::shell
