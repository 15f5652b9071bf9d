/*
 * Times report screens from the Show key to the painted page and holds each wait against the time
 * of the report's own job. measureScreenPaths derives the dates and the busiest customer, then
 * hands its cases one by one to measureCase. That opens the screen, lets the case set the filters,
 * reads them back from the panel and runs the job on the same values. PaintWatch ties key to page:
 * it has to be armed before the key is sent and is polled afterwards. A step that fails throws out
 * of measureScreenPaths, so the cases after it do not run.
 */
#include "ScreenPathBench.h"

#include "platform/db/Connection.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportViewerControl.h"
#include "platform/ui/DateEdit.h"
#include "reports/FilterPanel.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreen.h"
#include "reports/ReportScreens.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace orvex::bench {

namespace {

// Beyond the job, a wait no clerk notices between a key and the page.
constexpr double kUnseenMs = 50;

// Notes when the preview's page is painted for a report other than the one
// shown when it was armed.
class PaintWatch : public QObject {
public:
    // The preview has to outlive the watch; in measureCase the screen is declared first and so
    // goes last.
    explicit PaintWatch(report::ReportPreview* preview) : m_preview(preview)
    {
        preview->widget()->installEventFilter(this);
    }
    void arm()
    {
        // A repaint of the report already on show does not count. With no report shown yet this is
        // null, and the first report painted counts.
        m_before = m_preview->report();
        m_painted = false;
    }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Seen before the canvas paints; the paint is over when the event
        // loop comes back.
        if (event->type() == QEvent::Paint && m_preview->report() && m_preview->report() != m_before)
            m_painted = true;
        // False passes the event on to the widget; true would swallow the paint itself.
        return false;
    }

private:
    report::ReportPreview* m_preview;
    // Only compared by address, never read through, as that report may be gone by then.
    const report::Report* m_before = nullptr;
    bool m_painted = false;
};

struct ScreenCase {
    const char* label;
    const char* objectName;
    std::function<void(reports::ReportScreen&)> setUp;
    double goalMs = 0;   // besides the ratio; 0: none
};

// Finds a control by type and object name at any depth below the screen. A missing one throws, so
// that a renamed control cannot leave a case timed with the wrong filters.
template <class T>
T* child(reports::ReportScreen& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return found;
}

void measureCase(db::Connection& c, const ScreenCase& k, double ratioGoal, const MedianMs& medianMs,
                 const Verdict& verdict)
{
    const reports::ReportScreenConfig& config = reports::reportScreenConfig(QString::fromLatin1(k.objectName));
    reports::ReportScreen screen(c, config);
    screen.resize(1024, 700);
    screen.show();
    screen.activateWindow();
    // Access keys and typed text need an active window, so set-up and timing wait for it.
    if (!QTest::qWaitForWindowActive(&screen))
        throw std::runtime_error("the report screen did not become active");
    k.setUp(screen);
    // Lets events queued by the set-up run before the filters are read back.
    QApplication::processEvents();

    // The job the screen runs, timed as the other cases time it.
    const reports::FilterValues values = [&] {
        const auto* panel = screen.findChild<reports::FilterPanel*>();
        if (!panel)
            throw std::runtime_error("no filter panel");
        reports::FilterValues v = panel->read();
        // The job is run for the first style of the screen's config.
        v.style = 0;
        return v;
    }();
    int rows = 0, pages = 0;
    // Runs the whole job once and leaves its row and page counts in the outer variables for the
    // printed line. The page cache is declared after its report and so is destroyed before it.
    auto job = [&] {
        const reports::PreparedRun run = reports::prepareJob(c, config, values, settings::appSettings());
        if (!run.job)
            throw std::runtime_error("the screen's filters give no report");
        rows = run.job->rows.recordCount();
        std::unique_ptr<report::Report> made = reports::makeReport(*run.job);
        report::PageCache cache(*made);
        (void)cache.page(0);
        pages = cache.pageCount();
    };

    report::ReportViewerControl* viewer = screen.viewer();
    report::ReportPreview* preview = viewer->preview();
    PaintWatch watch(preview);
    // Turns the event loop in slices of up to 5 ms until the watch has seen the new page. The 60
    // second limit is tested between slices, so one long handler is not cut short.
    auto waitForPage = [&] {
        QElapsedTimer limit;
        limit.start();
        while (!watch.painted()) {
            if (limit.elapsed() > 60000)
                throw std::runtime_error("the viewer never painted the report");
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    };
    // The clerk's path: the access key of "Sho&w" to the page painted.
    auto keyToPage = [&] {
        // Armed first, because the page may be painted while the key click is still being handled.
        watch.arm();
        // The key goes to the widget with the focus, as from a keyboard, or to the screen when
        // none has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &screen, Qt::Key_W,
                        Qt::AltModifier);
        waitForPage();
    };
    // The viewer's share: the report made from a job run beforehand, shown
    // and painted.
    const reports::PreparedRun prepared = reports::prepareJob(c, config, values, settings::appSettings());
    // Keeps the report on show alive between calls. The old one is released only after the viewer
    // has been given the new one.
    std::unique_ptr<report::Report> shown;
    auto viewerShare = [&] {
        watch.arm();
        std::unique_ptr<report::Report> made = reports::makeReport(*prepared.job);
        viewer->setReportSource(made.get());
        viewer->viewReport();
        shown = std::move(made);
        // repaint() paints at once instead of queueing, so the painting falls inside the measured
        // call.
        preview->widget()->repaint();
    };
    // The job and the key taken in turns, so that a load that comes and goes
    // on the machine weighs on both alike.
    job();
    // This first round of job and key is not timed, so one-off loading stays out of the medians.
    // The job also throws here if the filters give none, before viewerShare uses the prepared one.
    keyToPage();
    std::vector<double> jobs, keysToPage;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer timer;
        timer.start();
        job();
        jobs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        keyToPage();
        keysToPage.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(jobs.begin(), jobs.end());
    std::sort(keysToPage.begin(), keysToPage.end());
    // Seven sorted samples: index 7 / 2 = 3 is the fourth, the median.
    const double jobMs = jobs[jobs.size() / 2];
    const double keyMs = keysToPage[keysToPage.size() / 2];
    const double viewerMs = medianMs(viewerShare, 5);
    const double paintMs = medianMs([&] { preview->widget()->repaint(); }, 5);
    // Takes the report away from the viewer before `shown` is destroyed, which happens before the
    // screen goes.
    viewer->setReportSource(nullptr);
    viewer->viewReport();

    // With a job of 4 ms and a key of 40 ms the ratio is 10, yet only 36 ms lie beyond the job, so
    // the first condition holds. A goal in milliseconds, where the case has one, must be met as
    // well.
    const double ratio = keyMs / jobMs;
    // A job of a few milliseconds puts noise in the ratio: what no clerk can
    // see beyond the job is met whatever the ratio.
    const bool met = (ratio <= ratioGoal || keyMs - jobMs <= kUnseenMs) && (k.goalMs <= 0 || keyMs <= k.goalMs);
    verdict(met);
    std::printf("  %-44s key to page %7.1f ms; job %7.1f ms (%d rows, %d pages) ratio %.2f (goal <= %.1f or under"
                " %.0f ms beyond the job%s) %s\n",
                k.label, keyMs, jobMs, rows, pages, ratio, ratioGoal, kUnseenMs,
                k.goalMs > 0 ? qPrintable(QStringLiteral(", under %1 ms").arg(k.goalMs)) : "", met ? "met" : "NOT MET");
    std::printf("  %-44s   beyond the job %6.1f ms; the viewer (report made, pages counted, first page laid out and"
                " painted) %6.1f ms, painting alone %5.1f ms\n", "", keyMs - jobMs, viewerMs, paintMs);
}

} // namespace

