/*
 * Shows one report in a window of its own or as a maximized sub-window of the main window.
 * openReportViewer hands the report over before it shows the window, and the first show event
 * loads it into the viewer control; a report set after that is loaded at once. Escape is caught
 * through an application-wide event filter, which is in place from the constructor to the
 * destructor.
 */
#include "frm_ReportViewer.h"

#include "frm_Main.h"

#include "platform/report/ReportViewerControl.h"
#include "platform/report/ShowInViewer.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/ScreenFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVBoxLayout>

namespace orvex::shell {

frm_ReportViewer::frm_ReportViewer(QWidget* parent)
    : QWidget(parent), m_viewer(new report::ReportViewerControl(this))
{
    setObjectName(QStringLiteral("frm_ReportViewer"));
    setWindowTitle(QStringLiteral("Report Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
    // The window sees key presses before its controls: Esc closes it
    // whichever control has the focus.
    qApp->installEventFilter(this);
}

frm_ReportViewer::~frm_ReportViewer()
{
    qApp->removeEventFilter(this);
    // The control holds a plain pointer to the report and, as a child widget, outlives m_temp,
    // because members go before QWidget deletes its children. Emptying it here keeps it from
    // pointing at a freed report.
    m_viewer->setReportSource(nullptr);
    m_viewer->viewReport();
}

void frm_ReportViewer::setTemp(std::unique_ptr<report::Report> report)
{
    m_temp = std::move(report);
    if (m_loaded)
        load();
}

void frm_ReportViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        // Set before the load, so that a later show does not load again, even when the first load
        // threw.
        m_loaded = true;
        ui::guarded([this] { load(); });
    }
}

void frm_ReportViewer::load()
{
    m_viewer->setReportSource(m_temp.get());
    m_viewer->viewReport();
}

bool frm_ReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter gets the key presses of the whole program; those outside this window pass
        // through untouched.
        if (widget && (widget == this || isAncestorOf(widget))) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                closeViewer();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm_ReportViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeViewer();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frm_ReportViewer::closeViewer()
{
    ui::closeScreen(this);
}

frm_ReportViewer* openReportViewer(std::unique_ptr<report::Report> report, int zoom)
{
    auto* viewer = new frm_ReportViewer;
    viewer->setTemp(std::move(report));
    frm_Main* main = frm_Main::instance();
    if (main && main->mdiArea()) {
        ui::addScreenWindow(main->mdiArea(), viewer)->showMaximized();
    } else {
        viewer->showMaximized();
    }
    viewer->CRViewer()->setZoom(zoom);
    return viewer;
}

void installReportViewer()
{
    report::setReportViewerOpener(
        [](std::unique_ptr<report::Report> report, int zoom) { openReportViewer(std::move(report), zoom); });
}

} // namespace orvex::shell
