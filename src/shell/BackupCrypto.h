#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace orvex::shell {

// The kinds of failure of a backup or a restore. The numbers are shown to the
// user ("Error# 4") and stay the same from one version to the next.
enum class BackupFailure : int {
    Other = 1,
    FileUnreadable = 2,     // the backup file is missing or cannot be read
    PasswordMissing = 3,    // the backup is protected and no password was typed
    WrongPassword = 4,
    Damaged = 5,
    NotThisDatabase = 6,    // a backup of the other kind of database, or no backup of this program
    NewerProgram = 7,       // made by a newer version of the program
    ToolUnavailable = 8,    // a PostgreSQL program is missing or cannot be started
    ToolFailed = 9,         // pg_dump or pg_restore reported a failure
    CannotWrite = 10,       // a folder or file cannot be made or written
    DatabaseCopy = 11,      // the SQLite file cannot be opened or copied
    Encryption = 12,        // the encryption library or its memory
    Upgrade = 13,           // the restored data cannot be brought up to date
};

// Every failure of a backup or a restore, with the text the screen shows.
class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString& message, BackupFailure failure = BackupFailure::Other)
        : std::runtime_error(message.toStdString()), m_message(message), m_failure(failure)
    {
    }
    QString message() const { return m_message; }
    BackupFailure failure() const { return m_failure; }
    int number() const { return int(m_failure); }

private:
    QString m_message;
    BackupFailure m_failure;
};

// Called with the share of the work done, 0 to 100.
using BackupProgress = std::function<void(int percent)>;

// Backup files protected by the backup password: the key is derived from
// the password with Argon2id and a random salt, and the file is encrypted and
// authenticated in chunks (libsodium secret stream), so a wrong password, a
// changed byte and a cut-off file are all refused.
bool isEncryptedBackup(const QString& file);

// Writes `target` as the encrypted form of `source`. Throws BackupError.
void encryptBackup(const QString& source, const QString& target, const QString& password,
                   const BackupProgress& progress = {});

// Writes `target` as the plain form of the encrypted `source`. Throws
// BackupError with wrongPasswordText() when the password does not open it.
void decryptBackup(const QString& source, const QString& target, const QString& password,
                   const BackupProgress& progress = {});

QString wrongPasswordText();

} // namespace orvex::shell
