#pragma once

#include "BackupCrypto.h"

#include <QObject>
#include <QString>

#include <functional>

class QProgressBar;
class QThread;

namespace orvex::shell {

// Runs a backup or a restore on a worker thread so the window stays
// responsive, and reports back on the thread that started it.
class BackupJob final : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const BackupProgress& progress)>;

    explicit BackupJob(QObject* parent = nullptr);
    ~BackupJob() override;

    // Starts the work; false when a job is already running.
    bool start(Work work);
    bool isRunning() const { return m_thread != nullptr; }

signals:
    // 0 to 100.
    void progressed(int percent);
    // An empty error (number 0) when the work succeeded; otherwise the
    // failure's number (BackupFailure) and its text.
    void finished(int errorNumber, const QString& error);

private:
    void done(int errorNumber, const QString& error);

    QThread* m_thread = nullptr;
};

// Sets a job's progress bar back to 0; while the job runs on PostgreSQL the
// bar only shows that work goes on, as pg_dump and pg_restore tell nothing of
// their progress.
void resetJobProgress(QProgressBar& bar, bool running, bool postgres);

} // namespace orvex::shell
