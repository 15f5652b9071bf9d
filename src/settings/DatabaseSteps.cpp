#include "DatabaseSteps.h"

#include "NewDatabaseSeed.h"
#include "RightsObjects.h"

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

    // The rights objects follow the menu; a later menu change adds a step
    // that builds them again.
    db::MigrationStep rights;
    rights.version = 150;
    rights.name = QStringLiteral("rights objects");
    rights.code = [](db::Connection& connection) { rebuildRightsObjects(connection); };
    steps.push_back(std::move(rights));
    return steps;
}

db::MigrationResult prepareDatabase(db::Connection& connection)
{
    return db::migrate(connection, databaseSteps());
}

} // namespace orvex::settings
