// The sale invoice on a business of 1,000,000 posting lines with 20,000
// items and 5,000 parties, on SQLite and (under scripts/pg-test-server) on
// PostgreSQL: saving a 10-line invoice through the whole save path against
// raw prepared inserts of the same rows, opening the screen, Next and
// Previous, filling the choosers, and an item code typed into the entry line.
// Prints Google Benchmark's table, then each figure against its goal, with
// the queries under it measured alone beside it.
//
//   bench_trade [--sizes=1000000] [--data-dir=DIR] [--reuse] [benchmark flags]
#include "BenchDatabase.h"
#include "BenchProgram.h"
#include "DataGenerator.h"
#include "TradeBenchSupport.h"

#include "accounts/AccountPicker.h"
#include "catalogue/ItemQueries.h"
#include "platform/appshell/ProcessMemory.h"
#include "platform/ui/RecordNavigator.h"
#include "sales/SaleInvoiceScreens.h"
#include "settings/AppSettings.h"
#include "trade/EntryLinePanel.h"
#include "trade/HeaderPanel.h"
#include "trade/PostingPlan.h"
#include "trade/StockCheck.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradeQueries.h"
#include "trade/Validation.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <cstdio>
#include <map>

using namespace orvex;
using bench::trade_support::Target;

namespace {

// Owns the targets for the whole run. The registered benchmarks hold plain pointers to them, which
// stay valid when the vector grows because only the unique_ptrs move.
std::vector<std::unique_ptr<Target>> targets;

// ---- 1. saving a 10-line sale invoice ----

enum class SavePart { Whole, ChecksOnly, StoreOnly };

// The whole save as the screen runs it on Save: the document checks (with the
// detail-account reads of the configured accounts), the stock of each row's
// item, then the store's save (number, previous balance, header, postings).
// The rounds take turns over 50 invoices of other items and customers, so
// that the saves pile no lines on the items and parties they read; the saved
// invoices are deleted afterwards.
void saveInvoice(benchmark::State& state, Target* t, SavePart part)
{
    t->use();
    std::vector<trade::DocumentValue> invoices;
    // Built before the loop, so that making the invoices is not part of the measured time.
    for (int i = 0; i < 50; ++i)
        invoices.push_back(t->tenLineInvoice(i));
    trade::DocumentStore store(*t->connection, t->config().storeConfig());
    const trade::SaveContext context = t->saveContext();
    const settings::AppSettings& s = settings::appSettings();
    // The fields set here are the same for every invoice; those that depend on the document are
    // filled in inside the loop. A new field of the second kind belongs there, or it would keep
    // one value for all rounds.
    trade::DocumentCheck check;
    check.kind = &t->config().docKind();
    check.model = t->config().entry.model;
    check.workDate = s.gWorkDate;
    check.sessionFrom = s.gSessionFrom;
    check.requireBookedBy = t->config().header.requireBookedBy;
    check.accounts = context.accounts;
    check.isDetailAccount = store.detailAccountCheck(check.accounts);
    const catalogue::StockSettings stock = catalogue::stockSettingsOf(s);
    // Created just before the loop and destroyed when the function returns, so its clean-up falls
    // outside the timing.
    const bench::trade_support::SavedSince saved(*t);
    int round = 0;
    for (auto _ : state) {
        // The 51st round takes the first invoice again.
        const trade::DocumentValue& value = invoices[std::size_t(round++ % invoices.size())];
        // ChecksOnly skips the save below and StoreOnly skips this block; Whole runs both. The two
        // partial figures therefore split up the whole one in the summary.
        if (part != SavePart::StoreOnly) {
            check.date = value.header.date;
            check.number = value.header.number.toLongLong();
            check.party = value.header.party;
            check.bookedBy = value.header.bookedBy;
            check.lines = &value.lines;
            check.totals = value.totals;
            // A refused invoice would make the figure meaningless, so the benchmark is marked as
            // failed. SkipWithError does not leave the loop by itself, hence the break.
            if (const auto refusal = trade::checkDocument(check)) {
                state.SkipWithError(refusal->text.toStdString().c_str());
                break;
            }
            // Asked as with CheckStockQTY 1, as the screen asks before a save: a short
            // row would be a question, answered Yes.
            benchmark::DoNotOptimize(trade::checkAllRowsAtSave(*t->connection, stock, s.gSessionID, 1, value.lines,
                                                               value.header.date, 0));
        }
        if (part != SavePart::ChecksOnly)
            benchmark::DoNotOptimize(store.saveNew(value, context).id);
    }
    state.SetItemsProcessed(state.iterations());
}

// Benchmarks are registered as plain functions taking a state and a target, so each part gets its
// own wrapper.
void saveWhole(benchmark::State& state, Target* t) { saveInvoice(state, t, SavePart::Whole); }
void saveChecks(benchmark::State& state, Target* t) { saveInvoice(state, t, SavePart::ChecksOnly); }
void saveStore(benchmark::State& state, Target* t) { saveInvoice(state, t, SavePart::StoreOnly); }

// Turns a failed statement into an exception carrying the driver's message and the SQL. It passes
// out of the benchmark to the handler in main and ends the run.
void check(QSqlQuery& q, bool ok)
{
    if (!ok)
        throw db::DbError(q.lastError().text(), q.lastQuery());
}

// The same Voucher row and VoucherDetails rows the store writes, with
// statements prepared once, in one transaction per document: no check, no
// number taken, no balance read.
void rawInsert(benchmark::State& state, Target* t)
{
    t->use();
    const trade::DocumentValue value = t->tenLineInvoice();
    // The header's own columns as name and value pairs. Names and placeholders are built from them
    // in the same order, which the binding in the loop relies on.
    const auto header = t->headerRow(value);
    const std::vector<accounts::PostingLine> lines = t->postingLines(value);
    QSqlDatabase& sql = t->connection->database();
    const bool pg = t->connection->isPostgres();
    QStringList names, marks;
    for (const auto& [column, v] : header) {
        names << column;
        marks << QStringLiteral("?");
    }
    // One query object per statement, so that the two inserts stay prepared from one document to
    // the next.
    QSqlQuery begin(sql), commit(sql), head(sql), line(sql);
    check(head, head.prepare(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks, %1)"
                                            " VALUES (?, ?, ?, ?, %2) RETURNING VoucherID")
                                 .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))));
    check(line, line.prepare(bench::rawLineInsert()));
    // PostgreSQL gets a real date, SQLite the ISO text.
    const QVariant date = pg ? QVariant(value.header.date) : QVariant(value.header.date.toString(Qt::ISODate));
    const QString remarks = trade::baseRemark(t->config().docKind(), value.header.number);
    const bench::trade_support::SavedSince saved(*t);
    qint64 number = 0;
    for (auto _ : state) {
        // IMMEDIATE takes SQLite's write lock at the start of the transaction and not at the first
        // insert.
        check(begin, begin.exec(pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")));
        head.bindValue(0, date);
        // A counter gives each document a number of its own, XX-1, XX-2 and so on, without asking
        // the database.
        const QString voucherNo = QStringLiteral("XX-%1").arg(++number);
        head.bindValue(1, voucherNo);
        head.bindValue(2, t->data.currentSession);
        head.bindValue(3, remarks);
        // Positions 0 to 3 are the fixed columns of the statement, so the header's first column is
        // bound at 4.
        for (int i = 0; i < int(header.size()); ++i)
            head.bindValue(4 + i, header[std::size_t(i)].second);
        check(head, head.exec() && head.next());
        // The key returned by the insert; every line of this document is bound to it.
        const qint64 id = head.value(0).toLongLong();
        // Closes the RETURNING result but keeps the statement prepared. SQLite refuses a COMMIT
        // while a writing statement is still open.
        head.finish();
        for (const accounts::PostingLine& l : lines) {
            const QVariantList values = bench::rawLineValues(id, l, date, t->data.currentSession, voucherNo);
            for (int i = 0; i < values.size(); ++i)
                line.bindValue(i, values.at(i));
            check(line, line.exec());
        }
        check(commit, commit.exec(QStringLiteral("COMMIT")));
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- 2. opening the screen ----

// Built, shown (loading its choosers and the latest invoice) and painted once.
void openScreen(benchmark::State& state, Target* t)
{
    // Only building, showing and the first round of events are timed. Each iteration makes a new
    // screen, so nothing held by an earlier one shortens the next.
    t->use();
    t->closeScreen();
    for (auto _ : state) {
        auto screen = std::make_unique<trade::TradeDocumentScreen>(*t->connection, t->config());
        screen->show();
        // Showing only queues the paint; this round of events carries it out inside the measured
        // time.
        QCoreApplication::processEvents();
        // An id of 0 means that no invoice was loaded, and the time would then be that of an empty
        // screen.
        if (screen->shownId() == 0) {
            state.SkipWithError("the screen shows no invoice");
            break;
        }
        // Taking the screen down is no part of opening it.
        state.PauseTiming();
        screen.reset();
        // Objects passed to deleteLater() wait for the event loop, which does not run here.
        // Sending their events now keeps them from piling up or being deleted in the next timed
        // stretch.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    t->failOnMessages(state);
}

// The first New on a screen just opened: the item list is read and built
// then, as the entry line is hidden while browsing.
void firstNewAfterOpen(benchmark::State& state, Target* t)
{
    t->use();
    t->closeScreen();
    for (auto _ : state) {
        // The opening is left out, and the clock runs for the click on New alone. The screen has
        // to be new in each round, since a second New would find the item list already read.
        state.PauseTiming();
        auto screen = std::make_unique<trade::TradeDocumentScreen>(*t->connection, t->config());
        screen->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        screen->newButton()->click();
        state.PauseTiming();
        // Tested with the clock stopped. A click that did not lead to Add mode has not done the
        // work to be measured.
        if (screen->mode() != trade::TradeDocumentScreen::Add) {
            state.SkipWithError("New did not start an invoice");
            break;
        }
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    t->failOnMessages(state);
}

// ---- 3. Next and Previous ----

void click(QWidget* screen, const char* name)
{
    // Looks the button up by object name at any depth, and a wrong name throws. click() returns
    // when the handlers connected directly have run, so the caller can read the new state at once.
    // A disabled button ignores the click.
    auto* button = screen->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button)
        throw db::DbError(QStringLiteral("no button %1").arg(QString::fromLatin1(name)));
    button->click();
}

// `step` is cmd_Next or cmd_Previous; at the end the screen goes back to
// the other end, unmeasured.
void navigate(benchmark::State& state, Target* t, const char* step, const char* restart)
{
    trade::TradeDocumentScreen& screen = t->screen();
    click(&screen, restart);
    for (auto _ : state) {
        // The id before and after the click tells whether the screen moved. An unchanged id, or 0,
        // means the end has been reached. The click that finds the end is still timed; only the
        // jump back is not.
        const qint64 before = screen.shownId();
        click(&screen, step);
        const qint64 after = screen.shownId();
        if (after == before || after == 0) {
            state.PauseTiming();
            click(&screen, restart);
            state.ResumeTiming();
        }
    }
    t->failOnMessages(state);
}

// Next starts from the first document and Previous from the last, so both have the whole table
// ahead of them.
void nextDocument(benchmark::State& state, Target* t) { navigate(state, t, "cmd_Next", "cmd_First"); }
void previousDocument(benchmark::State& state, Target* t) { navigate(state, t, "cmd_Previous", "cmd_Last"); }

// What a click runs beneath the widgets: the navigator's move and the
// document's load, from the same end as the clicks.
void navigatorAndLoad(benchmark::State& state, Target* t, bool next)
{
    // Works without a screen: a store and a navigator of its own, set up from the store's table,
    // key, statement and parameters. Comparing its figure with the clicks shows what the widgets
    // add.
    t->use();
    trade::DocumentStore store(*t->connection, t->config().storeConfig());
    ui::RecordNavigator navigator(*t->connection, store.navigatorTable(), store.navigatorKey(), store.navigatorSql());
    // Set before the first move, so that every move is limited by the same parameters.
    navigator.state().baseParams = store.navigatorParams();
    const qint64 restart = next ? ui::NavigateFirst : ui::NavigateLast;
    navigator.navigate(ui::NavigateRefresh);
    navigator.navigate(restart);
    for (auto _ : state) {
        // Tested before the move, so each round loads a document it has just moved to. Unlike in
        // navigate(), the jump back is timed here, once per pass over the table.
        if (navigator.currentKey() == (next ? navigator.maxKey() : navigator.minKey()))
            navigator.navigate(restart);
        navigator.navigate(next ? ui::NavigateNext : ui::NavigatePrevious);
        benchmark::DoNotOptimize(store.load(navigator.currentKey()));
    }
    t->failOnMessages(state);
}

void navigatorNext(benchmark::State& state, Target* t) { navigatorAndLoad(state, t, true); }
void navigatorPrevious(benchmark::State& state, Target* t) { navigatorAndLoad(state, t, false); }

// ---- 4. the choosers ----

void fillChoosers(benchmark::State& state, Target* t)
{
    // Uses the target's open screen, so only the refilling is timed and not the building of the
    // panels.
    trade::TradeDocumentScreen& screen = t->screen();
    auto* header = screen.findChild<trade::HeaderPanel*>();
    auto* entry = screen.findChild<trade::EntryLinePanel*>();
    for (auto _ : state) {
        header->fillChoosers(trade::HeaderPanel::ChooserFill::KeepShown);
        entry->fillItems();
    }
    t->failOnMessages(state);
}

// The counterpart of fillChoosers without widgets: parties, salesmen, transporters and items are
// read and the rows dropped. DoNotOptimize keeps the compiler from discarding results that nobody
// uses.
void chooserQueries(benchmark::State& state, Target* t)
{
    t->use();
    const settings::AppSettings& s = settings::appSettings();
    for (auto _ : state) {
        // Customers and suppliers come from one call, as two parent accounts of the same list.
        benchmark::DoNotOptimize(
            accounts::partyRows(*t->connection, {{s.gCustomerParentAccount, s.gSupplierParentAccount}, {}}));
        benchmark::DoNotOptimize(trade::salesmanRows(*t->connection, s.gSalemanParentAccount));
        benchmark::DoNotOptimize(accounts::partyRows(*t->connection, {{s.gTransporterParentAccount}, {}}));
        benchmark::DoNotOptimize(trade::itemRows(*t->connection));
    }
}

// ---- 5. code + Enter ----

// A new invoice for a customer; each round types a five-digit code whose
// first digits went in unmeasured (each of them fills the line for the item
// of that shorter code, as typing does), then the last digit and Enter.
void codeAndEnter(benchmark::State& state, Target* t)
{
    trade::TradeDocumentScreen& screen = t->screen();
    if (!t->startInvoice(state))
        return;
    auto* entry = screen.findChild<trade::EntryLinePanel*>();
    auto* code = entry->control(QStringLiteral("txt_ItemCode"));
    // Enter takes the focus here once an item has been filled in, which serves below as the proof
    // that the fill worked.
    auto* batch = entry->control(QStringLiteral("txt_BatchNo"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString typed = t->itemCode(round++);
        // Each round starts from an empty line, so nothing of the last item is left in it.
        entry->clear();
        code->setFocus(Qt::OtherFocusReason);
        // For the code 10234, 1023 goes in with the clock stopped; the 4 and Enter are timed.
        QTest::keyClicks(code, typed.chopped(1));
        state.ResumeTiming();
        QTest::keyClicks(code, typed.right(1));
        QTest::keyClick(code, Qt::Key_Return);
        // A code that finds no item would be quick and would flatter the figure, so it fails the
        // benchmark instead.
        if (QApplication::focusWidget() != batch) {
            state.SkipWithError(("no item filled for code " + typed.toStdString()).c_str());
            break;
        }
    }
    t->endInvoice(state);
}

// The same, typing all five digits and Enter measured.
void wholeCodeAndEnter(benchmark::State& state, Target* t)
{
    // With the code 10234 the line is filled for 1, 10, 102, 1023 and 10234 within one timed
    // round. The result is printed for information and has no goal.
    trade::TradeDocumentScreen& screen = t->screen();
    if (!t->startInvoice(state))
        return;
    auto* entry = screen.findChild<trade::EntryLinePanel*>();
    auto* code = entry->control(QStringLiteral("txt_ItemCode"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString typed = t->itemCode(round++);
        entry->clear();
        code->setFocus(Qt::OtherFocusReason);
        state.ResumeTiming();
        QTest::keyClicks(code, typed);
        QTest::keyClick(code, Qt::Key_Return);
    }
    t->endInvoice(state);
}

// The reads of one item fill: the item by its code, the stock balance text,
// the item's rates, the last sale rate to the party, the last batch and the
// last discount.
void itemFillQueries(benchmark::State& state, Target* t)
{
    // Runs the statements one after the other for the same codes that are typed in codeAndEnter,
    // with no screen involved. The first read turns the code into the item id that the others
    // need. The two reads of last rate and last discount also depend on the target's party.
    t->use();
    const settings::AppSettings& s = settings::appSettings();
    const catalogue::StockSettings stock = catalogue::stockSettingsOf(s);
    int round = 0;
    for (auto _ : state) {
        const qint64 item = catalogue::findItemID(*t->connection, t->itemCode(round++), QStringLiteral("1"), {});
        benchmark::DoNotOptimize(
            catalogue::stockBalanceText(*t->connection, stock, item, s.gWorkDate, s.gSessionID, true));
        benchmark::DoNotOptimize(trade::itemFacts(*t->connection, item));
        benchmark::DoNotOptimize(catalogue::lastSaleRate(*t->connection, item, t->party));
        benchmark::DoNotOptimize(catalogue::lastBatchNo(*t->connection, item));
        benchmark::DoNotOptimize(catalogue::lastDiscount(*t->connection, item, t->party));
    }
}

// ---- results ----

// Per iteration, by benchmark name: wall-clock and this process's CPU (which
// leaves out the PostgreSQL server's work and the wait for the disk).
std::map<std::string, double> seconds;
// Filled by SummaryReporter during the run and read by printSummary after it.
std::map<std::string, double> cpuSeconds;

// Prints the usual console table and on the way keeps the figures for the summary, since the
// library hands results only to its reporter.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Aggregates over repetitions and failed runs are left out. A failed benchmark thus
            // has no entry, and the summary treats it as not measured. With repetitions the last
            // one stays.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // The adjusted time is per iteration in the benchmark's own unit, and the multiplier
            // is that unit's count per second: 8 ms / 1000 = 0.008 s. function_name is the bare
            // registered name, without the suffixes for minimum time and real time that the full
            // name carries, so it matches nameOf().
            seconds[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            cpuSeconds[run.run_name.function_name] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Builds the key shared by registration and summary, such as sqlite/1000000/cmd_Next. Backend and
// size in it keep the targets apart in the maps.
std::string nameOf(const Target& t, const char* what) { return (t.label + QLatin1Char('/') + QLatin1String(what)).toStdString(); }

void printSummary()
{
    std::printf("\n==== Sale invoice against its goals ====\n");
    // Goes false at the first goal missed and stays so. A figure that was not measured, for
    // instance because of a benchmark filter, does not change it.
    bool allMet = true;
    for (const auto& t : targets) {
        std::printf("\n%s, %s posting lines (%s documents), %s items, %s parties\n",
                    qPrintable(bench::backendName(t->backend)), qPrintable(bench::trade_support::grouped(t->data.lines)),
                    qPrintable(bench::trade_support::grouped(t->data.documents)),
                    qPrintable(bench::trade_support::grouped(t->data.items.size())),
                    qPrintable(bench::trade_support::grouped(t->data.customers.size() + t->data.suppliers.size())));
        // Seconds from the map as milliseconds, or -1 when there is no entry; the tests for >= 0
        // below rely on that.
        const auto ms = [&](const char* key) {
            const auto found = seconds.find(nameOf(*t, key));
            return found == seconds.end() ? -1.0 : found->second * 1000;
        };
        const auto cpuMs = [&](const char* key) {
            const auto found = cpuSeconds.find(nameOf(*t, key));
            return found == cpuSeconds.end() ? -1.0 : found->second * 1000;
        };
        // The save is judged against the raw inserts of the same run and not by a fixed time, so
        // both have to be there or the whole block is left out.
        const double save = ms("save_10_line_invoice"), raw = ms("raw_prepared_inserts");
        if (save > 0 && raw > 0) {
            // A save of 9 ms against 5 ms raw is 1.80x and meets the goal; exactly twice still
            // does.
            const bool met = save <= 2 * raw;
            allMet &= met;
            std::printf("  1. 10-line invoice, whole save path       : %8.3f ms  (client CPU %.3f ms)\n", save,
                        cpuMs("save_10_line_invoice"));
            std::printf("     same rows, raw prepared inserts        : %8.3f ms  (client CPU %.3f ms)\n", raw,
                        cpuMs("raw_prepared_inserts"));
            std::printf("     save / raw                             : %8.2fx     (goal: within 2x) %s\n", save / raw,
                        met ? "met" : "NOT MET");
            if (ms("save_checks_only") >= 0 && ms("store_save_new_only") >= 0)
                std::printf("     of it: checks and stock of 10 rows     : %8.3f ms;  DocumentStore::saveNew %8.3f ms"
                            " (%.2fx raw)\n",
                            ms("save_checks_only"), ms("store_save_new_only"), ms("store_save_new_only") / raw);
        }
        struct Goal {
            const char* key;
            const char* caption;
            double goalMs;
            const char* beneath;       // the same work without widgets, shown beside it
            const char* beneathCaption;
        };
        // The keys must match the names registered in addTarget. One that matches nothing is
        // reported as not measured.
        const Goal goals[] = {
            {"open_sale_invoice_screen", "2. open the sale invoice screen", 150, nullptr, nullptr},
            {"cmd_Next", "3. Next", 20, "navigator_next_and_load", "navigator move + load alone"},
            {"cmd_Previous", "3. Previous", 20, "navigator_previous_and_load", "navigator move + load alone"},
            {"fill_choosers", "4. fill party, salesman and item choosers", 100, "chooser_queries",
             "their queries alone"},
            {"first_new_after_open", "4. first New after opening (items read)", 100, nullptr, nullptr},
            {"code_enter_fill", "5. code + Enter fills the entry line", 10, "item_fill_queries",
             "the fill's queries alone"},
        };
        for (const Goal& g : goals) {
            const double figure = ms(g.key);
            if (figure < 0) {
                std::printf("  %-43s:   not measured\n", g.caption);
                continue;
            }
            // Strictly under the goal: Next at 18 ms of 20 is 0.90 of it and met, at 20 ms it is
            // not.
            const bool met = figure < g.goalMs;
            allMet &= met;
            std::printf("  %-43s: %8.3f ms  (goal: under %.0f ms, %.2f of it) %s\n", g.caption, figure, g.goalMs,
                        figure / g.goalMs, met ? "met" : "NOT MET");
            // Shown only where the case has a counterpart without widgets and that was measured
            // too. A factor of 1.50x means that half as much again is spent outside the queries.
            if (g.beneath && ms(g.beneath) >= 0)
                std::printf("     %-40s: %8.3f ms  (%.2fx of it)\n", g.beneathCaption, ms(g.beneath),
                            figure / ms(g.beneath));
        }
        if (ms("whole_code_typed_and_enter") >= 0)
            std::printf("     all five digits typed, then Enter      : %8.3f ms  (each digit fills the line)\n",
                        ms("whole_code_typed_and_enter"));
    }
    std::printf("\n%s\n", allMet ? "Every goal met." : "Some goals NOT met (see above).");
}

// Opens or generates one database, prepares its target and registers the whole set of benchmarks
// for it. Nothing is measured yet; that happens in main once all targets exist.
void addTarget(db::Backend backend, qint64 size, const QString& dataDir, bool reuse)
{
    auto t = std::make_unique<Target>();
    t->backend = backend;
    t->label = QStringLiteral("%1/%2").arg(backend == db::Backend::Postgres ? QStringLiteral("pg") : QStringLiteral("sqlite")).arg(size);
    t->settings = bench::benchDatabase(backend, QStringLiteral("orvex_trade_%1").arg(size), dataDir);
    // Data is kept only when --reuse is given and the database is there; otherwise it is generated
    // anew.
    const bool fresh = !(reuse && bench::benchDatabaseExists(t->settings));
    t->connection = bench::openBenchDatabase(t->settings, fresh);
    if (fresh) {
        std::fprintf(stderr, "Generating %s posting lines on %s ...\n", qPrintable(bench::trade_support::grouped(size)),
                     qPrintable(bench::backendName(backend)));
        bench::GeneratorOptions options = bench::trade_support::generatorOptions(size);
        // The carriage return writes each count over the one before, so progress stays on one
        // line.
        options.progress = [](qint64 lines) { std::fprintf(stderr, "\r  %lld lines", static_cast<long long>(lines)); };
        QElapsedTimer timer;
        timer.start();
        t->data = bench::generateBusiness(*t->connection, options);
        std::fprintf(stderr, "\r  %s documents, %s lines in %.1f s\n",
                     qPrintable(bench::trade_support::grouped(t->data.documents)),
                     qPrintable(bench::trade_support::grouped(t->data.lines)), timer.elapsed() / 1000.0);
    } else {
        // Reused data is described from the database, so the target knows its accounts, items and
        // dates as it does after generating.
        t->data = bench::describeBusiness(*t->connection);
    }
    // Comes after both branches, as it needs the connection and the data to be in place.
    t->prepare();

    // The pointer given to the benchmarks. It stays valid after the move at the end, which hands
    // over ownership and leaves the object where it is.
    Target* raw = t.get();
    struct Entry {
        const char* name;
        void (*fn)(benchmark::State&, Target*);
        double minTime;
    };
    // These names are looked up again in printSummary, so renaming one here means renaming it
    // there. Opening the screen gets two seconds as its minimum, the others one.
    const Entry benches[] = {
        {"save_10_line_invoice", saveWhole, 1.0},
        {"raw_prepared_inserts", rawInsert, 1.0},
        {"save_checks_only", saveChecks, 1.0},
        {"store_save_new_only", saveStore, 1.0},
        {"open_sale_invoice_screen", openScreen, 2.0},
        {"cmd_Next", nextDocument, 1.0},
        {"cmd_Previous", previousDocument, 1.0},
        {"navigator_next_and_load", navigatorNext, 1.0},
        {"navigator_previous_and_load", navigatorPrevious, 1.0},
        {"fill_choosers", fillChoosers, 1.0},
        {"first_new_after_open", firstNewAfterOpen, 1.0},
        {"chooser_queries", chooserQueries, 1.0},
        {"code_enter_fill", codeAndEnter, 1.0},
        {"whole_code_typed_and_enter", wholeCodeAndEnter, 1.0},
        {"item_fill_queries", itemFillQueries, 1.0},
    };
    // UseRealTime makes the wall clock decide how many iterations are run, so waiting for the
    // database server or the disk counts in full.
    for (const Entry& e : benches)
        benchmark::RegisterBenchmark(nameOf(*raw, e.name).c_str(), e.fn, raw)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(e.minTime)
            ->UseRealTime();
    targets.push_back(std::move(t));
}

} // namespace

int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    // Has to come before the QApplication, which picks its platform plugin when it is constructed.
    bench::runOffscreenQuietly();
    QApplication app(argc, argv);
    const bench::BenchArgs args = bench::splitBenchArgs(argc, argv, {1000000});
    const QString& dataDir = args.dataDir;
    // A copy, because Initialize removes the flags it knows from the list it is given. The
    // program's own options were taken out by splitBenchArgs.
    std::vector<char*> rest = args.rest;
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    try {
        sales::registerSaleInvoiceConfigs();
        QDir().mkpath(dataDir);
        const std::vector<db::Backend> backends = bench::benchBackends();
        // One target for each pair of size and backend: two sizes on two backends make four, each
        // with its own benchmarks.
        for (const qint64 size : args.sizes)
            for (const db::Backend backend : backends)
                addTarget(backend, size, dataDir, args.reuse);
        SummaryReporter reporter;
        // Runs on this thread, so an exception from a benchmark reaches the handler below, and no
        // summary is printed then.
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printSummary();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_trade: %s\n", error.what());
        // The targets are global and would otherwise be destroyed after `app`, which ends with
        // this function.
        targets.clear();
        return 1;
    }
    targets.clear();   // screens and connections go while Qt is still up
    benchmark::Shutdown();
    return 0;
}
