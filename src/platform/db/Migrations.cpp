/*
 * Brings a database's schema up to the steps it is given and records each one in the SchemaVersion
 * table. schemaFileSteps turns the schema resources into steps; migrate sorts them, refuses
 * duplicates and databases that are ahead, then runs what is not yet recorded. The recorded
 * versions are read from the database again whenever they are needed, so that table is the only
 * state kept between runs.
 */
#include "Migrations.h"

#include "Connection.h"
#include "Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace orvex::db {

namespace {

// Used for the existence checks only; the SQL texts below spell the table name themselves and must
// change along with it.
const QString kVersionTable = QStringLiteral("SchemaVersion");

void createVersionTable(Connection& connection)
{
    connection.execScript(QStringLiteral("CREATE TABLE SchemaVersion ("
                                         " Version INTEGER NOT NULL PRIMARY KEY,"
                                         " Name VARCHAR(200) NOT NULL,"
                                         " AppliedAt {{DATETIME}} NOT NULL)"));
}

std::set<int> appliedVersions(Connection& connection)
{
    std::set<int> versions;
    // A new database has no such table yet, and the SELECT would fail on it; it counts as having
    // no versions.
    if (!connection.tableExists(kVersionTable))
        return versions;
    const RecordSet rows = connection.query(QStringLiteral("SELECT Version FROM SchemaVersion"));
    for (int r = 0; r < rows.recordCount(); ++r)
        versions.insert(rows.value(r, 0).toInt());
    return versions;
}

} // namespace

std::vector<MigrationStep> schemaFileSteps()
{
    // "0003_add_items.sql" gives version 3 and name "add_items".
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)_(.+)\\.sql$"));
    std::vector<MigrationStep> steps;
    const QDir dir(QStringLiteral(":/schema"));
    for (const QString& fileName : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = pattern.match(fileName);
        // A misnamed file stops the whole load, because skipping it would silently leave out a
        // schema change.
        if (!match.hasMatch())
            throw DbError(QStringLiteral("The schema file \"%1\" is not named NNNN_<what>.sql.").arg(fileName));
        QFile file(dir.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("The schema file \"%1\" cannot be read.").arg(fileName));
        MigrationStep step;
        step.version = match.captured(1).toInt();
        step.name = match.captured(2);
        step.sql = QString::fromUtf8(file.readAll());
        steps.push_back(std::move(step));
    }
    return steps;
}

int currentSchemaVersion(Connection& connection)
{
    const std::set<int> versions = appliedVersions(connection);
    // The set is ordered, so its last element is the highest version; 0 means nothing is recorded.
    return versions.empty() ? 0 : *versions.rbegin();
}

MigrationResult migrate(Connection& connection, std::vector<MigrationStep> steps)
{
    std::sort(steps.begin(), steps.end(),
              [](const MigrationStep& a, const MigrationStep& b) { return a.version < b.version; });
    // After the sort equal numbers stand side by side, so comparing neighbours finds every
    // duplicate before anything is run.
    for (size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].version == steps[i - 1].version)
            throw DbError(QStringLiteral("Two database steps share the number %1 (%2, %3).")
                              .arg(steps[i].version)
                              .arg(steps[i - 1].name, steps[i].name));
    }

    const std::set<int> applied = appliedVersions(connection);
    MigrationResult result;
    result.fromVersion = applied.empty() ? 0 : *applied.rbegin();
    const int newest = steps.empty() ? 0 : steps.back().version;
    // With step 12 recorded and steps known up to 10 this throws before any change is made.
    if (result.fromVersion > newest)
        throw DbError(QStringLiteral("This database was made by a newer version of Orvex (step %1; this program knows up to %2). "
                                     "Nothing was changed.")
                          .arg(result.fromVersion)
                          .arg(newest));

    for (const MigrationStep& step : steps) {
        // Each version is looked up by itself instead of being compared with the highest: with 1
        // and 3 recorded, a step 2 still runs.
        if (applied.count(step.version))
            continue;
        try {
            Transaction transaction(connection);
            // Created inside the first step's transaction, so a failure there does not leave an
            // empty version table behind.
            if (!connection.tableExists(kVersionTable))
                createVersionTable(connection);
            if (step.code)
                step.code(connection);
            else
                connection.execScript(step.sql);
            // Written in the same transaction as the step's own changes, so a step and its record
            // are kept or undone together.
            connection.exec(QStringLiteral("INSERT INTO SchemaVersion (Version, Name, AppliedAt) VALUES (?, ?, ?)"),
                            {step.version, step.name, QDateTime::currentDateTime()});
            transaction.commit();
        } catch (const std::exception& error) {
            // The transaction object has gone out of scope by now, so the rollback comes before
            // this error is thrown.
            throw DbError(QStringLiteral("The database could not be brought up to date: step %1 (%2) failed and was undone: %3")
                              .arg(step.version)
                              .arg(step.name, QString::fromStdString(error.what())));
        }
    }
    const std::set<int> after = appliedVersions(connection);
    result.toVersion = after.empty() ? 0 : *after.rbegin();
    return result;
}

} // namespace orvex::db
