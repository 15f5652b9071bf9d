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

    // The rights objects follow the menu; every menu change adds a step that
    // builds them again (which also moves the rights strings to the new
    // positions and brings the seeded login types).
    const auto rightsObjects = [&steps](int version, const char* name) {
        db::MigrationStep step;
        step.version = version;
        step.name = QString::fromLatin1(name);
        step.code = [](db::Connection& connection) { rebuildRightsObjects(connection); };
        steps.push_back(std::move(step));
    };
    rightsObjects(150, "rights objects");
    rightsObjects(160, "rights objects builder in the menu; login types by desk");
    return steps;
}

db::MigrationResult prepareDatabase(db::Connection& connection)
{
    return db::migrate(connection, databaseSteps());
}

} // namespace orvex::settings
