/*
 * Takes full copies of a database and puts them back, by file copy for SQLite and through the
 * PostgreSQL tools otherwise. A backup is first dumped in plain form into a temporary work folder,
 * then moved or encrypted to its target. A restore goes the other way: it gets a plain file,
 * checks it, takes a safety copy and only then writes to the database. Failures detected here are
 * thrown as BackupError, and the work folder goes away with its owner however the call ends.
 */
#include "BackupEngine.h"

#include "PostgresTools.h"
#include "SqliteBackup.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace orvex::shell {

namespace {

bool isSqlite(const db::ConnectionSettings& database) { return database.backend == db::Backend::Sqlite; }

QString databaseName(const db::ConnectionSettings& database)
{
    // completeBaseName cuts off only the last suffix: "shop.main.db" gives "shop.main".
    return isSqlite(database) ? QFileInfo(database.sqliteFile).completeBaseName() : database.database;
}

// A private folder for plain copies: beside the SQLite file (so they have the
// database's own protection), or the user's temporary folder (mode 0700).
std::unique_ptr<QTemporaryDir> workFolder(const db::ConnectionSettings& database)
{
    // QTemporaryDir fills the XXXXXX with random characters and deletes the folder with its
    // contents when it is destroyed. The caller must therefore hold the returned pointer for as
    // long as it uses a file inside.
    auto folder = isSqlite(database)
        ? std::make_unique<QTemporaryDir>(QFileInfo(database.sqliteFile).absoluteDir().filePath(QStringLiteral(".orvex-XXXXXX")))
        : std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw BackupError(QStringLiteral("A working folder for the backup cannot be made: %1").arg(folder->errorString()),
                          BackupFailure::CannotWrite);
    return folder;
}

// Runs one stage of the work and reports its progress as a share of the whole.
BackupProgress stage(const BackupProgress& progress, int from, int to)
{
    // An empty callback stays empty, so that the receivers' own test for one still works. Wrapped
    // in the lambda it would look set, and calling it would throw.
    if (!progress)
        return {};
    // With the stage 20 to 50, a report of 50 becomes 20 + 30 * 50 / 100 = 35. The clamp keeps a
    // report outside 0 to 100 from leaving the stage.
    return [progress, from, to](int percent) { progress(from + (to - from) * std::clamp(percent, 0, 100) / 100); };
}

void dumpDatabase(const db::ConnectionSettings& database, const QString& file, const BackupProgress& progress)
{
    if (isSqlite(database)) {
        copySqliteDatabase(database.sqliteFile, file, progress);
    } else {
        // The custom format is an archive that pg_restore can list and restore; it does not read
        // plain SQL dumps. --no-password makes the tool fail instead of waiting for a password
        // that nobody can type.
        runPostgresTool(QStringLiteral("pg_dump"), database,
                        {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                         QStringLiteral("--file=") + QFileInfo(file).absoluteFilePath()});
        if (progress)
            progress(100);
    }
}

void moveInto(const QString& from, const QString& to)
{
    // QFile's rename and copy both refuse to overwrite, so an existing target has to go first. The
    // copy followed by a remove covers a rename that fails, as it may when the work folder is on
    // another volume.
    QFile::remove(to);
    if (!QFile::rename(from, to) && !(QFile::copy(from, to) && QFile::remove(from)))
        throw BackupError(QStringLiteral("The backup file \"%1\" cannot be written.").arg(to), BackupFailure::CannotWrite);
}

// The plain backup to restore: the file itself, or its decrypted copy.
QString plainBackup(const QString& file, const QString& password, const QTemporaryDir& work,
                    const BackupProgress& progress)
{
    if (!QFileInfo::exists(file))
        throw BackupError(QStringLiteral("The backup file \"%1\" does not exist.").arg(file), BackupFailure::FileUnreadable);
    // An unprotected backup is used in place, whatever password was given. The returned path may
    // thus be the user's own file, which callers must only read.
    if (!isEncryptedBackup(file))
        return file;
    if (password.isEmpty())
        throw BackupError(QStringLiteral("This backup is protected by a password. Type the backup password."),
                          BackupFailure::PasswordMissing);
    const QString plain = work.filePath(QStringLiteral("backup.plain"));
    decryptBackup(file, plain, password, progress);
    return plain;
}

QString newerProgramText(const QString& file)
{
    return QStringLiteral("\"%1\" was made by a newer version of Orvex; this program cannot use it.").arg(file);
}

// The highest schema step recorded in a PostgreSQL dump, read from its copy
// of the version table without touching the database.
int newestStepInPostgresDump(const db::ConnectionSettings& database, const QString& plain)
{
    // With no --dbname, pg_restore writes SQL instead of connecting, and --file=- sends it to
    // standard output, where it is captured as text.
    const QString rows = runPostgresTool(QStringLiteral("pg_restore"), database,
                                         {QStringLiteral("--data-only"), QStringLiteral("--table=schemaversion"),
                                          QStringLiteral("--file=-"), QFileInfo(plain).absoluteFilePath()});
    // The rows stand between a COPY line and a line holding only "\."; the first tab-separated
    // field is read as the step. Rows starting with 9, 12 and 11 give 12, whatever their order,
    // and a dump without rows gives 0.
    int newest = 0;
    bool inCopy = false;
    for (const QString& line : rows.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("COPY "), Qt::CaseInsensitive)) {
            inCopy = true;
            continue;
        }
        if (!inCopy)
            continue;
        if (line == QLatin1String("\\."))
            break;
        bool ok = false;
        const int step = line.section(QLatin1Char('\t'), 0, 0).toInt(&ok);
        if (ok)
            newest = std::max(newest, step);
    }
    return newest;
}

