// Saving documents and reading balances on business databases of 100,000 and
// 1,000,000 posting lines, on SQLite and (under scripts/pg-test-server) on
// PostgreSQL. Prints Google Benchmark's table, then a summary against the
// goals: a save within 2x of raw prepared inserts of the same rows, each
// balance and next number under 5 ms, served by an index, and on SQLite one
// item's stock under 1 ms. On SQLite every read is also timed on a second
// connection left with SQLite's own memory settings (no page cache or memory
// map of ours), printed beside the connection's settings with the ratio.
// --memory-sweep times the item stock and an account balance under other
// page cache and memory map sizes too.
//
//   bench_posting [--sizes=100000,1000000] [--data-dir=DIR] [--reuse] [--memory-sweep] [benchmark flags]
#include "BenchDatabase.h"
#include "DataGenerator.h"
#include "StockSpread.h"

#include "accounts/Balances.h"
#include "accounts/DocumentSave.h"
#include "accounts/PostingQueries.h"
#include "catalogue/ItemQueries.h"
#include "platform/appshell/ProcessMemory.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

using namespace orvex;

namespace {

// What one database's benchmarks share. They are registered with plain pointers to it, so it is
// held on the heap and must live until the runs are over. The party, item and dates are fixed in
// addTarget, which keeps the timed reads and the plans printed later on the same values.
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
    qint64 generatedUpTo = 0;   // the last generated document; the saves come after
    // Further connections to the same SQLite file under other memory
    // settings, by name: "default" (SQLite's own), "cache32_mmap0", ...
    std::vector<std::pair<QString, std::unique_ptr<db::Connection>>> others;
};

// One connection of a target that reads are timed on.
struct Probe {
    Target* target;
    db::Connection* connection;
};
// Google Benchmark is given the address of each probe; owning them one by one keeps those
// addresses good while the vector grows. A probe owns neither its target nor its connection.
std::vector<std::unique_ptr<Probe>> probes;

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
        // Steps of 37 spread the lines over the items: positions 0, 37, 74 up to 333, wrapping
        // round on a shorter list. The list must hold at least one item, or the remainder divides
        // by zero.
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
    // The opposite sign makes the document's amounts sum to zero: quantities 3 to 12 add up to 75,
    // at 12.5 that is 937.5, and the party's line is -937.5.
    party.amount = -total;
    doc.lines.push_back(party);
    // NetAmount has to stay last, because rawInsert takes the total from the back of this list.
    doc.header.columns = {{QStringLiteral("BankAccountID"), t.buyer}, {QStringLiteral("NetAmount"), total}};
    return doc;
}

// The document is built once outside the timed loop, and each iteration saves it again as a new
// voucher. The database therefore grows during the run, until removeSavedDocuments takes the
// vouchers out.
void saveInvoice(benchmark::State& state, Target* t)
{
    const accounts::NewDocument doc = tenLineInvoice(*t);
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::saveNewDocument(*t->connection, doc).voucherId);
    state.SetItemsProcessed(state.iterations());
}

