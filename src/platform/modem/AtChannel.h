#pragma once

#include "AtReader.h"
#include "AtResult.h"
#include "ModemTimings.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <memory>

namespace orvex::modem {

class AtChannel;
class SerialLink;

// One exchange with the modem (a command, a message sent, a listing). The
// channel runs one at a time and hands it what the modem says; the job
// writes, arms its wait and finishes. Hooks never block and never run the
// event loop.
class AtJob {
public:
    virtual ~AtJob() = default;

protected:
    friend class AtChannel;

    // Called when the job's turn comes, with the link open.
    virtual void start() = 0;
    // A line of the exchange: never an echo, never an unsolicited notice.
    virtual void line(const AtLine&) {}
    virtual void prompt() {}
    // Bytes arrived (before their lines are handed on).
    virtual void received() {}
    virtual void timeout() = 0;
    // The link was lost, or was closed when the job's turn came.
    virtual void lost() = 0;
    // After finish(): tells the caller. May submit further jobs.
    virtual void report() = 0;

    // A command line: the text and one CR. Its echo is recognised.
    void writeCommand(const QString& command);
    // A message text after the prompt, then Ctrl-Z. Its echo is recognised.
    void writeText(const QByteArray& text);
    void writeRaw(const QByteArray& bytes);
    // Starts (or restarts) the job's one wait; timeout() when it runs out.
    void arm(int ms);
    // The job's wait ran out before the modem answered what it wrote: the
    // answer may still come, and must not be taken for a later command's.
    void unanswered();
    void finish() { m_done = true; }
    const ModemTimings& timings() const;
    // Bytes of a line whose end has not come yet.
    bool lineUnderWay() const;
    // Lines of the exchange that are empty are handed on only to jobs that
    // ask for every line (a listing, whose texts may hold any line).
    virtual bool takesEveryLine() const { return false; }
    // Only a job that writes a message text awaits the "> " prompt; to the
    // others it is text.
    virtual bool awaitsPrompt() const { return false; }

private:
    AtChannel* m_channel = nullptr;
    bool m_done = false;
};

// The one queue of exchanges on a link: one job at a time, every wait a
// timer. Lines outside an exchange, and the modem's notices (RING, +CLIP,
// +CMTI) at any time, go out as unsolicited(); every byte read goes out as
// logText() for the display, which no exchange reads (the echo of a message
// text read in the GSM alphabet, as the modem took it).
//
// A modem answers one command after another, each after its echo. Once the
// modem is seen to echo, what comes before a command's echo is the late
// answer of an earlier one (a wait that ran out) and not this command's: it
// goes out as unsolicited. A modem not seen to echo is brought back in step
// after a wait ran out, before the next job: ATE1 and its answer (or its
// wait), so that from then on the echo tells the answers apart.
class AtChannel final : public QObject {
    Q_OBJECT
public:
    AtChannel(SerialLink& link, const ModemTimings& timings, QObject* parent = nullptr);
    ~AtChannel() override;

    void submit(std::unique_ptr<AtJob> job);
    // Drops the queued jobs and the one running, without reports.
    void cancelAll();
    // Drops the queued jobs without reports and ends the running one as if
    // the link were lost (it reports, by its own rule for a cut exchange).
    void cutAll();
    bool isBusy() const { return m_active != nullptr; }
    int waiting() const { return int(m_queue.size()); }

    // A line exactly "RING" came since the last clearRing().
    bool ringSeen() const { return m_ringSeen; }
    void clearRing() { m_ringSeen = false; }

    const ModemTimings& timings() const { return m_timings; }
    void setTimings(const ModemTimings& timings) { m_timings = timings; }
    SerialLink& link() const { return m_link; }

    // False from a wait that ran out unanswered until the modem answers a
    // command again.
    bool isAnswering() const { return m_answering; }

signals:
    void logText(const QString& text);
    void unsolicited(const QString& line);
    void answeringChanged(bool answering);

private:
    friend class AtJob;

    void onReceived(const QByteArray& bytes);
    void onLost();
    void onTimeout();
    void startNext();
    // After every hook of the running job: reports a finished job and
    // starts the next.
    void settle();
    void retire(std::unique_ptr<AtJob> job);
    void setAnswering(bool answering);
    // Forgets what the modem was seen to do: another modem may answer next.
    void forgetModem();

    SerialLink& m_link;
    ModemTimings m_timings;
    AtReader m_reader;
    QTimer m_timer;
    std::deque<std::unique_ptr<AtJob>> m_queue;
    std::unique_ptr<AtJob> m_active;
    QString m_commandEcho;
    QStringList m_textEcho;
    bool m_ringSeen = false;
    bool m_starting = false;

    enum class Echo { Unknown, On, Off };
    Echo m_echo = Echo::Unknown;
    // A final result line came before the running command's echo.
    bool m_earlyResult = false;
    // Bring the modem back in step before the next job.
    bool m_resync = false;
    bool m_answering = true;
};

} // namespace orvex::modem