void measureScreenPaths(db::Connection& c, const BusinessData& data, double ratioGoal, double trialBalanceGoalMs,
                        const MedianMs& medianMs, const Verdict& verdict)
{
    const settings::AppSettings& s = settings::appSettings();
    // The day before the first of the last date's month: 2027-03-10 gives 2027-02-28.
    const QDate monthEnd = QDate(data.lastDate.year(), data.lastDate.month(), 1).addDays(-1);
    const QDate monthStart = std::max(QDate(monthEnd.year(), monthEnd.month(), 1), data.currentFrom);
    // Ties go to the lower account number, so the same data picks the same customer each time.
    const db::RecordSet busiest = c.query(
        QStringLiteral("SELECT d.AccountNo FROM VoucherDetails d INNER JOIN Accounts a ON a.AccountNo = d.AccountNo"
                       " WHERE a.ParentAccount = ? GROUP BY d.AccountNo ORDER BY COUNT(*) DESC, d.AccountNo"
                       " LIMIT 1"),
        {s.gCustomerParentAccount});
    // With no postings on any customer the ledger is run for the cash account instead.
    const qint64 customer = busiest.isEmpty() ? s.gCash : busiest.value(0, 0).toLongLong();
    auto sessionDates = [&](reports::ReportScreen& screen, const QDate& from, const QDate& to) {
        child<ui::DateEdit>(screen, "dtp_From")->setDate(from);
        child<ui::DateEdit>(screen, "dtp_To")->setDate(to);
    };
    const ScreenCase cases[] = {
        {"trial balance, whole session", "frm_rpt_TrialBalanceReport",
         [&](reports::ReportScreen& screen) {
             sessionDates(screen, data.currentFrom, data.lastDate);
             child<QCheckBox>(screen, "ChK_IncludeBalance")->setChecked(true);
         },
         trialBalanceGoalMs},
        {"Ledger A, busiest customer, whole session", "frm_rpt_AccountLedgerReport",
         [&](reports::ReportScreen& screen) {
             QLineEdit* box = child<QLineEdit>(screen, "txt_AccountNo");
             // The number is typed into the focused box, not set, so the box's own key handling
             // runs as it does for a clerk.
             box->setFocus(Qt::OtherFocusReason);
             QTest::keyClicks(box, QString::number(customer));
             sessionDates(screen, data.currentFrom, data.lastDate);
         }},
        {"day book, last full month", "frm_rpt_DayBookReport",
         [&](reports::ReportScreen& screen) { sessionDates(screen, monthStart, monthEnd); }},
    };
    std::printf("the clerk's wait: the screen's \"Sho&w\" key to the first page painted (goal: within %.1fx the"
                " report's job)\n", ratioGoal);
    for (const ScreenCase& k : cases)
        measureCase(c, k, ratioGoal, medianMs, verdict);
}

} // namespace orvex::bench
