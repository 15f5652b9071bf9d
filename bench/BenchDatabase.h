#pragma once

#include "accounts/PostingLine.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// A benchmark's own arguments taken out of the command line: --data-dir=DIR
// (default bench-data in the current folder), --reuse, the sizes option
// (`sizesOption` followed by a comma list; `sizes` keeps its default when it
// is not given) and the named flags; the rest is left for Qt and Google
// Benchmark, program name first.
struct BenchArgs {
    QString dataDir;
    bool reuse = false;
    QList<qint64> sizes;
    QStringList flags;   // those of the named flags that were given
    std::vector<char*> rest;
};
BenchArgs splitBenchArgs(int argc, char** argv, QList<qint64> defaultSizes = {},
                         const QString& sizesOption = QStringLiteral("--sizes="), const QStringList& namedFlags = {});

// The databases to measure: SQLite, and PostgreSQL when the test server runs
// (otherwise a note says the run is SQLite only).
std::vector<db::Backend> benchBackends();

// The values of one VoucherDetails row as the raw-insert baselines bind them,
// in the column order of the posting-line writer's INSERT, with the
// document's date, session and kind (its number's first three letters) as
// each line carries them.
QVariantList rawLineValues(qint64 voucherId, const accounts::PostingLine& line, const QVariant& voucherDate,
                           qint64 sessionId, const QString& voucherNo);

// That INSERT, one line at a time.
const QString& rawLineInsert();

} // namespace orvex::bench
