#pragma once

#include "BackupJob.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::shell {

// The text of a failed restore: "Error# ", the failure's number, two line
// breaks and the description.
QString restoreErrorText(int number, const QString& description);

// Replaces the database with a backup chosen in the drive, folder and file
// lists. It asks before it overwrites anything, closes the other open
// screens, keeps a safety copy of the current database until the restore
// has succeeded, then brings the restored database up to date, reloads the
// settings and asks for a login again: the signed-in employee's code may
// belong to someone else, or to no one, in the restored data. The work runs
// on a worker thread with a progress bar, while the rest of the program
// waits.
class frm_RestoreDB final : public QWidget {
    Q_OBJECT
public:
    explicit frm_RestoreDB(db::Connection& connection, QWidget* parent = nullptr);

    bool isBusy() const { return m_job.isRunning(); }
    QString folder() const { return m_folderPath; }
    // Shows the folder in the folder list and its matching files.
    void setFolder(const QString& path);

    // The screen's Restore.
    void startRestore();

signals:
    // After the restore and, when it replaced the data, the new login.
    void restoreFinished(bool succeeded);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refreshFiles();
    void setBusy(bool busy);
    void onFinished(int errorNumber, const QString& error);

    db::Connection& m_connection;
    BackupJob m_job;
    QString m_folderPath;
    bool m_loaded = false;

    QComboBox* m_drive = nullptr;
    QLabel* m_folderLabel = nullptr;
    QListWidget* m_dir = nullptr;
    QListWidget* m_file = nullptr;
    QLineEdit* m_extension = nullptr;
    QLineEdit* m_password = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace orvex::shell
