// Region-wise bulk printing: 500 sale invoices of 10 lines each, listed for
// their region and printed in one run into one PDF file, on SQLite and (under
// scripts/pg-test-server) on PostgreSQL. A run of 100 invoices goes first,
// then one of 500. Prints Google Benchmark's table, then the total time of
// each run and the peak resident memory after each: a run holds one invoice
// at a time, so the peak must stay flat in the number of invoices.
//
//   bench_bulk_print [--data-dir=DIR] [--reuse] [benchmark flags]
// The databases are made anew on every run; --reuse is accepted and ignored.
#include "BenchDatabase.h"

#include "platform/appshell/ProcessMemory.h"
#include "sales/BulkInvoiceOutput.h"
#include "sales/RegionInvoiceList.h"
#include "sales/RegionInvoicePrint.h"
#include "sales/SaleInvoiceScreens.h"
#include "settings/AppSettings.h"
#include "trade/DocumentStore.h"
#include "trade/LineModels.h"
#include "trade/ScreenConfig.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>

using namespace orvex;

namespace {

// This is both the number of invoices saved for each database and the size of the larger run; a
// run asking for more would fail the count check in bulkPrint.
constexpr int Invoices = 500;
constexpr int LinesPerInvoice = 10;

// One database to measure, with what its runs need. The benchmarks hold raw pointers to these, so
// a Target must stay alive until the last run is over.
struct Target {
    std::unique_ptr<db::Connection> connection;
    settings::AppSettings settings;
    qint64 region = 0;
    QString label;
};

// Filled from two sides: bulkPrint writes the peak and the file size, and SummaryReporter adds the
// seconds, which the benchmark library measures.
struct RunFigures {
    double seconds = 0;
    long peakKb = 0;
    qint64 pdfBytes = 0;
};

std::vector<std::unique_ptr<Target>> targets;
// Keyed by nameOf, which also names the registered benchmark, so that the reporter can find the
// entry of a run. An entry is made when a run has printed all its invoices.
std::map<std::string, RunFigures> figures;
long peakBeforeRuns = 0;

// The process's peak resident memory so far, in kilobytes.
long peakResidentKb()
{
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark: memory given back later does
    // not lower it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

const trade::ScreenConfig& saleInvoice() { return trade::screenConfig(QStringLiteral("frm_SalesInvoice")); }

// Builds invoice n by arithmetic instead of random draws, so that both backends print the same
// documents.
void saveInvoice(Target& t, int n, const std::vector<qint64>& items)
{
    const trade::ScreenConfig& config = saleInvoice();
    trade::DocumentValue d;
    d.header.date = t.settings.gWorkDate;
    d.header.number = QString::number(n);
    // The remainder spreads the invoices over the three customers made in addTarget: invoice 500
    // goes to 130103.
    d.header.party = 130101 + n % 3;
    d.header.bookedBy = 240101;
    d.header.deliveredBy = 240101;
    d.header.remarks = QStringLiteral("SI.No. %1").arg(n);
    for (int i = 0; i < LinesPerInvoice; ++i) {
        trade::TradeLine line;
        // Ten neighbouring items, wrapping round the list of 40: invoice 35 takes places 35 to 39
        // and then 0 to 4. With fewer lines than items, none comes twice in an invoice.
        line.itemId = items[std::size_t(n + i) % items.size()];
        line.qty = 1 + i % 9;
        line.rate = 12.5 + i % 13;
        line.taxPercent = i % 3 == 0 ? 16 : 0;
        line.discPercent = i % 4 == 0 ? 5 : 0;
        // The line is worked out before it is copied into the document, because the totals below
        // are taken from those copies.
        trade::computeLine(config.entry.model, line, 2);
        d.lines.push_back(line);
    }
    trade::TypedTotals typed;
    typed.expense = 20;
    // A copy, as the screen's configuration is shared and constant. The lines, the totals and the
    // save all use 2 decimals, so their rounding agrees.
    trade::TotalsRules rules = config.totals.rules;
    rules.decimals = 2;
    d.totals = trade::computeTotals(d.lines, typed, rules);
    trade::SaveContext context;
    context.accounts = trade::kindAccounts(config.docKind(), t.settings);
    context.sessionId = t.settings.gSessionID;
    context.workDate = t.settings.gWorkDate;
    context.decimals = 2;
    trade::DocumentStore(*t.connection, config.storeConfig()).saveNew(d, context);
}

// Makes a new database holding a region, an area in it and customers in that area, the chain that
// ties an invoice to the region bulkPrint selects, and then saves the invoices.
void addTarget(db::Backend backend, const QString& dataDir)
{
    auto t = std::make_unique<Target>();
    t->label = bench::backendName(backend);
    t->connection = bench::openBenchDatabase(bench::benchDatabase(backend, QStringLiteral("orvex_bench_bulk"), dataDir),
                                             true);
    db::Connection& c = *t->connection;
    t->region = c.insertReturningId(QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (1, 'North')"),
                                    {}, QStringLiteral("RegionID"));
    const qint64 area = c.insertReturningId(QStringLiteral("INSERT INTO Area (AreaName, RegionID) VALUES ('Mall', ?)"),
                                            {t->region}, QStringLiteral("AreaID"));
    for (int i = 0; i < 3; ++i)
        c.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount,"
                              " AccountLevel, AreaID, Remarks, CellNo, LiscNo, LiscDate)"
                              " VALUES (?, ?, 'Detail', 130000, 3, ?, 'Mall Road, Lahore', '0300-1234567', 'L-9', ?)"),
               {130101 + i, QStringLiteral("Customer %1 Traders").arg(i), area, QDate(2030, 1, 31)});
    // This is the account saveInvoice names as both booker and deliverer, so it goes in before the
    // first invoice.
    c.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount, AccountLevel,"
                          " CellNo) VALUES (240101, 'Saleem', 'Detail', 240000, 3, '0301-5')"));
    const qint64 group = c.insertReturningId(
        QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (1, 'General', 1)"), {},
        QStringLiteral("GroupID"));
    std::vector<qint64> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(c.insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, ItemName, ItemNameUrdu, InUnit, GroupID)"
                           " VALUES (?, ?, ?, 12, ?)"),
            {100 + i, QStringLiteral("Product number %1 of the shop").arg(i), QString::fromUtf8("صابن %1").arg(i),
             group},
            QStringLiteral("ItemID")));
    // Loaded before any invoice is saved, since saveInvoice takes the work date, the session and
    // the accounts from here. The company name and footer are then set in memory, not in the
    // database.
    settings::loadAppSettingsInto(t->settings, c, QDate::currentDate());
    t->settings.gCompanyName = QStringLiteral("Star Traders");
    t->settings.gLetterHeadFooter = QStringLiteral("Main Bazar, Lahore");
    for (int n = 1; n <= Invoices; ++n)
        saveInvoice(*t, n, items);
    targets.push_back(std::move(t));
}

