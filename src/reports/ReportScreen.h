#pragma once

#include "ReportScreenConfig.h"

#include "platform/report/Paginator.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace orvex::db {
class Connection;
}
namespace orvex::report {
class Report;
class ReportViewerControl;
}

namespace orvex::reports {

class FilterPanel;

// The one report screen: a picture band with the heading, the filter panel
// (filters, style list, "Sho&w", "&Close") and the embedded viewer below.
// Everything a screen differs by comes from its configuration. It only reads.
class ReportScreen final : public QWidget {
    Q_OBJECT
public:
    ReportScreen(db::Connection& connection, const ReportScreenConfig& config, QWidget* parent = nullptr);
    ~ReportScreen() override;

    const ReportScreenConfig& config() const { return m_config; }
    report::ReportViewerControl* viewer() const { return m_viewer; }
    // The report the viewer shows; none before the first run that made one.
    const report::Report* shownReport() const { return m_report.get(); }
    bool isRunning() const { return m_running; }
    // The band, the whole filter panel and a usable viewer: in a window
    // smaller than this the screen keeps its layout and scrolls.
    QSize minimumSizeHint() const override;

    // "Sho&w": one run into the viewer.
    QStringList styleTexts() const;
    void showReport();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void activate();
    void run();
    void refuse(Refusal refusal);
    bool answerWhileRunning(const QString& status);
    report::LayoutProgress layoutProgress();

    db::Connection& m_connection;
    const ReportScreenConfig& m_config;
    QLabel* m_band = nullptr;
    QLabel* m_heading = nullptr;
    QFrame* m_frame = nullptr;
    int m_panelHeight = 0;   // pixels: as configured, grown where the captions needed room
    FilterPanel* m_panel = nullptr;
    QComboBox* m_style = nullptr;
    QPushButton* m_show = nullptr;
    QPushButton* m_close = nullptr;
    report::ReportViewerControl* m_viewer = nullptr;
    std::unique_ptr<report::Report> m_report;
    bool m_activated = false;
    bool m_shown = false;
    bool m_running = false;
    bool m_closeAfterRun = false;
    bool m_stopRequested = false;
    QElapsedTimer m_sinceAnswered;   // since the window last answered during a run
};

} // namespace orvex::reports
