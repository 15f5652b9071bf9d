/*
 * Runs PostgreSQL client programs as child processes and waits for them to end. runPostgresTool
 * puts the connection in the child's environment, has findTool locate the program and reports
 * trouble as a BackupError: ToolUnavailable when the program is not found or does not start,
 * ToolFailed when it crashes or exits with a code other than zero. The other two functions stand
 * apart from that path: one quotes a database name for libpq, the other looks at a file's first
 * bytes.
 */
#include "PostgresTools.h"

#include "BackupCrypto.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace orvex::shell {

namespace {

// The newest installed client first: it can read the dumps of every older server.
QString findTool(const QString& tool)
{
    QStringList folders;
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QList<int> numbers;
    for (const QString& v : versions) {
        // Folder names are compared as numbers, since as text "9" would sort above "16". A name
        // that is no whole number, such as "9.6", is skipped.
        bool ok = false;
        const int n = v.toInt(&ok);
        if (ok)
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());
    for (int n : numbers)
        folders << QStringLiteral("/usr/lib/postgresql/%1/bin").arg(n);
    QString program = QStandardPaths::findExecutable(tool, folders);
    // A search with a folder list looks in those folders only, so PATH needs this second search.
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        throw BackupError(QStringLiteral("The PostgreSQL program %1 is not installed on this computer.").arg(tool),
                          BackupFailure::ToolUnavailable);
    return program;
}

// Statements of a restore wait at most this long for a table that another
// workstation holds, then fail instead of hanging.
constexpr int kLockTimeoutMs = 30000;

} // namespace

QString databaseConnectionString(const QString& database)
{
    QString quoted = database;
    // Backslashes are doubled first; done second, this would also double the ones put before
    // quotes. The name o'b\c becomes dbname='o\'b\\c'.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QStringLiteral("dbname='%1'").arg(quoted);
}

bool looksLikePostgresDump(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) && in.read(5) == QByteArray("PGDMP");
}

QString runPostgresTool(const QString& tool, const db::ConnectionSettings& database, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGHOST"), database.host);
    environment.insert(QStringLiteral("PGPORT"), QString::number(database.port));
    environment.insert(QStringLiteral("PGUSER"), database.user);
    environment.insert(QStringLiteral("PGDATABASE"), database.database);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    environment.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c lock_timeout=%1").arg(kLockTimeoutMs));
    // libpq prefers PGPASSWORD to ~/.pgpass, so an inherited value would win over the user's file.
    environment.remove(QStringLiteral("PGPASSWORD"));
    process.setProcessEnvironment(environment);
    process.setProgram(findTool(tool));
    process.setArguments(arguments);
    process.start();
    if (!process.waitForStarted(30000))
        throw BackupError(QStringLiteral("%1 cannot be started: %2").arg(tool, process.errorString()),
                          BackupFailure::ToolUnavailable);
    process.closeWriteChannel();
    // No time limit, as a large database may take long; the calling thread is blocked until the
    // program ends.
    process.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw BackupError(QStringLiteral("%1 failed: %2")
                              .arg(tool, errors.isEmpty() ? process.errorString() : errors.right(2000)),
                          BackupFailure::ToolFailed);
    }
    return output;
}

} // namespace orvex::shell