// Turns Qt's false results into an exception with the error and the statement, which ends up in
// main's handler. The call is made while the arguments are evaluated, so the query already holds
// its error when the body reads it.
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
    // Separate query objects keep the two inserts prepared while BEGIN and COMMIT are executed
    // between them.
    QSqlQuery begin(sql), commit(sql), header(sql), line(sql);
    check(header, header.prepare(QStringLiteral(
                      "INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks, BankAccountID, NetAmount)"
                      " VALUES (?, ?, ?, ?, ?, ?) RETURNING VoucherID")));
    check(line, line.prepare(bench::rawLineInsert()));
    // SQLite has no date type, so the date is bound there as ISO text; PostgreSQL gets a real
    // date.
    const QVariant date = pg ? QVariant(doc.header.voucherDate) : QVariant(doc.header.voucherDate.toString(Qt::ISODate));
    qint64 number = 0;
    for (auto _ : state) {
        // On SQLite, IMMEDIATE takes the write lock at the start and not at the first insert.
        check(begin, begin.exec(pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")));
        header.bindValue(0, date);
        // A plain counter stands in for the numbering, under a prefix other than the SI of the
        // invoices saved through the core.
        const QString voucherNo = QStringLiteral("XX-%1").arg(++number);
        header.bindValue(1, voucherNo);
        header.bindValue(2, doc.header.sessionId);
        header.bindValue(3, doc.header.remarks);
        header.bindValue(4, t->buyer);
        header.bindValue(5, doc.header.columns.back().second);
        // An insert that succeeds but returns no row also counts as a failure, since the lines
        // need the new VoucherID.
        check(header, header.exec() && header.next());
        const qint64 id = header.value(0).toLongLong();
        // Only the one returned row is read, so the result is closed by hand; otherwise the insert
        // would still be open on SQLite when COMMIT comes.
        header.finish();
        for (const accounts::PostingLine& l : doc.lines) {
            const QVariantList values = bench::rawLineValues(id, l, date, doc.header.sessionId, voucherNo);
            for (int i = 0; i < values.size(); ++i)
                line.bindValue(i, values.at(i));
            check(line, line.exec());
        }
        check(commit, commit.exec(QStringLiteral("COMMIT")));
    }
    state.SetItemsProcessed(state.iterations());
}

void balanceWholeSession(benchmark::State& state, Probe* p)
{
    // The target supplies the values and the probe the connection, so the same read timed on two
    // connections to one file differs in their memory settings alone.
    const Target& t = *p->target;
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::accountBalance(*p->connection, t.party, t.midYear, t.data.currentSession, true));
}

void balanceBeforeDate(benchmark::State& state, Probe* p)
{
    const Target& t = *p->target;
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::accountBalance(*p->connection, t.party, t.midYear, t.data.currentSession, false));
}

void balanceBefore(benchmark::State& state, Probe* p)
{
    const Target& t = *p->target;
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::balanceBefore(*p->connection, t.party, t.midYear, t.data.currentSession));
}

catalogue::StockSettings stockSettings(const Target& t)
{
    // Sets just the two accounts; the other stock settings keep their defaults, for the timed read
    // and for the plan check alike.
    catalogue::StockSettings settings;
    settings.purchaseAccount = t.data.purchaseAccount;
    settings.saleAccount = t.data.saleAccount;
    return settings;
}

// One item's stock in the current session, as the document screens ask for
// it (all dates); the plan check reads the same statement.
void stockBalance(benchmark::State& state, Probe* p)
{
    const Target& t = *p->target;
    const catalogue::StockSettings settings = stockSettings(t);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue::stockBalance(*p->connection, settings, t.data.currentSession, t.item, t.midYear, true));
}

// The arguments must stay the same as in stockBalance above, or the plan shown would belong to
// another statement than the one timed.
accounts::Statement stockStatement(const Target& t)
{
    return catalogue::stockBalanceStatement(stockSettings(t), t.data.currentSession, t.item, t.midYear, true);
}

// The next sale invoice number, counted over the year (NextVNo 0), the
// month (1) or the day (2).
accounts::NumberingScope numbering(const Target& t, int nextVNo) { return {t.data.currentSession, nextVNo, t.midYear}; }

// The scope is a template parameter so that each variant is a plain function of the type Read::run
// holds. No document is saved in the loop, so each iteration works out the same number.
template <int NextVNo>
void nextNumber(benchmark::State& state, Probe* p)
{
    const accounts::NumberingScope scope = numbering(*p->target, NextVNo);
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::nextVoucherNo(*p->connection, QStringLiteral("SI"), scope));
}

// ---- plans ----

