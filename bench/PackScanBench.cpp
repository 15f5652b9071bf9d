// A barcode scanned into "Sale Invoice (2)" on a business of 20,000 items
// (100,000 posting lines unless told), on SQLite and (under
// scripts/pg-test-server) on PostgreSQL: the scanner types the code and
// Enter, and the entry line fills with the item, its pack size, both rates
// and its stock. Prints Google Benchmark's table, then the figure against its
// goal: under 10 ms a scan.
//
//   bench_pack_scan [--lines=100000] [--data-dir=DIR] [--reuse] [benchmark flags]
#include "BenchDatabase.h"
#include "BenchProgram.h"
#include "DataGenerator.h"

#include "catalogue/ItemQueries.h"
#include "platform/appshell/ProcessMemory.h"
#include "platform/ui/Messages.h"
#include "sales/PackSaleScreens.h"
#include "settings/AppSettings.h"
#include "trade/EntryLinePanel.h"
#include "trade/HeaderPanel.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradeQueries.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <map>

using namespace orvex;

namespace {

// Message boxes during a run are counted as failures; questions answered Yes.
bench::RecordedMessages messages(true);

// The benchmarks keep a plain pointer to a target, so targets live on the heap and stay put while
// the vector grows. The member order matters: the screen is declared after the connection it works
// on and is therefore destroyed before it.
struct Target {
    QString label;
    std::unique_ptr<db::Connection> connection;
    bench::BusinessData data;
    settings::AppSettings settings;
    std::unique_ptr<trade::TradeDocumentScreen> screen;
};
std::vector<std::unique_ptr<Target>> targets;
// Keyed by the full benchmark name and filled by SummaryReporter; main reads it once the runs are
// over.
std::map<std::string, double> msPerScan;

// Makes 890 and the item code padded to ten digits: item 42 gives 8900000000042. The UPDATE in
// addTarget must write the same form, or no scan finds its item.
QString barcodeOf(qint64 itemCode) { return QStringLiteral("890%1").arg(itemCode, 10, 10, QLatin1Char('0')); }

void scan(benchmark::State& state, Target* t)
{
    // The application settings are process-wide, and a run for another database may have left its
    // own there.
    settings::setAppSettings(t->settings);
    // Google Benchmark can call this function several times while it settles the iteration count;
    // the screen is built on the first call and kept for the later ones.
    if (!t->screen) {
        t->screen = std::make_unique<trade::TradeDocumentScreen>(
            *t->connection, trade::screenConfig(QStringLiteral("frm_SalesInvoice2")));
        t->screen->show();
    }
    trade::TradeDocumentScreen& screen = *t->screen;
    screen.activateWindow();
    if (!QTest::qWaitForWindowActive(&screen)) {
        state.SkipWithError("the screen did not become active");
        return;
    }
    screen.newButton()->click();
    screen.findChild<trade::HeaderPanel*>()->presetParty(t->data.customers.first());
    auto* entry = screen.findChild<trade::EntryLinePanel*>();
    auto* code = entry->control(QStringLiteral("txt_ItemCode"));
    auto* batch = entry->control(QStringLiteral("txt_BatchNo"));
    auto* packRate = qobject_cast<QLineEdit*>(entry->control(QStringLiteral("txt_PackRate")));
    int round = 0;
    for (auto _ : state) {
        // Emptying the line and moving the focus back are preparation between scans and stay out
        // of the time.
        state.PauseTiming();
        // 7919 shares no factor with 20000, so the items come in a scattered order and none
        // repeats within 20,000 rounds: 1, 7920, 15839, 3758 and so on. The product is taken in 64
        // bits because an int would overflow after some 271,000 rounds.
        const QString typed = barcodeOf(1 + (qint64(round++) * 7919) % 20000);
        entry->clear();
        code->setFocus(Qt::OtherFocusReason);
        state.ResumeTiming();
        QTest::keyClicks(code, typed);
        QTest::keyClick(code, Qt::Key_Return);
        // A scan counts as done when the focus has moved on to the batch box and the pack rate is
        // filled. Without this check a barcode that found nothing would be timed as a fast scan.
        if (QApplication::focusWidget() != batch || packRate->text().isEmpty()) {
            state.SkipWithError(("no item filled for barcode " + typed.toStdString()).c_str());
            break;
        }
    }
    if (!messages.shown.isEmpty())
        state.SkipWithError(("a message box came up: " + messages.shown.join(QStringLiteral(" | ")).toStdString()).c_str());
    messages.shown.clear();
    // One click may only leave the entry being made, so a screen that is not back in Browse is
    // closed a second time. The next run then starts from the same state.
    screen.closeButton()->click();
    if (screen.mode() != trade::TradeDocumentScreen::Browse)
        screen.closeButton()->click();
    // Drops what the closing itself brought up, which would otherwise fail the next run.
    messages.shown.clear();
}

// The reads of one scan measured alone: a barcode lookup per character, then
// the item's stock text, rates and last batch (and, read but unused on this
// screen, its last sale rate to the party).
void scanQueries(benchmark::State& state, Target* t)
{
    settings::setAppSettings(t->settings);
    const settings::AppSettings& s = t->settings;
    const catalogue::StockSettings stock = catalogue::stockSettingsOf(s);
    int round = 0;
    for (auto _ : state) {
        const QString typed = barcodeOf(1 + (qint64(round++) * 7919) % 20000);
        qint64 item = 0;
        // A barcode of 13 characters makes 13 lookups, as typing it does; the result of the last
        // one, for the full code, is the item used below.
        for (int n = 1; n <= typed.size(); ++n)
            item = catalogue::findItemID(*t->connection, QString(), QStringLiteral("1"), typed.left(n));
        benchmark::DoNotOptimize(
            catalogue::stockBalanceText(*t->connection, stock, item, s.gWorkDate, s.gSessionID, true));
        benchmark::DoNotOptimize(trade::itemFacts(*t->connection, item));
        benchmark::DoNotOptimize(catalogue::lastBatchNo(*t->connection, item));
        benchmark::DoNotOptimize(catalogue::lastSaleRate(*t->connection, item, t->data.customers.first()));
    }
}

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // The adjusted time is in the run's own unit: dividing by the unit's multiplier gives seconds,
    // and 1000 turns them into milliseconds. Aggregates and failed runs are left out, and with
    // repetitions the last one stands.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                msPerScan[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
};

