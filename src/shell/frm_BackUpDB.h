#pragma once

#include "BackupJob.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace orvex::db {
class Connection;
}

namespace orvex::shell {

// Writes a full backup of the database into the backup folder of the
// configuration, encrypted with the backup password when one is set. The
// work runs on a worker thread with a progress bar; the screen stays open
// (and cannot be closed) until it is done.
class frm_BackUpDB final : public QWidget {
    Q_OBJECT
public:
    explicit frm_BackUpDB(db::Connection& connection, QWidget* parent = nullptr);

    bool isBusy() const { return m_job.isRunning(); }
    // The file of the last backup started.
    QString backupFile() const { return m_file; }

    // Backs the database up into the folder shown; the screen's Ok.
    void startBackUp();

signals:
    void backupFinished(bool succeeded);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void readSettings();
    void setBusy(bool busy);
    void onFinished(const QString& error);

    db::Connection& m_connection;
    BackupJob m_job;
    QString m_file;
    bool m_passwordSet = false;
    bool m_shown = false;

    QComboBox* m_folder = nullptr;
    QLineEdit* m_password = nullptr;
    QProgressBar* m_progress = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace orvex::shell