std::string nameOf(const Target& t, int invoices)
{
    return QStringLiteral("%1/bulk_print_%2_invoices_to_pdf").arg(t.label).arg(invoices).toStdString();
}

// What the screen does after Show and Print: list the region's invoices of
// the day, then print the first `count` of them into one PDF file.
void bulkPrint(benchmark::State& state, Target* t, int count)
{
    // The folder and the PDF in it are removed when this function returns, so the file's size has
    // to be read before that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("invoices.pdf"));
    int printed = 0;
    for (auto _ : state) {
        sales::InvoiceSelection selection;
        selection.region = t->region;
        selection.from = t->settings.gWorkDate;
        selection.to = t->settings.gWorkDate;
        std::vector<qint64> ids;
        for (const sales::ListedInvoice& invoice :
             sales::listInvoices(*t->connection, selection, t->settings.gCash, t->settings.gDecimal))
            ids.push_back(invoice.voucherId);
        // Taking the smaller number means a short list stays short instead of being padded with
        // zero ids; the shortfall then shows in the check after the loop.
        ids.resize(std::min<std::size_t>(ids.size(), std::size_t(count)));
        sales::RegionPrintOptions options;
        options.style = 2;
        options.from = t->settings.gWorkDate;
        const auto output = sales::bulkInvoiceOutput(sales::BulkDestination::PdfFile, path);
        printed = sales::printInvoices(*t->connection, ids, options, t->settings, *output,
                                       [](int, bool printed) { return printed; });
        // Called inside the timed loop, so finishing the file counts towards the run, and before
        // its size is read.
        output->finish();
    }
    // A run that falls short is marked as an error and returns before figures gets an entry, so
    // the summary leaves it out.
    if (printed != count) {
        state.SkipWithError("not every invoice was printed");
        return;
    }
    RunFigures& f = figures[nameOf(*t, count)];
    f.peakKb = peakResidentKb();
    f.pdfBytes = QFileInfo(path).size();
    state.counters["invoices"] = printed;
    state.counters["peak_rss_kb"] = double(f.peakKb);
    state.counters["peak_growth_kb"] = double(f.peakKb - peakBeforeRuns);
}

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // rfind from position 0 tests whether the run's name begins with the key. The adjusted
        // time is in the run's own unit, so 2500 with a multiplier of 1000 for milliseconds
        // becomes 2.5 seconds. Aggregates and failed runs are passed over.
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // The run's name goes on with "/iterations:1".
            for (auto& [name, f] : figures)
                if (run.benchmark_name().rfind(name, 0) == 0)
                    f.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

