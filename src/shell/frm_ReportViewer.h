#pragma once

#include "platform/report/Report.h"

#include <QWidget>

#include <memory>

namespace orvex::report {
class ReportViewerControl;
}

namespace orvex::shell {

// The report viewer window: shows one report (its Temp), which it owns from
// the moment it is set and releases when it closes. A new window per preview.
class frm_ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit frm_ReportViewer(QWidget* parent = nullptr);
    ~frm_ReportViewer() override;

    // Temp: the report to show. Setting it does not show the window.
    void setTemp(std::unique_ptr<report::Report> report);
    report::Report* temp() const { return m_temp.get(); }

    report::ReportViewerControl* CRViewer() const { return m_viewer; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void closeViewer();

    std::unique_ptr<report::Report> m_temp;
    report::ReportViewerControl* m_viewer;
    bool m_loaded = false;
};

// Opens a new viewer window for the report: a maximized sub-window of the
// main window when there is one, else a window of its own. `zoom` is 1 for
// the page width, 2 for the whole page, otherwise a percentage.
frm_ReportViewer* openReportViewer(std::unique_ptr<report::Report> report, int zoom = 1);

// Makes openReportViewer the viewer that report::showInViewer hands reports
// to (called once at start).
void installReportViewer();

} // namespace orvex::shell
