#pragma once

#include "platform/db/ConnectionSettings.h"

namespace orvex::appshell {

// Where the business database is, kept per user (group "Connection"). The
// default is the SQLite file orvex.db in the user's data folder. A PostgreSQL
// password is never kept: it comes from ~/.pgpass or is typed at start.
db::ConnectionSettings loadConnectionSettings();
void saveConnectionSettings(const db::ConnectionSettings& settings);

QString defaultDatabaseFile();

} // namespace orvex::appshell