void addTarget(db::Backend backend, qint64 lines, const QString& dataDir, bool reuse)
{
    auto t = std::make_unique<Target>();
    t->label = QStringLiteral("%1/%2").arg(bench::backendName(backend)).arg(lines);
    const db::ConnectionSettings where =
        bench::benchDatabase(backend, QStringLiteral("orvex_pack_scan_%1").arg(lines), dataDir);
    // Asking for reuse when there is no database yet still generates one.
    const bool fresh = !(reuse && bench::benchDatabaseExists(where));
    t->connection = bench::openBenchDatabase(where, fresh);
    if (fresh) {
        std::fprintf(stderr, "Generating %lld posting lines with 20,000 items on %s ...\n",
                     static_cast<long long>(lines), qPrintable(bench::backendName(backend)));
        bench::GeneratorOptions options;
        options.postingLines = lines;
        options.items = 20000;
        t->data = bench::generateBusiness(*t->connection, options);
        // Puts ten zeros before the code and cuts ten characters from position length + 1: for
        // item 42 that is 000000000042 from position 3, which gives 0000000042. A kept database is
        // not rewritten.
        t->connection->exec(
            QStringLiteral("UPDATE Items SET BarCode = '890' || SUBSTR('0000000000' || CAST(ItemCode AS VARCHAR(20)),"
                           " LENGTH(CAST(ItemCode AS VARCHAR(20))) + 1, 10)"));
    } else {
        t->data = bench::describeBusiness(*t->connection);
    }
    // Loads the settings for the 365th day of the current session and keeps a copy, which scan
    // puts back before it measures.
    settings::loadAppSettings(*t->connection, t->data.currentFrom.addDays(364));
    t->settings = settings::appSettings();
    // Taken before the move into targets; the object itself does not move, so the pointer stays
    // good.
    Target* raw = t.get();
    benchmark::RegisterBenchmark(("scan_to_filled_line/" + t->label.toStdString()).c_str(), scan, raw)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("scan_queries_alone/" + t->label.toStdString()).c_str(), scanQueries, raw)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime();
    targets.push_back(std::move(t));
}

} // namespace

int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    // Qt chooses its platform when the QApplication is constructed, so this has to come first. A
    // platform already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::BenchArgs args = bench::splitBenchArgs(argc, argv, {100000}, QStringLiteral("--lines="));
    // One size is used: the first one given.
    const qint64 lines = args.sizes.value(0, 100000);
    const QString& dataDir = args.dataDir;
    std::vector<char*> rest = args.rest;
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    ui::Messages::install(&messages);
    bool allMet = true;
    try {
        sales::registerPackSaleConfigs();
        QDir().mkpath(dataDir);
        for (const db::Backend backend : bench::benchBackends())
            addTarget(backend, lines, dataDir, args.reuse);
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::printf("\n==== Scan to filled line against its goal ====\n");
        for (const auto& [name, ms] : msPerScan) {
            // The reported name carries suffixes for the minimum time and real time, so the
            // benchmark is recognised by how its name begins. The queries measured alone have no
            // goal.
            if (name.rfind("scan_to_filled_line", 0) != 0) {
                std::printf("  %-40s: %8.3f ms\n", name.c_str(), ms);
                continue;
            }
            const bool met = ms < 10;
            allMet = allMet && met;
            std::printf("  %-40s: %8.3f ms  (goal: under 10 ms) %s\n", name.c_str(), ms, met ? "met" : "NOT MET");
        }
        std::printf("\n%s\n", allMet ? "Every goal met." : "Some goals NOT met (see above).");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_pack_scan: %s\n", error.what());
        targets.clear();
        return 1;
    }
    // The targets are global and would otherwise outlive the QApplication; their screens and
    // connections must go while it still exists.
    targets.clear();
    benchmark::Shutdown();
    return 0;
}