const RunFigures* figuresOf(const std::string& name)
{
    // find is used because operator[] would add an empty entry, and the summary would print it as
    // a run of zero seconds.
    const auto found = figures.find(name);
    return found == figures.end() ? nullptr : &found->second;
}

void printSummary()
{
    std::printf("\n==== Region-wise bulk printing to PDF, %d-line invoices ====\n", LinesPerInvoice);
    std::printf("peak resident memory before the first run: %ld KB\n", peakBeforeRuns);
    for (const auto& t : targets) {
        std::printf("\n%s\n", qPrintable(t->label));
        const RunFigures* small = figuresOf(nameOf(*t, 100));
        const RunFigures* large = figuresOf(nameOf(*t, Invoices));
        for (const auto& [count, f] : {std::pair{100, small}, std::pair{Invoices, large}}) {
            // A run has no figures when it failed or when a benchmark filter left it out.
            if (!f)
                continue;
            std::printf("  %3d invoices: %8.2f s in all, %6.1f ms an invoice, PDF %6.1f MB,"
                        " peak resident memory %ld KB\n",
                        count, f->seconds, f->seconds * 1000 / count, double(f->pdfBytes) / (1024 * 1024), f->peakKb);
        }
        if (small && large) {
            // With a peak of 200000 KB after the small run, a growth of 15000 KB is flat (150000
            // is below 200000) and one of 25000 KB is not.
            const long growth = large->peakKb - small->peakKb;
            // Flat: five times the invoices raise the peak by less than a tenth.
            std::printf("  peak growth from 100 to %d invoices: %ld KB (%s)\n", Invoices, growth,
                        growth * 10 < small->peakKb ? "flat" : "NOT FLAT");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    // Qt reads this when the application object is made, so it is set before that; a platform
    // already named in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The empty last argument switches the sizes option off, so a "--sizes=" argument stays in
    // rest and is refused below as unrecognized.
    bench::BenchArgs args = bench::splitBenchArgs(argc, argv, {}, {});
    const QString dataDir = args.dataDir;
    std::vector<char*>& rest = args.rest;
    // Qt and then Google Benchmark take their own arguments out and lower this count; what remains
    // beside the program name is unknown to both. Qt keeps a reference to it, so it must live as
    // long as app.
    int restCount = int(rest.size());
    QGuiApplication app(restCount, rest.data());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    try {
        QDir().mkpath(dataDir);
        sales::registerSaleInvoiceConfigs();
        for (const db::Backend backend : bench::benchBackends())
            addTarget(backend, dataDir);
        // Read once the databases are filled, so that peak_growth_kb leaves out what the filling
        // needed.
        peakBeforeRuns = peakResidentKb();
        // Smaller first: the peak is a high-water mark.
        for (const auto& t : targets)
            for (const int count : {100, Invoices})
                benchmark::RegisterBenchmark(nameOf(*t, count).c_str(), bulkPrint, t.get(), count)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printSummary();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_bulk_print: %s\n", error.what());
        // targets is a global: without this its connections would be destroyed after app, which
        // ends with main.
        targets.clear();
        return 1;
    }
    targets.clear();   // connections close while Qt is still up
    benchmark::Shutdown();
    return 0;
}