// Looks into `plain` but names `file` in its messages, as the former may be a temporary decrypted
// copy the user has never seen. It runs before anything is written to the database, so a refusal
// here changes nothing.
void checkKind(const db::ConnectionSettings& database, const QString& plain, const QString& file, int newestKnownStep)
{
    if (isSqlite(database)) {
        if (looksLikePostgresDump(plain))
            throw BackupError(QStringLiteral("\"%1\" is a backup of a PostgreSQL database; this database is an SQLite "
                                             "file.").arg(file),
                              BackupFailure::NotThisDatabase);
        const int step = checkSqliteBackup(plain);
        // A limit of 0, the default in RestoreOptions, turns this check off. With a limit of 12, a
        // backup at step 12 is accepted and one at 13 refused.
        if (newestKnownStep > 0 && step > newestKnownStep)
            throw BackupError(newerProgramText(file), BackupFailure::NewerProgram);
        return;
    }
    if (looksLikeSqliteFile(plain))
        throw BackupError(
            QStringLiteral("\"%1\" is a backup of an SQLite database; this database is on PostgreSQL.").arg(file),
            BackupFailure::NotThisDatabase);
    if (!looksLikePostgresDump(plain))
        throw BackupError(QStringLiteral("The file \"%1\" is no backup of this program's database.").arg(file),
                          BackupFailure::NotThisDatabase);
    // Being a PostgreSQL archive does not tell whose database was dumped, so the archive's table
    // of contents is searched for the version table.
    const QString contents = runPostgresTool(QStringLiteral("pg_restore"), database,
                                             {QStringLiteral("--list"), QFileInfo(plain).absoluteFilePath()});
    if (!contents.contains(QLatin1String("TABLE public schemaversion"), Qt::CaseInsensitive))
        throw BackupError(QStringLiteral("The file \"%1\" is no backup of this program's database.").arg(file),
                          BackupFailure::NotThisDatabase);
    if (newestKnownStep > 0 && newestStepInPostgresDump(database, plain) > newestKnownStep)
        throw BackupError(newerProgramText(file), BackupFailure::NewerProgram);
}

// For PostgreSQL, --clean drops the objects in the dump before they are made again, and
// --if-exists keeps a missing one from being an error that would end the restore. --no-owner and
// --no-privileges leave out ownership and grants, so the roles of the source server need not exist
// here.
void restoreInto(const db::ConnectionSettings& database, const QString& plain, const BackupProgress& progress)
{
    if (isSqlite(database)) {
        copySqliteDatabase(plain, database.sqliteFile, progress);
        return;
    }
    // One transaction: a failure leaves the database as it was.
    runPostgresTool(QStringLiteral("pg_restore"), database,
                    {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                     QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                     QStringLiteral("--no-password"),
                     QStringLiteral("--dbname=") + databaseConnectionString(database.database),
                     QFileInfo(plain).absoluteFilePath()});
    if (progress)
        progress(100);
}

} // namespace

