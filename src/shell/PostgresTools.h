#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QString>
#include <QStringList>

namespace orvex::shell {

// Runs pg_dump or pg_restore for the database: the program is started
// directly with the argument list (no shell), the connection goes in the
// environment (host, port, user, database; the password comes from the
// user's ~/.pgpass as for the program itself). Returns standard output;
// throws BackupError with the tool's own message when it fails.
QString runPostgresTool(const QString& tool, const db::ConnectionSettings& database, const QStringList& arguments);

// A libpq connection string naming only the database, quoted as libpq wants.
QString databaseConnectionString(const QString& database);

// True when the file begins as a pg_dump archive in custom format does.
bool looksLikePostgresDump(const QString& file);

} // namespace orvex::shell