QString inlined(const accounts::Statement& s)
{
    // Copies the statement and puts the next parameter in place of each question mark: "a = ? AND
    // d < ?" with 7 and 1 March 2024 becomes "a = 7 AND d < '2024-03-01'". The statement must hold
    // as many parameters as question marks, and no question mark inside a literal of its own.
    QString sql;
    int next = 0;
    for (const QChar c : s.sql) {
        if (c != u'?') {
            sql += c;
            continue;
        }
        const QVariant v = s.params.at(next++);
        // Dates and texts are quoted, and a quote within a text is doubled, so O'Neil becomes
        // 'O''Neil'. Other values, such as account numbers, go in bare.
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
    // SQLite explains the statement with its parameters bound; for PostgreSQL they are written
    // into the text first. The step's description is the single column there and the one named
    // "detail" on SQLite.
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
    // SQLite writes SCAN for reading a table or an index from end to end and SEARCH for a lookup,
    // so a scan that goes through an index fails here too. The leading group lets the words follow
    // PostgreSQL's indentation and arrows.
    static const QRegularExpression linesScan(
        QStringLiteral("(^|\\s)(SCAN VoucherDetails\\b|Seq Scan on voucherdetails\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // The word boundary keeps this from matching VoucherDetails, which the pattern above deals
    // with.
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
    // Stays 0 when the benchmark did not run or failed, and the summary reads 0 as no figure.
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
            // Stored under the name as registered, without the minimum-time suffix of the full
            // name, so that nameOf finds it again. Dividing by the unit's multiplier gives
            // seconds: 4 ms becomes 0.004. Wall time is used, so waiting for a database server
            // counts.
            figures[run.run_name.function_name].secondsPerIteration =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Builds names such as "sqlite/100000/BalanceBefore" for the connection with the chosen settings;
// the overload below puts the connection's name in the middle, as in
// "sqlite/100000/default/BalanceBefore". Registration and summary must both go through these two,
// since the name is the key into figures.
std::string nameOf(const Target& t, const char* what) { return (t.label + QLatin1Char('/') + QLatin1String(what)).toStdString(); }
std::string nameOf(const Target& t, const QString& connection, const char* what)
{
    return (t.label + QLatin1Char('/') + connection + QLatin1Char('/') + QLatin1String(what)).toStdString();
}

struct Read {
    // Part of the benchmark's name and also compared as text in sweptReads and printReads, so a
    // changed key has to be changed there as well. The caption is for printing only.
    const char* key;
    const char* caption;
    void (*run)(benchmark::State&, Probe*);
};

const Read reads[] = {
    {"AccountBalance_whole_session", "AccountBalance, whole session", balanceWholeSession},
    {"AccountBalance_before_date", "AccountBalance, before a date", balanceBeforeDate},
    {"BalanceBefore", "BalanceBefore", balanceBefore},
    {"stock_balance_of_one_item", "one item's stock balance", stockBalance},
    {"NextVoucherNo_yearly", "NextVoucherNo, yearly (NextVNo 0)", nextNumber<0>},
    {"NextVoucherNo_monthly", "NextVoucherNo, monthly (NextVNo 1)", nextNumber<1>},
    {"NextVoucherNo_daily", "NextVoucherNo, daily (NextVNo 2)", nextNumber<2>},
};

// The reads the memory sweep times under each setting.
const char* const sweptReads[] = {"stock_balance_of_one_item", "AccountBalance_whole_session"};

const QString kDefaultMemory = QStringLiteral("default");

// A name with no figure gives 0, because the lookup adds an empty entry for it.
double msOf(const std::string& name) { return figures[name].secondsPerIteration * 1000; }

QString memoryName(int cacheMiB, int mmapMiB) { return QStringLiteral("cache%1_mmap%2").arg(cacheMiB).arg(mmapMiB); }

void printReads(const Target& t, bool& allMet)
{
    const bool sqlite = t.backend == db::Backend::Sqlite;
    if (sqlite)
        std::printf("  %-39s  %9s  %9s  %7s\n", "read (ms per call)", "chosen", "default", "ratio");
    for (const Read& read : reads) {
        const double ms = msOf(nameOf(t, read.key));
        // The stock figure is read at every item chosen on an entry line.
        const bool stock = QByteArray(read.key) == "stock_balance_of_one_item";
        const double goal = sqlite && stock ? 1 : 5;
        // A read without a figure, left out by a benchmark filter for instance, counts as not met.
        const bool met = ms > 0 && ms < goal;
        allMet &= met;
        if (sqlite) {
            const double base = msOf(nameOf(t, kDefaultMemory, read.key));
            // Above 1 the chosen settings are the faster ones: 0.6 ms by default against 0.2 ms
            // chosen prints 3.00x. A chosen time of 0 prints 0 and avoids the division.
            std::printf("  %-39s: %9.3f  %9.3f  %6.2fx  (goal: under %.0f ms) %s\n", read.caption, ms, base,
                        ms > 0 ? base / ms : 0.0, goal, met ? "met" : "NOT MET");
        } else {
            std::printf("  %-39s: %9.3f ms  (goal: under %.0f ms) %s\n", read.caption, ms, goal, met ? "met" : "NOT MET");
        }
    }
    if (sqlite)
        std::printf("  (chosen: page cache %d MiB, memory map %d MiB; default: SQLite's own; ratio default/chosen)\n",
                    t.settings.sqliteCacheMiB, t.settings.sqliteMmapMiB);
}

void printSweep(const Target& t)
{
    bool any = false;
    // SQLite targets have the "default" connection even without a sweep, and PostgreSQL targets
    // have none, so the table appears only when some other setting was measured.
    for (const auto& [name, connection] : t.others)
        any |= name != kDefaultMemory;
    if (!any)
        return;
    std::printf("  memory sweep (ms per call):\n    %-22s", "setting");
    for (const char* key : sweptReads)
        std::printf("  %28s", key);
    std::printf("\n");
    // An empty name means the target's main connection, whose figures are stored without a
    // connection part in their names.
    auto row = [&](const QString& caption, const QString& name) {
        std::printf("    %-22s", qPrintable(caption));
        for (const char* key : sweptReads)
            std::printf("  %28.3f", name.isEmpty() ? msOf(nameOf(t, key)) : msOf(nameOf(t, name, key)));
        std::printf("\n");
    };
    row(QStringLiteral("chosen (%1)").arg(memoryName(t.settings.sqliteCacheMiB, t.settings.sqliteMmapMiB)), {});
    for (const auto& [name, connection] : t.others)
        row(name, name);
}

void printSummary()
{
    std::printf("\n==== Posting core against its goals ====\n");
    bool allMet = true;
    for (const auto& t : targets) {
        std::printf("\n%s, %s posting lines (%s documents)\n", qPrintable(bench::backendName(t->backend)),
                    qPrintable(grouped(t->data.lines)), qPrintable(grouped(t->data.documents)));
        for (const QDate& day : {t->midYear, t->data.lastDate.addDays(1)}) {
            const bench::StockSpread spread = bench::stockSpread(*t->connection, t->data, day);
            std::printf("  stock %s\n", qPrintable(bench::describeSpread(spread, day)));
        }
        const double save = figures[nameOf(*t, "save_10_line_invoice")].secondsPerIteration;
        const double raw = figures[nameOf(*t, "raw_prepared_inserts")].secondsPerIteration;
        // Unlike the reads, a missing figure here skips the comparison and leaves the verdict
        // alone. With 0.003 s a save and 0.002 s raw it prints 333 and 500 documents/s and 1.50x,
        // which meets the goal.
        if (save > 0 && raw > 0) {
            const bool met = save <= 2 * raw;
            allMet &= met;
            std::printf("  10-line invoice saved through the core : %8.0f documents/s\n", 1 / save);
            std::printf("  same rows, raw prepared statements     : %8.0f documents/s\n", 1 / raw);
            std::printf("  core / raw time                        : %8.2fx   (goal: within 2x) %s\n", save / raw,
                        met ? "met" : "NOT MET");
        }
        printReads(*t, allMet);
        printSweep(*t);
        // Uses the same party, item, session and mid-year date as the timed reads.
        const std::pair<const char*, accounts::Statement> statements[] = {
            {"AccountBalance lines", accounts::lineTotalsStatement(t->party, t->data.currentSession, {}, 0)},
            {"AccountBalance lines before a date", accounts::lineTotalsStatement(t->party, t->data.currentSession, t->midYear, 0)},
            {"opening balance", accounts::openingBalanceStatement(t->party, t->data.currentSession)},
            {"one item's stock balance", stockStatement(*t)},
            {"next number, yearly", accounts::nextVoucherNoStatement(QStringLiteral("SI"), numbering(*t, 0))},
            {"next number, monthly", accounts::nextVoucherNoStatement(QStringLiteral("SI"), numbering(*t, 1))},
            {"next number, daily", accounts::nextVoucherNoStatement(QStringLiteral("SI"), numbering(*t, 2))},
        };
        std::printf("  query plans:\n");
        for (const auto& [caption, statement] : statements) {
            const QStringList plan = planOf(*t->connection, statement);
            // The stricter rule goes by the lines the database really holds, not by the size asked
            // for on the command line.
            const bool indexed = servedByIndex(plan, t->data.lines >= 1000000);
            allMet &= indexed;
            std::printf("    %-36s index: %s\n", caption, indexed ? "yes" : "NO (full scan)");
            for (const QString& line : plan)
                std::printf("        %s\n", qPrintable(line));
        }
    }
    std::printf("\n%s\n", allMet ? "Every goal met." : "Some goals NOT met (see above).");
}

// The invoices the save benchmarks wrote go again, so that the generated
// business is what the summary checks and what --reuse measures next time.
void removeSavedDocuments(Target& t)
{
    // The lines go before the documents they belong to, and one transaction covers both deletes,
    // so no document is left without its lines. Anything with an id above generatedUpTo counts as
    // written by the benchmarks.
    db::Transaction transaction(*t.connection);
    t.connection->exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID > ?"), {t.generatedUpTo});
    t.connection->exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID > ?"), {t.generatedUpTo});
    transaction.commit();
}

void registerReads(Target* t, const QString& connectionName, db::Connection* connection, bool sweepOnly)
{
    // An empty connectionName registers the reads under the target's plain names. With sweepOnly,
    // just the reads listed in sweptReads are registered.
    probes.push_back(std::make_unique<Probe>(Probe{t, connection}));
    Probe* probe = probes.back().get();
    for (const Read& read : reads) {
        // Comparing as QByteArray compares the characters; two const char pointers would be
        // compared by address.
        if (sweepOnly && std::find_if(std::begin(sweptReads), std::end(sweptReads), [&](const char* key) {
                             return QByteArray(key) == read.key;
                         }) == std::end(sweptReads))
            continue;
        const std::string name = connectionName.isEmpty() ? nameOf(*t, read.key) : nameOf(*t, connectionName, read.key);
        benchmark::RegisterBenchmark(name.c_str(), read.run, probe)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    }
}

std::unique_ptr<db::Connection> openWithMemory(const Target& t, int cacheMiB, int mmapMiB)
{
    // Works on a copy, so the new connection opens the same database and differs in nothing but
    // the two memory sizes.
    db::ConnectionSettings settings = t.settings;
    settings.sqliteCacheMiB = cacheMiB;
    settings.sqliteMmapMiB = mmapMiB;
    return db::Connection::open(settings);
}

void addTarget(db::Backend backend, qint64 size, const QString& dataDir, bool reuse, bool memorySweep)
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
        // The carriage return rewrites one line in place, and progress goes to stderr so that the
        // results on stdout stay apart from it.
        options.progress = [](qint64 lines) { std::fprintf(stderr, "\r  %lld lines", static_cast<long long>(lines)); };
        QElapsedTimer timer;
        timer.start();
        t->data = bench::generateBusiness(*t->connection, options);
        // Documents times 1000 over milliseconds: 50,000 documents in 4,000 ms are 12,500
        // documents/s. At least 1 ms is assumed, so a very quick run does not divide by zero.
        std::fprintf(stderr, "\r  %s documents, %s lines in %.1f s (%.0f documents/s)\n",
                     qPrintable(grouped(t->data.documents)), qPrintable(grouped(t->data.lines)), timer.elapsed() / 1000.0,
                     t->data.documents * 1000.0 / qMax<qint64>(1, timer.elapsed()));
    } else {
        t->data = bench::describeBusiness(*t->connection);
    }
    // Takes the middle customer. The list needs three or more for this one to differ from the
    // buyer below: with one or two, the middle position is also the last.
    t->party = t->data.customers.at(t->data.customers.size() / 2);
    // The saves go to another customer, so that a kept database measured
    // again still reads a customer of the generated size.
    t->buyer = t->data.customers.back();
    t->item = t->data.items.at(t->data.items.size() / 2);
    t->midYear = t->data.currentFrom.addDays(180);
    // Must be read before any benchmark saves a document, since removeSavedDocuments deletes
    // everything above this id. An empty table gives 0.
    t->generatedUpTo = t->connection->scalar(QStringLiteral("SELECT COALESCE(MAX(VoucherID), 0) FROM Voucher")).toLongLong();

    Target* raw = t.get();
    if (backend == db::Backend::Sqlite) {
        // Each read on SQLite's own settings first, then on the chosen ones.
        t->others.emplace_back(kDefaultMemory, openWithMemory(*t, 0, 0));
        if (memorySweep) {
            for (const int cache : {32, 64, 128}) {
                for (const int mmap : {0, 256}) {
                    // The chosen pair is measured on the main connection anyway. If it is one of
                    // these six combinations, five further connections are opened.
                    if (cache != t->settings.sqliteCacheMiB || mmap != t->settings.sqliteMmapMiB)
                        t->others.emplace_back(memoryName(cache, mmap), openWithMemory(*t, cache, mmap));
                }
            }
        }
        // The default connection gets the full set of reads, to be printed beside the chosen one;
        // the swept settings get just the two in sweptReads.
        for (const auto& [name, connection] : t->others)
            registerReads(raw, name, connection.get(), name != kDefaultMemory);
    }
    registerReads(raw, {}, t->connection.get(), false);
    // Registered after the reads. Benchmarks run in the order of registration unless told
    // otherwise, so this target's reads see the generated database before the saves enlarge it.
    const std::pair<const char*, void (*)(benchmark::State&, Target*)> saves[] = {
        {"save_10_line_invoice", saveInvoice},
        {"raw_prepared_inserts", rawInsert},
    };
    for (const auto& [name, fn] : saves)
        benchmark::RegisterBenchmark(nameOf(*raw, name).c_str(), fn, raw)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    targets.push_back(std::move(t));
}

} // namespace

int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args =
        bench::splitBenchArgs(argc, argv, {100000, 1000000}, QStringLiteral("--sizes="), {QStringLiteral("--memory-sweep")});
    const QString& dataDir = args.dataDir;
    const bool memorySweep = args.flags.contains(QStringLiteral("--memory-sweep"));
    std::vector<char*> rest = args.rest;
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    try {
        QDir().mkpath(dataDir);
        const std::vector<db::Backend> backends = bench::benchBackends();
        for (const qint64 size : args.sizes)
            for (const db::Backend backend : backends)
                addTarget(backend, size, dataDir, args.reuse, memorySweep && backend == db::Backend::Sqlite);
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // Has to come between the runs and the summary: the stock spread and the query plans are
        // read from the live database and should see the generated business alone.
        for (const auto& t : targets)
            removeSavedDocuments(*t);
        printSummary();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_posting: %s\n", error.what());
        probes.clear();
        targets.clear();
        return 1;
    }
    // Probes point into the targets, so they go first. The registered benchmarks still hold these
    // addresses, so none may be run from here on.
    probes.clear();
    targets.clear();   // connections close while Qt is still up
    benchmark::Shutdown();
    return 0;
}
