#include "AtChannel.h"

#include "GsmText.h"
#include "SerialLink.h"

#include <QRegularExpression>

#include <functional>

namespace orvex::modem {

void AtJob::writeCommand(const QString& command)
{
    // Half a line the modem left unended (a reply that stopped) would be
    // glued to the echo and hide it.
    m_channel->m_reader.dropPartial();
    m_channel->m_commandEcho = command;
    m_channel->m_textEcho.clear();
    m_channel->m_link.write(command.toLatin1() + '\r');
}

void AtJob::writeText(const QByteArray& text)
{
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]+"));
    m_channel->m_textEcho = decodeText(text).split(lineEnds, Qt::SkipEmptyParts);
    m_channel->m_link.write(text + CtrlZ);
}

void AtJob::writeRaw(const QByteArray& bytes) { m_channel->m_link.write(bytes); }

void AtJob::arm(int ms) { m_channel->m_timer.start(qMax(0, ms)); }

void AtJob::unanswered()
{
    AtChannel& channel = *m_channel;
    channel.setAnswering(false);
    // A modem that echoes keeps the answers apart by itself, unless it
    // answered without its echo (it may have stopped echoing).
    if (channel.m_echo != AtChannel::Echo::On || channel.m_earlyResult) {
        channel.m_echo = AtChannel::Echo::Unknown;
        channel.m_resync = true;
    }
}

const ModemTimings& AtJob::timings() const { return m_channel->m_timings; }

bool AtJob::lineUnderWay() const { return !m_channel->m_reader.partial().isEmpty(); }

namespace {

// Turns the echo on and waits for an answer or its wait, whatever the answer
// is. From then on each command's answer follows its echo; a modem that
// did not take it (one that was dead, or refuses it) answers without echo,
// which a wait that runs out finds out again.
class ResyncJob final : public AtJob {
public:
    explicit ResyncJob(std::function<void()> done) : m_done(std::move(done)) {}

protected:
    void start() override
    {
        writeCommand(QStringLiteral("ATE1"));
        arm(timings().commandMs);
    }
    void line(const AtLine& line) override
    {
        if (line.isFinal())
            finish();
    }
    void timeout() override { finish(); }
    void lost() override { finish(); }
    void report() override { m_done(); }

private:
    std::function<void()> m_done;
};

} // namespace

AtChannel::AtChannel(SerialLink& link, const ModemTimings& timings, QObject* parent)
    : QObject(parent), m_link(link), m_timings(timings)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AtChannel::onTimeout);
    connect(&m_link, &SerialLink::received, this, &AtChannel::onReceived);
    connect(&m_link, &SerialLink::lost, this, &AtChannel::onLost);
}

AtChannel::~AtChannel() = default;

void AtChannel::submit(std::unique_ptr<AtJob> job)
{
    job->m_channel = this;
    m_queue.push_back(std::move(job));
    startNext();
}

void AtChannel::cancelAll()
{
    forgetModem();
    m_timer.stop();
    m_queue.clear();
    if (m_active)
        retire(std::move(m_active));
    m_commandEcho.clear();
    m_textEcho.clear();
}

void AtChannel::cutAll()
{
    m_queue.clear();
    if (!m_active)
        return;
    m_timer.stop();
    m_active->lost();
    m_active->finish();
    std::unique_ptr<AtJob> done = std::move(m_active);
    m_commandEcho.clear();
    m_textEcho.clear();
    // What the report queues goes too, unstarted and unreported.
    const bool starting = m_starting;
    m_starting = true;
    done->report();
    m_starting = starting;
    m_queue.clear();
}

void AtChannel::retire(std::unique_ptr<AtJob> job)
{
    // A job may be cancelled from inside one of its own hooks: it goes
    // once the event in hand is done.
    std::shared_ptr<AtJob> retired(std::move(job));
    QTimer::singleShot(0, this, [retired] {});
}

