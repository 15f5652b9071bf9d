#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <memory>

namespace orvex::bench {

// The PostgreSQL server of scripts/pg-test-server, when one runs.
bool postgresAvailable();

// Where a benchmark database lives: an SQLite file in `folder`, or a database
// of that name on the test server. `fresh` drops what was there and migrates
// and seeds a new one.
db::ConnectionSettings benchDatabase(db::Backend backend, const QString& name, const QString& folder);
std::unique_ptr<db::Connection> openBenchDatabase(const db::ConnectionSettings& settings, bool fresh);
bool benchDatabaseExists(const db::ConnectionSettings& settings);

QString backendName(db::Backend backend);

} // namespace orvex::bench
