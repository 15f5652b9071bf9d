#pragma once

#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// The backup password setting. There is no built-in password: until one is
// set, backups are written unencrypted. The password itself is never
// stored, only a salted slow hash of it; the backup and restore screens ask
// for it and the backup is encrypted with what was typed.
bool hasBackupPassword(db::Connection& connection);

// Sets the password; an empty one removes it. Throws DbError.
void setBackupPassword(db::Connection& connection, const QString& password);

// True when the password is the one set (an empty one when none is set).
bool backupPasswordMatches(db::Connection& connection, const QString& password);

} // namespace orvex::settings
