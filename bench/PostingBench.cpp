// Saving documents and reading balances on business databases of 100,000 and
// 1,000,000 posting lines, on SQLite and (under scripts/pg-test-server) on
// PostgreSQL. Prints Google Benchmark's table, then a summary against the
// goals: a save within 2x of raw prepared inserts of the same rows, and each
// balance under 5 ms, served by an index.
//
//   bench_posting [--sizes=100000,1000000] [--data-dir=DIR] [--reuse] [benchmark flags]
#include "BenchDatabase.h"
#include "DataGenerator.h"

#include "accounts/Balances.h"
#include "accounts/DocumentSave.h"
#include "accounts/PostingQueries.h"
#include "catalogue/ItemQueries.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <map>

using namespace orvex;

namespace {

struct Target {
    db::Backend backend;
    qint64 size;
    db::ConnectionSettings settings;
    std::unique_ptr<db::Connection> connection;
    bench::BusinessData data;
    qint64 party = 0;           // whose balance is read
    qint64 buyer = 0;           // whom the saved invoices are written for
    qint64 item = 0;
    QDate midYear;
    QString label;
};

std::vector<std::unique_ptr<Target>> targets;

QString grouped(qint64 n) { return QLocale(QLocale::English).toString(n); }

// A 10-line sale invoice to a customer, as the sale screen posts it: ten item
// lines to the sale account and the party's debit.
accounts::NewDocument tenLineInvoice(const Target& t)
{
    accounts::NewDocument doc;
    doc.prefix = QStringLiteral("SI");
    doc.numbering = accounts::NumberingScope{t.data.currentSession, 0, t.midYear};
    doc.header.voucherDate = t.midYear;
    doc.header.sessionId = t.data.currentSession;
    doc.header.remarks = QStringLiteral("SI.No. ");
    double total = 0;
    for (int i = 0; i < 10; ++i) {
        accounts::PostingLine line;
        line.accountNo = t.data.saleAccount;
        line.itemId = t.data.items.at((i * 37) % t.data.items.size());
        line.qty = 3 + i;
        line.rate = 12.5;
        line.netAmount = line.qty * line.rate;
        line.amount = line.netAmount;
        line.batchNo = QStringLiteral(".");
        total += line.netAmount;
        doc.lines.push_back(line);
    }
    accounts::PostingLine party;
    party.accountNo = t.buyer;
    party.amount = -total;
    doc.lines.push_back(party);
    doc.header.columns = {{QStringLiteral("BankAccountID"), t.buyer}, {QStringLiteral("NetAmount"), total}};
    return doc;
}

void saveInvoice(benchmark::State& state, Target* t)
{
    const accounts::NewDocument doc = tenLineInvoice(*t);
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::saveNewDocument(*t->connection, doc).voucherId);
    state.SetItemsProcessed(state.iterations());
}

void check(QSqlQuery& q, bool ok)
{
    if (!ok)
        throw db::DbError(q.lastError().text(), q.lastQuery());
}

