/*
 * Runs one piece of work at a time on its own thread and hands progress and outcome back as queued
 * calls, so the signals are emitted in the job's thread. m_thread doubles as the busy flag: start
 * sets it, and done clears it once the thread has ended.
 */
#include "BackupJob.h"

#include <QPointer>
#include <QProgressBar>
#include <QThread>

namespace orvex::shell {

BackupJob::BackupJob(QObject* parent) : QObject(parent) {}

BackupJob::~BackupJob()
{
    // The work cannot be stopped half-way: wait for it rather than leave it
    // running without anyone to hear how it ended.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool BackupJob::start(Work work)
{
    if (m_thread)
        return false;
    QPointer<BackupJob> self(this);
    m_thread = QThread::create([self, work = std::move(work)] {
        const BackupProgress progress = [self](int percent) {
            if (self)
                QMetaObject::invokeMethod(self, [self, percent] { if (self) emit self->progressed(percent); },
                                          Qt::QueuedConnection);
        };
        QString error;
        int number = 0;
        // An exception leaving the thread function would end the program, so each is turned into a
        // number and a text. BackupError comes first because the std::exception handler would also
        // catch it and lose its number.
        try {
            work(progress);
        } catch (const BackupError& e) {
            error = e.message();
            number = e.number();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
            number = int(BackupFailure::Other);
        } catch (...) {
            error = QStringLiteral("Unknown error");
            number = int(BackupFailure::Other);
        }
        if (self)
            QMetaObject::invokeMethod(
                self, [self, number, error] { if (self) self->done(number, error); }, Qt::QueuedConnection);
    });
    m_thread->start();
    return true;
}

void BackupJob::done(int errorNumber, const QString& error)
{
    // This call was queued from inside the thread function, which may still be returning, and a
    // running QThread must not be deleted. The pointer is cleared before the signal so that a
    // receiver can start the next job at once.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit finished(errorNumber, error);
}

void resetJobProgress(QProgressBar& bar, bool running, bool postgres)
{
    if (running && postgres)
        bar.setRange(0, 0);
    else
        bar.setRange(0, 100);
    bar.setValue(0);
}

} // namespace orvex::shell