QString backupFileName(const db::ConnectionSettings& database, const QDateTime& when)
{
    QString name = databaseName(database);
    // Only letters, digits, '-' and '_' from the database's name reach the file name.
    for (QChar& c : name) {
        // Letters of every alphabet pass this test, not just A to Z. Spaces, dots and path
        // separators are replaced: "shop 1.main" becomes "shop_1_main".
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    if (name.isEmpty())
        name = QStringLiteral("orvex");
    return QStringLiteral("%1-%2.bak").arg(name, when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString defaultSafetyFolder(const db::ConnectionSettings& database)
{
    if (isSqlite(database))
        return QFileInfo(database.sqliteFile).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void backupDatabase(const db::ConnectionSettings& database, const QString& file, const QString& password,
                    const BackupProgress& progress)
{
    const QFileInfo target(file);
    if (!QDir().mkpath(target.absolutePath()))
        throw BackupError(QStringLiteral("The backup folder \"%1\" cannot be made.").arg(target.absolutePath()),
                          BackupFailure::CannotWrite);
    // The dump goes to the work folder first, so a dump that fails leaves an earlier backup at the
    // target untouched.
    const auto work = workFolder(database);
    const QString plain = work->filePath(QStringLiteral("backup.plain"));
    if (password.isEmpty()) {
        dumpDatabase(database, plain, progress);
        moveInto(plain, target.absoluteFilePath());
        return;
    }
    // The dump counts for 70 percent and the encryption for the rest. The encrypted file is
    // written straight to the target, so the plain copy never leaves the work folder.
    dumpDatabase(database, plain, stage(progress, 0, 70));
    encryptBackup(plain, target.absoluteFilePath(), password, stage(progress, 70, 100));
}

void restoreDatabase(const db::ConnectionSettings& database, const QString& file, const RestoreOptions& options,
                     const BackupProgress& progress)
{
    // Must live until the end of the function, since `plain` may lie inside it.
    const auto work = workFolder(database);
    const QString plain = plainBackup(file, options.password, *work, stage(progress, 0, 20));
    checkKind(database, plain, file, options.newestKnownStep);

    const QString folder = options.safetyFolder.isEmpty() ? defaultSafetyFolder(database) : options.safetyFolder;
    if (!QDir().mkpath(folder))
        throw BackupError(QStringLiteral("The folder \"%1\" for the safety copy cannot be made.").arg(folder),
                          BackupFailure::CannotWrite);
    const QString safety = QDir(folder).filePath(
        QStringLiteral("before-restore-") + backupFileName(database, QDateTime::currentDateTime()));
    // Stands outside the try block: if the safety copy fails, the restore ends here with the
    // database not yet written to. The copy is in plain form, which lets the SQLite branch below
    // copy straight from it.
    dumpDatabase(database, safety, stage(progress, 20, 50));

    try {
        restoreInto(database, plain, stage(progress, 50, 100));
    } catch (const BackupError& error) {
        QString state = QStringLiteral("The database was left as it was.");
        // Only SQLite needs putting back, as its file may be partly overwritten; on PostgreSQL the
        // single transaction has already undone the changes.
        if (isSqlite(database)) {
            try {
                copySqliteDatabase(safety, database.sqliteFile);
            } catch (const BackupError&) {
                state = QStringLiteral("The database could not be put back by itself: restore the safety copy.");
            }
        }
        // The three texts are filled in by one arg call, so a "%2" inside the error message is not
        // taken for a placeholder. The failure number stays that of the restore, even when putting
        // the database back failed too.
        throw BackupError(QStringLiteral("The restore failed: %1\n\n%2 A copy of the database as it was before is "
                                         "kept in \"%3\".")
                              .arg(error.message(), state, safety),
                          error.failure());
    }
    // Reached only after a successful restore. The result is ignored, so a copy that cannot be
    // deleted does not turn success into failure.
    QFile::remove(safety);
}

} // namespace orvex::shell
