#include "DatabaseSteps.h"

#include "NewDatabaseSeed.h"

#include <QDate>

namespace orvex::settings {

std::vector<db::MigrationStep> databaseSteps()
{
    std::vector<db::MigrationStep> steps = db::schemaFileSteps();
    db::MigrationStep seed;
    seed.version = 100;
    seed.name = QStringLiteral("seed");
    seed.code = [](db::Connection& connection) { seedNewDatabase(connection, QDate::currentDate()); };
    steps.push_back(std::move(seed));
    return steps;
}

db::MigrationResult prepareDatabase(db::Connection& connection)
{
    return db::migrate(connection, databaseSteps());
}

} // namespace orvex::settings