// The same header and lines with statements prepared once, one transaction
// per document, no number taken: the floor the core is measured against.
void rawInsert(benchmark::State& state, Target* t)
{
    const accounts::NewDocument doc = tenLineInvoice(*t);
    QSqlDatabase& sql = t->connection->database();
    const bool pg = t->connection->isPostgres();
    QSqlQuery begin(sql), commit(sql), header(sql), line(sql);
    check(header, header.prepare(QStringLiteral(
                      "INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks, BankAccountID, NetAmount)"
                      " VALUES (?, ?, ?, ?, ?, ?) RETURNING VoucherID")));
    check(line, line.prepare(QStringLiteral(
                    "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks, ItemID, BatchNo, Qty,"
                    " Bonus, Rate, STaxPercent, STaxAmount, DiscPercent, DiscAmount, NetAmount, PSize, Packs, Lose,"
                    " PackRate, ExpiryDate, FQTY, FAT)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
    const QVariant date = pg ? QVariant(doc.header.voucherDate) : QVariant(doc.header.voucherDate.toString(Qt::ISODate));
    qint64 number = 0;
    for (auto _ : state) {
        check(begin, begin.exec(pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")));
        header.bindValue(0, date);
        header.bindValue(1, QStringLiteral("XX-%1").arg(++number));
        header.bindValue(2, doc.header.sessionId);
        header.bindValue(3, doc.header.remarks);
        header.bindValue(4, t->buyer);
        header.bindValue(5, doc.header.columns.back().second);
        check(header, header.exec() && header.next());
        const qint64 id = header.value(0).toLongLong();
        header.finish();
        for (const accounts::PostingLine& l : doc.lines) {
            const bool credit = l.amount > 0;
            const QVariantList values{id, l.accountNo, std::abs(l.amount), credit ? QStringLiteral("Cr") : QStringLiteral("Dr"),
                                      l.remarks, l.itemId > 0 ? QVariant(l.itemId) : QVariant(QMetaType(QMetaType::LongLong)),
                                      l.batchNo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l.batchNo),
                                      l.qty, l.bonus, l.rate, l.sTaxPercent, l.sTaxAmount, l.discPercent, l.discAmount,
                                      l.netAmount, l.pSize, l.packs, l.lose, l.packRate,
                                      QVariant(QMetaType(QMetaType::QString)), l.fQty, l.fat};
            for (int i = 0; i < values.size(); ++i)
                line.bindValue(i, values.at(i));
            check(line, line.exec());
        }
        check(commit, commit.exec(QStringLiteral("COMMIT")));
    }
    state.SetItemsProcessed(state.iterations());
}

void balanceWholeSession(benchmark::State& state, Target* t)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::accountBalance(*t->connection, t->party, t->midYear, t->data.currentSession, true));
}

void balanceBeforeDate(benchmark::State& state, Target* t)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::accountBalance(*t->connection, t->party, t->midYear, t->data.currentSession, false));
}

void balanceBefore(benchmark::State& state, Target* t)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::balanceBefore(*t->connection, t->party, t->midYear, t->data.currentSession));
}

// The item lines one item's stock is summed from (the plan check reads this;
// the figure is the catalogue's own stockBalance).
accounts::Statement stockStatement(const Target& t)
{
    return {QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Qty + Bonus ELSE -(Qty + Bonus) END), 0)"
                           " FROM VoucherDetails WHERE ItemID = ? AND AccountNo IN (?, ?)"),
            {t.item, t.data.purchaseAccount, t.data.saleAccount}};
}

// One item's stock in the current session, as the document screens ask for it.
void stockBalance(benchmark::State& state, Target* t)
{
    catalogue::StockSettings settings;
    settings.purchaseAccount = t->data.purchaseAccount;
    settings.saleAccount = t->data.saleAccount;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            catalogue::stockBalance(*t->connection, settings, t->data.currentSession, t->item, t->midYear, true));
}

void nextNumber(benchmark::State& state, Target* t)
{
    const accounts::NumberingScope scope{t->data.currentSession, 0, t->midYear};
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::nextVoucherNo(*t->connection, QStringLiteral("SI"), scope));
}

// ---- plans ----

QString inlined(const accounts::Statement& s)
{
    QString sql;
    int next = 0;
    for (const QChar c : s.sql) {
        if (c != u'?') {
            sql += c;
            continue;
        }
        const QVariant v = s.params.at(next++);
        if (v.typeId() == QMetaType::QDate)
            sql += QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::QString)
            sql += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            sql += v.toString();
    }
    return sql;
}

