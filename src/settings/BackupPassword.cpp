/*
 * Keeps the backup password as a hash in AppConfig; an empty stored hash means that none is set.
 */
#include "BackupPassword.h"

#include "platform/appshell/PasswordHash.h"
#include "platform/db/Connection.h"

namespace orvex::settings {

namespace {

QString storedHash(db::Connection& connection)
{
    const QVariant hash =
        connection.scalar(QStringLiteral("SELECT BackupPasswordHash FROM AppConfig ORDER BY AppConfigID LIMIT 1"));
    return hash.isNull() ? QString() : hash.toString();
}

} // namespace

bool hasBackupPassword(db::Connection& connection) { return !storedHash(connection).isEmpty(); }

void setBackupPassword(db::Connection& connection, const QString& password)
{
    // NULL removes the password: storedHash reads it back as an empty string.
    const QVariant hash = password.isEmpty() ? QVariant() : QVariant(appshell::hashPassword(password));
    // There is no WHERE, so every row gets the hash, including the one storedHash reads. The
    // INSERT covers a table without rows.
    if (connection.exec(QStringLiteral("UPDATE AppConfig SET BackupPasswordHash = ?"), {hash}) == 0)
        connection.exec(QStringLiteral("INSERT INTO AppConfig (BackupPasswordHash) VALUES (?)"), {hash});
}

bool backupPasswordMatches(db::Connection& connection, const QString& password)
{
    const QString hash = storedHash(connection);
    if (hash.isEmpty())
        return password.isEmpty();
    return appshell::verifyPassword(password, hash);
}

} // namespace orvex::settings
