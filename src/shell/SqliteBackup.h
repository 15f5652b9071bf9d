#pragma once

#include "BackupCrypto.h"

#include <QString>

namespace orvex::shell {

// Copies an SQLite database file with SQLite's online backup, a few pages
// at a time: the copy is consistent even while the program goes on using the
// source, and the target's own connections see the new content at once.
// Throws BackupError.
void copySqliteDatabase(const QString& source, const QString& target, const BackupProgress& progress = {});

// Opens a file as a database of this program and checks it (intact, with
// its table of schema steps); returns its newest schema step. Throws
// BackupError saying what is wrong.
int checkSqliteBackup(const QString& file);

// True when the file begins as an SQLite database does.
bool looksLikeSqliteFile(const QString& file);

} // namespace orvex::shell