QStringList planOf(db::Connection& c, const accounts::Statement& s)
{
    QStringList lines;
    const db::RecordSet rs = c.isPostgres() ? c.query(QStringLiteral("EXPLAIN ") + inlined(s))
                                            : c.query(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
    const int column = c.isPostgres() ? 0 : rs.fieldIndex(QStringLiteral("detail"));
    for (int r = 0; r < rs.recordCount(); ++r)
        lines << rs.value(r, column).toString();
    return lines;
}

// A plan reads the tables that grow with the postings through an index: the
// lines table always. On a small database PostgreSQL may hash-join a full
// read of the documents table instead of looking each document up (cheaper
// there); on the large one the documents must be looked up too.
bool servedByIndex(const QStringList& plan, bool large)
{
    static const QRegularExpression linesScan(
        QStringLiteral("(^|\\s)(SCAN VoucherDetails\\b|Seq Scan on voucherdetails\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression documentsScan(QStringLiteral("(^|\\s)(SCAN Voucher\\b|Seq Scan on voucher\\b)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : plan) {
        if (linesScan.match(line).hasMatch() || (large && documentsScan.match(line).hasMatch()))
            return false;
    }
    return true;
}

// ---- results ----

struct Figure {
    double secondsPerIteration = 0;
};
std::map<std::string, Figure> figures;

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            figures[run.run_name.function_name].secondsPerIteration =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string nameOf(const Target& t, const char* what) { return (t.label + QLatin1Char('/') + QLatin1String(what)).toStdString(); }

void printSummary()
{
    std::printf("\n==== Posting core against its goals ====\n");
    bool allMet = true;
    for (const auto& t : targets) {
        std::printf("\n%s, %s posting lines (%s documents)\n", qPrintable(bench::backendName(t->backend)),
                    qPrintable(grouped(t->data.lines)), qPrintable(grouped(t->data.documents)));
        const double save = figures[nameOf(*t, "save_10_line_invoice")].secondsPerIteration;
        const double raw = figures[nameOf(*t, "raw_prepared_inserts")].secondsPerIteration;
        if (save > 0 && raw > 0) {
            const bool met = save <= 2 * raw;
            allMet &= met;
            std::printf("  10-line invoice saved through the core : %8.0f documents/s\n", 1 / save);
            std::printf("  same rows, raw prepared statements     : %8.0f documents/s\n", 1 / raw);
            std::printf("  core / raw time                        : %8.2fx   (goal: within 2x) %s\n", save / raw,
                        met ? "met" : "NOT MET");
        }
        const std::pair<const char*, const char*> reads[] = {
            {"AccountBalance_whole_session", "AccountBalance, whole session"},
            {"AccountBalance_before_date", "AccountBalance, before a date"},
            {"BalanceBefore", "BalanceBefore"},
            {"stock_balance_of_one_item", "one item's stock balance"},
            {"NextVoucherNo", "NextVoucherNo (yearly)"},
        };
        for (const auto& [key, caption] : reads) {
            const double s = figures[nameOf(*t, key)].secondsPerIteration;
            const bool met = s * 1000 < 5;
            allMet &= met;
            std::printf("  %-39s: %8.3f ms  (goal: under 5 ms) %s\n", caption, s * 1000, met ? "met" : "NOT MET");
        }
        const std::pair<const char*, accounts::Statement> statements[] = {
            {"AccountBalance lines", accounts::lineTotalsStatement(t->party, t->data.currentSession, {}, 0)},
            {"AccountBalance lines before a date", accounts::lineTotalsStatement(t->party, t->data.currentSession, t->midYear, 0)},
            {"opening balance", accounts::openingBalanceStatement(t->party, t->data.currentSession)},
            {"item lines of one item's stock", stockStatement(*t)},
            {"next number, yearly", accounts::nextVoucherNoStatement(QStringLiteral("SI"), {t->data.currentSession, 0, t->midYear})},
            {"next number, monthly", accounts::nextVoucherNoStatement(QStringLiteral("SI"), {t->data.currentSession, 1, t->midYear})},
        };
        std::printf("  query plans:\n");
        for (const auto& [caption, statement] : statements) {
            const QStringList plan = planOf(*t->connection, statement);
            const bool indexed = servedByIndex(plan, t->data.lines >= 1000000);
            allMet &= indexed;
            std::printf("    %-36s index: %s\n", caption, indexed ? "yes" : "NO (full scan)");
            for (const QString& line : plan)
                std::printf("        %s\n", qPrintable(line));
        }
    }
    std::printf("\n%s\n", allMet ? "Every goal met." : "Some goals NOT met (see above).");
}

void addTarget(db::Backend backend, qint64 size, const QString& dataDir, bool reuse)
{
    auto t = std::make_unique<Target>();
    t->backend = backend;
    t->size = size;
    t->label = QStringLiteral("%1/%2").arg(backend == db::Backend::Postgres ? QStringLiteral("pg") : QStringLiteral("sqlite")).arg(size);
    t->settings = bench::benchDatabase(backend, QStringLiteral("orvex_bench_%1").arg(size), dataDir);
    const bool fresh = !(reuse && bench::benchDatabaseExists(t->settings));
    t->connection = bench::openBenchDatabase(t->settings, fresh);
    if (fresh) {
        std::fprintf(stderr, "Generating %s posting lines on %s ...\n", qPrintable(grouped(size)),
                     qPrintable(bench::backendName(backend)));
        bench::GeneratorOptions options;
        options.postingLines = size;
        options.progress = [](qint64 lines) { std::fprintf(stderr, "\r  %lld lines", static_cast<long long>(lines)); };
        QElapsedTimer timer;
        timer.start();
        t->data = bench::generateBusiness(*t->connection, options);
        std::fprintf(stderr, "\r  %s documents, %s lines in %.1f s (%.0f documents/s)\n",
                     qPrintable(grouped(t->data.documents)), qPrintable(grouped(t->data.lines)), timer.elapsed() / 1000.0,
                     t->data.documents * 1000.0 / qMax<qint64>(1, timer.elapsed()));
    } else {
        t->data = bench::describeBusiness(*t->connection);
    }
    t->party = t->data.customers.at(t->data.customers.size() / 2);
    // The saves go to another customer, so that a kept database measured
    // again still reads a customer of the generated size.
    t->buyer = t->data.customers.back();
    t->item = t->data.items.at(t->data.items.size() / 2);
    t->midYear = t->data.currentFrom.addDays(180);

    Target* raw = t.get();
    const std::pair<const char*, void (*)(benchmark::State&, Target*)> benches[] = {
        {"AccountBalance_whole_session", balanceWholeSession},
        {"AccountBalance_before_date", balanceBeforeDate},
        {"BalanceBefore", balanceBefore},
        {"stock_balance_of_one_item", stockBalance},
        {"NextVoucherNo", nextNumber},
        {"save_10_line_invoice", saveInvoice},
        {"raw_prepared_inserts", rawInsert},
    };
    for (const auto& [name, fn] : benches)
        benchmark::RegisterBenchmark(nameOf(*raw, name).c_str(), fn, raw)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    targets.push_back(std::move(t));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<qint64> sizes{100000, 1000000};
    QString dataDir = QDir::current().filePath(QStringLiteral("bench-data"));
    bool reuse = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--sizes="))) {
            sizes.clear();
            for (const QString& s : arg.mid(8).split(QLatin1Char(',')))
                sizes << s.toLongLong();
        } else if (arg.startsWith(QLatin1String("--data-dir="))) {
            dataDir = arg.mid(11);
        } else if (arg == QLatin1String("--reuse")) {
            reuse = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    try {
        QDir().mkpath(dataDir);
        for (const qint64 size : sizes) {
            addTarget(db::Backend::Sqlite, size, dataDir, reuse);
            if (bench::postgresAvailable())
                addTarget(db::Backend::Postgres, size, dataDir, reuse);
        }
        if (!bench::postgresAvailable())
            std::fprintf(stderr, "No PostgreSQL test server: SQLite only (run under scripts/pg-test-server).\n");
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printSummary();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_posting: %s\n", error.what());
        targets.clear();
        return 1;
    }
    targets.clear();   // connections close while Qt is still up
    benchmark::Shutdown();
    return 0;
}
