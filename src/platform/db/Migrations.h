#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace orvex::db {

class Connection;

// One step of a database's history: a schema file or a piece of code (seed
// data). Each step runs in its own transaction and is recorded in
// SchemaVersion; a step already recorded is never run again.
struct MigrationStep {
    int version = 0;
    QString name;
    QString sql;                                 // schema text, dialect words not yet filled
    std::function<void(Connection&)> code;       // or code, when sql is empty
};

// The schema files compiled into the program (resource folder :/schema),
// named NNNN_<what>.sql.
std::vector<MigrationStep> schemaFileSteps();

struct MigrationResult {
    int fromVersion = 0;
    int toVersion = 0;
    bool wasNew() const { return fromVersion == 0; }
};

// Applies the steps not yet recorded, in version order. A failing step is
// rolled back whole and reported as DbError naming the step; the steps before
// it stay applied. A database newer than the program is refused.
MigrationResult migrate(Connection& connection, std::vector<MigrationStep> steps);

int currentSchemaVersion(Connection& connection);

} // namespace orvex::db