void AtChannel::setAnswering(bool answering)
{
    if (answering == m_answering)
        return;
    m_answering = answering;
    emit answeringChanged(answering);
}

void AtChannel::forgetModem()
{
    m_echo = Echo::Unknown;
    m_earlyResult = false;
    m_resync = false;
}

void AtChannel::startNext()
{
    // A job that finishes while starting reports from settle(); its
    // report may submit again, which lands here nested: the outer loop
    // goes on.
    if (m_starting)
        return;
    m_starting = true;
    while (!m_active && !m_queue.empty()) {
        if (m_resync && m_link.isOpen()) {
            m_resync = false;
            m_active = std::make_unique<ResyncJob>([this] { m_echo = Echo::On; });
            m_active->m_channel = this;
        } else {
            m_active = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_earlyResult = false;
        m_commandEcho.clear();
        m_textEcho.clear();
        if (m_link.isOpen())
            m_active->start();
        else
            m_active->lost();
        m_starting = false;
        settle();
        m_starting = true;
    }
    m_starting = false;
}

void AtChannel::settle()
{
    if (!m_active || !m_active->m_done)
        return;
    m_timer.stop();
    std::unique_ptr<AtJob> done = std::move(m_active);
    m_commandEcho.clear();
    m_textEcho.clear();
    done->report();
    startNext();
}

void AtChannel::onReceived(const QByteArray& bytes)
{
    // A message text comes back in the modem's alphabet ("@" is its code 0):
    // while its echo is awaited the display shows it as the modem took it.
    emit logText(m_textEcho.isEmpty() ? decodeText(bytes) : decodeGsm(bytes));
    if (m_active) {
        m_active->received();
        settle();
    }
    m_reader.setPromptAwaited(m_active && m_active->awaitsPrompt());
    for (const AtEvent& event : m_reader.feed(bytes)) {
        const QString& text = event.text;
        if (event.kind == AtEvent::Line && m_active && !m_commandEcho.isEmpty() && text == m_commandEcho) {
            m_commandEcho.clear();
            m_echo = Echo::On;
            continue;
        }
        // Before the running command's echo, a modem that echoes is still
        // answering an earlier command.
        const bool beforeEcho = m_active && !m_commandEcho.isEmpty() && m_echo == Echo::On;
        if (event.kind == AtEvent::Prompt) {
            if (m_active && !beforeEcho) {
                setAnswering(true);
                m_active->prompt();
                settle();
            }
            continue;
        }
        const bool everyLine = m_active && m_active->takesEveryLine();
        if (text.isEmpty()) {
            if (everyLine && !beforeEcho) {
                m_active->line(classify(text));
                settle();
            }
            continue;
        }
        if (m_active && !m_textEcho.isEmpty()) {
            if (text == m_textEcho.front()) {
                m_textEcho.removeFirst();
                continue;
            }
            // The modem echoes the text before it answers: once another
            // line came, the echo is over (or the modem does not echo).
            m_textEcho.clear();
        }
        const AtLine line = classify(text);
        // A call rings also during a listing, whose lines the listing takes.
        if (line.kind == AtLine::Ring)
            m_ringSeen = true;
        if (beforeEcho && line.isFinal())
            m_earlyResult = true;
        if (!m_active || beforeEcho || (line.isUnsolicited() && !everyLine)) {
            emit unsolicited(text);
            continue;
        }
        if (line.isFinal()) {
            // A result with no echo before it, from a modem not yet seen to
            // echo: it does not echo.
            if (!m_commandEcho.isEmpty() && m_echo == Echo::Unknown)
                m_echo = Echo::Off;
            setAnswering(true);
        }
        m_active->line(line);
        settle();
    }
}

void AtChannel::onLost()
{
    m_reader.reset();
    forgetModem();
    if (!m_active)
        return;
    m_timer.stop();
    m_active->lost();
    settle();
}

void AtChannel::onTimeout()
{
    if (!m_active)
        return;
    m_active->timeout();
    settle();
}

} // namespace orvex::modem
