/*
 * Turns a backend and a plain name into connection settings, then opens, recreates or looks for
 * the database they describe. benchDatabase checks the name and makes the settings; these go to
 * openBenchDatabase or benchDatabaseExists, which on PostgreSQL connect to the database named in
 * ORVEX_TEST_PG_DB for work on the server itself. The rest splits a command line and supplies the
 * raw insert of one voucher line, whose SQL and values must agree place by place.
 */
#include "BenchDatabase.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "settings/DatabaseSteps.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace orvex::bench {

namespace {

db::ConnectionSettings postgresSettings(const QString& database)
{
    return db::ConnectionSettings::postgres(qEnvironmentVariable("ORVEX_TEST_PG_HOST"),
                                            qEnvironmentVariableIntValue("ORVEX_TEST_PG_PORT"), database,
                                            qEnvironmentVariable("ORVEX_TEST_PG_USER"));
}

// Database names are made by the benchmark itself; keep them to plain words.
QString checkedName(const QString& name)
{
    // The name is pasted into DROP and CREATE DATABASE, where an identifier cannot be a bound
    // parameter. It is not quoted there, so PostgreSQL would fold capitals to lower case:
    // "orvex_bench_bulk" passes, "Bench" and "2nd" throw.
    static const QRegularExpression plain(QStringLiteral("^[a-z][a-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw db::DbError(QStringLiteral("\"%1\" is not a benchmark database name.").arg(name));
    return name;
}

} // namespace

bool postgresAvailable() { return !qEnvironmentVariableIsEmpty("ORVEX_TEST_PG_PORT"); }

QString backendName(db::Backend backend)
{
    return backend == db::Backend::Postgres ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

db::ConnectionSettings benchDatabase(db::Backend backend, const QString& name, const QString& folder)
{
    if (backend == db::Backend::Postgres)
        return postgresSettings(checkedName(name));
    return db::ConnectionSettings::sqlite(QDir(folder).filePath(checkedName(name) + QStringLiteral(".db")));
}

bool benchDatabaseExists(const db::ConnectionSettings& settings)
{
    if (settings.backend == db::Backend::Sqlite)
        return QFile::exists(settings.sqliteFile);
    // pg_database lists the databases of the whole server, so the question can be asked from
    // another database without opening one that may not exist.
    auto admin = db::Connection::open(postgresSettings(qEnvironmentVariable("ORVEX_TEST_PG_DB")));
    return admin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {settings.database})
               .toInt()
        > 0;
}

std::unique_ptr<db::Connection> openBenchDatabase(const db::ConnectionSettings& settings, bool fresh)
{
    if (fresh) {
        if (settings.backend == db::Backend::Sqlite) {
            // In WAL mode SQLite keeps recent commits in the -wal file and their index in -shm.
            // Left behind, they would belong to the old database, not the new one.
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(settings.sqliteFile + suffix);
        } else {
            // PostgreSQL will not drop the database a session is connected to, so both statements
            // run from another one. They are separate calls because neither may run inside a
            // transaction block.
            auto admin = db::Connection::open(postgresSettings(qEnvironmentVariable("ORVEX_TEST_PG_DB")));
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(checkedName(settings.database)));
            admin->exec(QStringLiteral("CREATE DATABASE %1").arg(checkedName(settings.database)));
        }
    }
    auto connection = db::Connection::open(settings);
    // A kept database also takes the schema steps added since it was made.
    settings::prepareDatabase(*connection);
    return connection;
}

BenchArgs splitBenchArgs(int argc, char** argv, QList<qint64> defaultSizes, const QString& sizesOption,
                         const QStringList& namedFlags)
{
    // rest keeps the original argv pointers, not copies, so argv must outlive the result.
    BenchArgs args{QDir::current().filePath(QStringLiteral("bench-data")), false, std::move(defaultSizes), {}, {argv[0]}};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--data-dir="))) {
            args.dataDir = arg.mid(11);
        } else if (arg == QLatin1String("--reuse")) {
            args.reuse = true;
        } else if (!sizesOption.isEmpty() && arg.startsWith(sizesOption)) {
            // A given list replaces the defaults: "--sizes=1000,50000" leaves 1000 and 50000. An
            // empty sizesOption is ruled out above because, as a prefix, it would match every
            // argument.
            args.sizes.clear();
            for (const QString& size : arg.mid(sizesOption.size()).split(QLatin1Char(',')))
                args.sizes << size.toLongLong();
        } else if (namedFlags.contains(arg)) {
            args.flags << arg;
        } else {
            args.rest.push_back(argv[i]);
        }
    }
    return args;
}

std::vector<db::Backend> benchBackends()
{
    if (postgresAvailable())
        return {db::Backend::Sqlite, db::Backend::Postgres};
    std::fprintf(stderr, "No PostgreSQL test server: SQLite only (run under scripts/pg-test-server).\n");
    return {db::Backend::Sqlite};
}

const QString& rawLineInsert()
{
    // The 25 columns meet 25 placeholders; a column added here needs its value at the same place
    // in rawLineValues.
    static const QString sql = QStringLiteral(
        "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks, ItemID, BatchNo, Qty,"
        " Bonus, Rate, STaxPercent, STaxAmount, DiscPercent, DiscAmount, NetAmount, PSize, Packs, Lose,"
        " PackRate, ExpiryDate, FQTY, FAT, VoucherDate, SessionID, VoucherKind)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return sql;
}

QVariantList rawLineValues(qint64 voucherId, const accounts::PostingLine& l, const QVariant& voucherDate,
                           qint64 sessionId, const QString& voucherNo)
{
    // The sign of the amount holds the side, while the row stores a magnitude and a mark: -250 is
    // bound as 250 and "Dr".
    const bool credit = l.amount > 0;
    // An item number of zero or less and an empty batch become nulls that still carry their type;
    // the expiry date is null on every line.
    return {voucherId, l.accountNo, std::abs(l.amount), credit ? QStringLiteral("Cr") : QStringLiteral("Dr"),
            l.remarks, l.itemId > 0 ? QVariant(l.itemId) : QVariant(QMetaType(QMetaType::LongLong)),
            l.batchNo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l.batchNo),
            l.qty, l.bonus, l.rate, l.sTaxPercent, l.sTaxAmount, l.discPercent, l.discAmount,
            l.netAmount, l.pSize, l.packs, l.lose, l.packRate,
            QVariant(QMetaType(QMetaType::QString)), l.fQty, l.fat, voucherDate, sessionId, voucherNo.left(3)};
}

} // namespace orvex::bench
