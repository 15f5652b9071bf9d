#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace orvex::shell {

// Every failure of a backup or a restore, with the text the screen shows.
class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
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
