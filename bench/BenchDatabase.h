#pragma once

#include "accounts/PostingLine.h"
#include "platform/db/Connection.h"

#include <QString>

#include <memory>
#include <vector>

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

// A print benchmark's own arguments taken out of the command line:
// --data-dir=DIR (default bench-data in the current folder) and --reuse
// (its data is made afresh each run anyway); the rest is left for Qt and
// Google Benchmark.
struct PrintBenchArgs {
    QString dataDir;
    std::vector<char*> rest;
};
PrintBenchArgs splitPrintBenchArgs(int argc, char** argv);

// The values of one VoucherDetails row as the raw-insert baselines bind them,
// in the column order of the posting-line writer's INSERT.
QVariantList rawLineValues(qint64 voucherId, const accounts::PostingLine& line);

} // namespace orvex::bench
