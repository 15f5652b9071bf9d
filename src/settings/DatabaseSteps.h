#pragma once

#include "platform/db/Migrations.h"

#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// Every step of the business database's history: the schema files and the
// seed of a new database, in order.
std::vector<db::MigrationStep> databaseSteps();

// Brings a database up to date: creates, migrates and seeds a new one.
db::MigrationResult prepareDatabase(db::Connection& connection);

} // namespace orvex::settings
