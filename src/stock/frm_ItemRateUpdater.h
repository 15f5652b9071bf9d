#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
}

namespace orvex::stock {

// Resets every item's pack purchase and sale rates from its latest
// pack-rate purchase and sale invoice lines, in one run.
class frm_ItemRateUpdater final : public QWidget {
    Q_OBJECT
public:
    explicit frm_ItemRateUpdater(db::Connection& connection, QWidget* parent = nullptr);

    bool isRunning() const { return m_running; }

signals:
    // An item of the run has been written (inside the run's transaction).
    void progressed(int done, int total);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void activate();
    void start();
    void closeScreen();

    db::Connection& m_connection;
    bool m_shown = false;
    bool m_running = false;
    ui::DataCombo* m_session = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace orvex::stock
