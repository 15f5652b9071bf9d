// Printing a sale invoice: fetching and shaping its lines, then laying it out
// and writing it to PDF, for a 10-line and a 300-line invoice, on SQLite and
// (under scripts/pg-test-server) on PostgreSQL. Prints Google Benchmark's
// table, then the figures against the goals: a 10-line invoice under 150 ms,
// a 300-line invoice under 1 s.
//
//   bench_print [--data-dir=DIR] [--reuse] [benchmark flags]
// The databases are small and made anew on every run; --reuse is accepted
// and ignored.
#include "BenchDatabase.h"

#include "accounts/DocumentSave.h"
#include "platform/appshell/ProcessMemory.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "sales/SaleInvoiceScreens.h"
#include "settings/AppSettings.h"
#include "trade/DocumentStore.h"
#include "trade/LineModels.h"
#include "trade/PrintShaper.h"
#include "trade/ScreenConfig.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

using namespace orvex;

namespace {

// Times the path from a stored invoice to a finished PDF and compares the results with fixed
// goals. addTarget fills the shared targets list, one database per backend, before main registers
// a benchmark for each target, line count and style. Those benchmarks hold raw pointers to the
// targets, so the list must stay filled until they have run. SummaryReporter stores their times in
// secondsPer under the benchmark's name, and printSummary finds them by building the name again
// with nameOf, so registration and lookup must share that function.
struct Target {
    db::Backend backend;
    std::unique_ptr<db::Connection> connection;
    settings::AppSettings settings;
    std::map<int, qint64> invoiceByLines;   // lines -> VoucherID
    QString label;
};

std::vector<std::unique_ptr<Target>> targets;
// Seconds per iteration by benchmark name; a later run of the same name replaces the earlier
// figure.
std::map<std::string, double> secondsPer;

const trade::ScreenConfig& saleInvoice() { return trade::screenConfig(QStringLiteral("frm_SalesInvoice")); }

// A sale invoice of `lines` item lines to a customer, saved as the screen saves it.
qint64 saveInvoice(Target& t, qint64 customer, const std::vector<qint64>& items, int lines)
{
    const trade::ScreenConfig& config = saleInvoice();
    trade::DocumentValue d;
    d.header.date = t.settings.gWorkDate;
    d.header.number = QStringLiteral("1");
    d.header.party = customer;
    d.header.remarks = QStringLiteral("SI.No. 1");
    for (int i = 0; i < lines; ++i) {
        trade::TradeLine line;
        line.itemId = items[std::size_t(i) % items.size()];
        line.code = QString::number(100 + int(std::size_t(i) % items.size()));
        line.title = QStringLiteral("Item %1").arg(i);
        line.batchNo = QStringLiteral("B%1").arg(i % 7);
        line.qty = 1 + i % 9;
        line.rate = 12.5 + i % 13;
        line.taxPercent = i % 3 == 0 ? 16 : 0;
        line.discPercent = i % 4 == 0 ? 5 : 0;
        // Runs once the inputs are set and before the line is copied into d.lines, which is what
        // computeTotals reads.
        trade::computeLine(config.entry.model, line, 2);
        d.lines.push_back(line);
    }
    trade::TypedTotals typed;
    typed.expense = 20;
    typed.cash = 100;
    // A copy, because the screen's configuration is shared and const; its decimals are set to the
    // 2 used for the lines and the save.
    trade::TotalsRules rules = config.totals.rules;
    rules.decimals = 2;
    d.totals = trade::computeTotals(d.lines, typed, rules);
    trade::SaveContext context;
    context.accounts = trade::kindAccounts(config.docKind(), t.settings);
    context.sessionId = t.settings.gSessionID;
    context.workDate = t.settings.gWorkDate;
    context.decimals = 2;
    trade::DocumentStore store(*t.connection, config.storeConfig());
    return store.saveNew(d, context).id;
}

void addTarget(db::Backend backend, const QString& dataDir)
{
    auto t = std::make_unique<Target>();
    t->backend = backend;
    t->label = bench::backendName(backend);
    // The last argument asks for a fresh database, so the fixed keys inserted below cannot clash
    // with those of an earlier run.
    t->connection = bench::openBenchDatabase(bench::benchDatabase(backend, QStringLiteral("orvex_bench_print"), dataDir),
                                             true);
    db::Connection& c = *t->connection;
    c.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount, AccountLevel,"
                          " Remarks, CellNo, LiscNo, LiscDate) VALUES (130101, 'Ali Traders', 'Detail', 130000, 3,"
                          " 'Mall Road, Lahore', '0300-1234567', 'L-9', ?)"),
           {QDate(2027, 1, 31)});
    const qint64 group = c.insertReturningId(
        QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (1, 'General', 1)"), {},
        QStringLiteral("GroupID"));
    std::vector<qint64> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(c.insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, ItemName, ItemNameUrdu, InUnit, GroupID) VALUES (?, ?, ?, 12, ?)"),
            {100 + i, QStringLiteral("Product number %1 of the shop").arg(i), QString::fromUtf8("صابن %1").arg(i), group},
            QStringLiteral("ItemID")));
    // Must come before saveInvoice, which takes the work date, session and accounts from these
    // settings. The two texts follow the load so that they stand whatever it read.
    settings::loadAppSettingsInto(t->settings, c, QDate::currentDate());
    t->settings.gCompanyName = QStringLiteral("Star Traders");
    t->settings.gLetterHeadFooter = QStringLiteral("Main Bazar, Lahore");
    for (const int lines : {10, 300})
        t->invoiceByLines[lines] = saveInvoice(*t, 130101, items, lines);
    targets.push_back(std::move(t));
}

