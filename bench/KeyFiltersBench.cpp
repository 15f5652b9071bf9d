// A key through the program's application-wide key filters, with 1, 8 and
// 16 screens open in the main window: an untaken Alt+Q pressed and let go in
// the last screen's first box (the key every filter is shown and none takes:
// the menu-key filter asks at each control of the box's way up whether a
// menu command is on the key), beside the same key in the same run with the
// menu-key filter out and the others in their places. Offscreen, on a new
// SQLite database. Prints Google Benchmark's table, then one line a count.
//
//   bench_keys [--data-dir=DIR] [benchmark flags]
#include "BenchDatabase.h"
#include "BenchProgram.h"

#include "platform/appshell/Logins.h"
#include "platform/appshell/ProcessMemory.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ApplicationFilter.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"
#include "shell/AllScreens.h"
#include "shell/frm_Main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>

using namespace orvex;

// What QTest hands the window system's keys through.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace {

// Screens that open on a new book without a word; the 1st, 8th and 16th
// have a box to type in while browsing (a voucher's number, a ledger's
// account).
const char* const kScreens[] = {
    "mnuAccCPV",        "mnuGeneralCOA",   "mnuRegionInfo",          "mnuSupplierInfo",
    "mnuSalesmanInfo",  "mnuCustomerInfo", "mnuTransInfo",           "mnuAccCRV",
    "mnuCompaniesInfo", "mnuRacksInfo",    "mnuCategoryInfo",        "mnuGroupInfo1",
    "mnuAccJV",         "mnuRptAcc_TrialBalance", "mnuRptSupplierlist", "mnuRptAcc_AccLedgerPartyWise",
};
constexpr int kMostScreens = int(std::size(kScreens));

// A message box stops the run.
bench::RecordedMessages messages(false);

std::unique_ptr<db::Connection> connection;
std::unique_ptr<shell::frm_Main> mainWindow;
std::map<int, std::map<bool, double>> figures;   // screens open -> with the menu-key filter -> µs a key

int openScreens() { return int(mainWindow->mdiArea()->subWindowList().size()); }

// Opens screens of the list until `count` are open; false (and the run
// marked failed) when one does not open.
bool haveOpen(benchmark::State& state, int count)
{
    for (int i = openScreens(); i < count; ++i) {
        mainWindow->runMenuCommand(QString::fromLatin1(kScreens[i]));
        QApplication::processEvents();
        if (!messages.shown.isEmpty() || openScreens() != i + 1) {
            state.SkipWithError(("the screen of " + std::string(kScreens[i]) + " did not open: " +
                                 messages.shown.join(QStringLiteral(" | ")).toStdString())
                                    .c_str());
            return false;
        }
    }
    return true;
}

// The first box of the active screen that takes the focus, focused.
QLineEdit* firstBox()
{
    QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
    if (!sub)
        return nullptr;
    for (QLineEdit* box : sub->findChildren<QLineEdit*>()) {
        if (box->isVisible() && box->isEnabled() && box->focusPolicy() != Qt::NoFocus) {
            box->setFocus(Qt::TabFocusReason);
            return QApplication::focusWidget() == box ? box : nullptr;
        }
    }
    return nullptr;
}

// The key filters put on again in their order, this one left out or not.
void useFilters(bool withMenuKeys)
{
    const QList<QObject*> filters = ui::keyFilters();
    for (QObject* filter : filters)
        qApp->removeEventFilter(filter);
    for (auto it = filters.crbegin(); it != filters.crend(); ++it) {
        if (withMenuKeys || (*it)->objectName() != u"MenuKeysFirst")
            qApp->installEventFilter(*it);
    }
}

void untakenAltKey(benchmark::State& state, int screens, bool withMenuKeys)
{
    if (!haveOpen(state, screens))
        return;
    QLineEdit* box = firstBox();
    if (!box) {
        state.SkipWithError("the last screen has no box to type in");
        return;
    }
    const QString before = box->text();
    QWindow* window = mainWindow->windowHandle();
    const QString q = QStringLiteral("q");
    useFilters(withMenuKeys);
    for (auto _ : state) {
        qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Q, Qt::AltModifier, q, false, 1);
        qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Q, Qt::AltModifier, q, false, 1);
    }
    useFilters(true);
    if (box->text() != before || QApplication::focusWidget() != box || openScreens() != screens)
        state.SkipWithError("the key did something");
}

class SummaryReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const auto screens = run.counters.find("screens");
            const auto withMenuKeys = run.counters.find("menu-key filter");
            if (screens != run.counters.end() && withMenuKeys != run.counters.end())
                figures[int(double(screens->second))][double(withMenuKeys->second) > 0] = run.GetAdjustedRealTime();
        }
    }
};

bool setUp(const QString& dataDir)
{
    connection = bench::openBenchDatabase(bench::benchDatabase(db::Backend::Sqlite, QStringLiteral("keys"), dataDir), true);
    if (appshell::needsAdministratorPassword(*connection)
        && !appshell::setAdministratorPassword(*connection, QStringLiteral("admin"), QStringLiteral("bench keys 7")))
        return false;
    const qint64 code =
        connection->scalar(QStringLiteral("SELECT MIN(EmployeeCode) FROM LoginInfo WHERE Password IS NOT NULL"))
            .toLongLong();
    settings::setCurrentLogin({code, 1, QStringLiteral("admin"), {}});
    settings::loadAppSettings(*connection, QDate::currentDate());
    db::setProcessConnection(connection.get());
    ui::Messages::install(&messages);
    shell::registerAllScreens(ui::ScreenRegistry::instance());
    mainWindow = std::make_unique<shell::frm_Main>();
    mainWindow->resize(1024, 710);
    mainWindow->show();
    QApplication::setActiveWindow(mainWindow.get());
    return QTest::qWaitForWindowActive(mainWindow.get());
}

} // namespace

int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    bench::runOffscreenQuietly();
    bench::BenchArgs args = bench::splitBenchArgs(argc, argv, {}, {});
    std::vector<char*>& rest = args.rest;
    int restCount = int(rest.size());
    QApplication app(restCount, rest.data());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    if (!bench::setUpBench("bench_keys", args.dataDir, [&args] { return setUp(args.dataDir); },
                           "the main window could not be set up"))
        return 1;
    // Fewer screens first: screens once open stay open.
    for (const int screens : {1, 8, kMostScreens}) {
        for (const bool withMenuKeys : {true, false}) {
            const std::string name = "untaken Alt+Q/" + std::to_string(screens) + (screens == 1 ? " screen" : " screens") +
                                     (withMenuKeys ? "/the four key filters" : "/no menu-key filter");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [screens, withMenuKeys](benchmark::State& state) {
                                             untakenAltKey(state, screens, withMenuKeys);
                                             state.counters["screens"] = screens;
                                             state.counters["menu-key filter"] = withMenuKeys ? 1 : 0;
                                         })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [screens, pair] : figures) {
        const auto with = pair.find(true);
        const auto without = pair.find(false);
        if (with == pair.end() || without == pair.end())
            continue;
        std::printf("untaken Alt+Q, %2d screen%s open: %7.1f us with the four key filters, %7.1f us with no menu-key"
                    " filter (the menu-key filter %+.1f us)\n",
                    screens, screens == 1 ? " " : "s", with->second, without->second, with->second - without->second);
    }
    mainWindow.reset();
    db::setProcessConnection(nullptr);
    connection.reset();
    benchmark::Shutdown();
    return 0;
}