std::string nameOf(const Target& t, int lines, int style)
{
    // Label SQLite, 10 lines and style 2 give "SQLite/10_lines/style_2".
    return QStringLiteral("%1/%2_lines/style_%3").arg(t.label).arg(lines).arg(style).toStdString();
}

// Fetch, shape, lay out and write the PDF: what Auto Print does with a folder printer.
void printToPdf(benchmark::State& state, Target* t, int lines, int style)
{
    // Made outside the timed loop and removed on return; each iteration writes to the same file
    // name in it.
    QTemporaryDir dir;
    trade::PrintOptions options;
    options.voucherId = t->invoiceByLines.at(lines);
    options.style = style;
    for (auto _ : state) {
        const auto job = trade::preparePrint(*t->connection, saleInvoice().docKind(), saleInvoice().print, options,
                                             t->settings, 12000);
        if (!job) {
            // Marks the run as failed, so ReportRuns keeps no figure for it and the summary leaves
            // its row out.
            state.SkipWithError("nothing to print");
            return;
        }
        report::exportToPdf(*trade::makePrintReport(*job), dir.filePath(QStringLiteral("invoice.pdf")));
    }
}

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Aggregates such as the mean of repeated runs are passed over, as are failed runs;
            // only measured times reach the summary.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // The adjusted time is per iteration in the run's own unit: 85 ms divided by 1000 is
            // stored as 0.085.
            secondsPer[run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double figureOf(const std::string& name)
{
    // Matches by prefix because the library can append parts such as "/iterations:1" to a
    // registered name. No name built here is the start of another, so the first match is the right
    // one. -1 means no figure was recorded.
    for (const auto& [run, seconds] : secondsPer)
        if (run.rfind(name, 0) == 0)
            return seconds;
    return -1;
}

void printSummary()
{
    std::printf("\n==== Sale invoice printing against its goals ====\n");
    // Goals are in seconds, like secondsPer, and are multiplied by 1000 only for printing. The
    // line counts and styles here must be among those main registers, or their rows are silently
    // left out.
    const std::pair<int, double> goals[] = {{10, 0.150}, {300, 1.0}};
    const std::pair<int, const char*> styles[] = {{2, "Invoice Print A"}, {0, "English Slip"}, {6, "Urdu Invoice A"}};
    for (const auto& t : targets) {
        std::printf("\n%s\n", qPrintable(t->label));
        for (const auto& [lines, goal] : goals) {
            for (const auto& [style, caption] : styles) {
                const double seconds = figureOf(nameOf(*t, lines, style));
                // Happens when a benchmark filter excluded the case or its run failed.
                if (seconds < 0)
                    continue;
                // The comparison is strict, so exactly 150 ms on 10 lines is NOT MET. The verdict
                // is only printed and does not change the exit code.
                std::printf("  %3d-line invoice, %-16s shaped and written to PDF: %8.1f ms   (goal: under %.0f ms) %s\n",
                            lines, caption, seconds * 1000, goal * 1000, seconds < goal ? "met" : "NOT MET");
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    // Must be set before QGuiApplication is constructed, which picks its platform then; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::BenchArgs args = bench::splitBenchArgs(argc, argv, {}, {});
    const QString dataDir = args.dataDir;
    std::vector<char*>& rest = args.rest;
    // Qt and the benchmark library each take this count by reference and remove the flags they
    // recognise, so whatever remains is rejected as unknown. It must outlive app, which keeps the
    // reference.
    int restCount = int(rest.size());
    QGuiApplication app(restCount, rest.data());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    try {
        QDir().mkpath(dataDir);
        // Needed before addTarget, whose saveInvoice looks up the sale invoice configuration.
        sales::registerSaleInvoiceConfigs();
        for (const db::Backend backend : bench::benchBackends())
            addTarget(backend, dataDir);
        // Line counts must be ones addTarget saved, since printToPdf looks them up with at(),
        // which throws on a missing key.
        for (const auto& t : targets)
            for (const int lines : {10, 300})
                for (const int style : {2, 0, 6})
                    benchmark::RegisterBenchmark(nameOf(*t, lines, style).c_str(), printToPdf, t.get(), lines, style)
                        ->Unit(benchmark::kMillisecond);
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printSummary();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_print: %s\n", error.what());
        // targets is a global and would otherwise outlive app, so connections opened before the
        // failure are closed here too.
        targets.clear();
        return 1;
    }
    targets.clear();   // connections close while Qt is still up
    benchmark::Shutdown();
    return 0;
}
