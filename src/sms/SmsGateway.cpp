#include "SmsGateway.h"

#include "InboxReader.h"
#include "MessageText.h"
#include "ModemSetup.h"
#include "OutboxSender.h"

#include "platform/modem/AtChannel.h"
#include "platform/modem/AtJobs.h"
#include "platform/modem/SerialLink.h"

#include <type_traits>

namespace orvex::sms {

SmsGateway::SmsGateway(db::Connection& connection, const modem::ModemTimings& timings,
                       std::unique_ptr<modem::SerialLink> link, QObject* parent)
    : QObject(parent), m_connection(connection),
      m_link(link ? std::move(link) : std::make_unique<modem::QtSerialLink>())
{
    m_channel = std::make_unique<modem::AtChannel>(*m_link, timings);
    m_setup = std::make_unique<ModemSetup>(*m_channel);
    m_outbox = std::make_unique<OutboxSender>(connection, *m_channel);
    m_inbox = std::make_unique<InboxReader>(connection, *m_channel);

    connect(m_channel.get(), &modem::AtChannel::logText, this, &SmsGateway::logBytes);
    connect(m_channel.get(), &modem::AtChannel::answeringChanged, this, &SmsGateway::modemAnsweringChanged);
    connect(m_link.get(), &modem::SerialLink::lost, this, &SmsGateway::onLost);
    connect(m_setup.get(), &ModemSetup::finished, this, &SmsGateway::onSetUpFinished);
    const auto relay = [this](auto* part) {
        using Part = std::remove_pointer_t<decltype(part)>;
        connect(part, &Part::logCleared, this, &SmsGateway::clearLog);
        connect(part, &Part::logLine, this, &SmsGateway::logLine);
        connect(part, &Part::failure, this, &SmsGateway::failure);
    };
    relay(m_outbox.get());
    relay(m_inbox.get());
    connect(m_outbox.get(), &OutboxSender::progress, this, &SmsGateway::outboxProgress);
}

SmsGateway::~SmsGateway()
{
    stop();
    // The parts refer to the channel: they go first.
    m_inbox.reset();
    m_outbox.reset();
    m_setup.reset();
    m_channel.reset();
}

void SmsGateway::logBytes(const QString& text)
{
    if (text.isEmpty())
        return;
    m_logAtLineStart = text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    emit logText(text);
}

void SmsGateway::logLine(const QString& text)
{
    // A marker after half a line the modem sent is not glued to it.
    QString line = m_logAtLineStart ? text : QStringLiteral("\r\n") + text;
    if (!line.endsWith(QLatin1Char('\n')))
        line += QStringLiteral("\r\n");
    m_logAtLineStart = true;
    emit logText(line);
}

void SmsGateway::clearLog()
{
    m_logAtLineStart = true;
    emit logCleared();
}

void SmsGateway::setFromNumber(const QString& fromNo) { m_outbox->setFromNumber(fromNo); }

void SmsGateway::setSimNumber(const QString& simNo) { m_inbox->setSimNumber(simNo); }

std::optional<QString> SmsGateway::connectPort(const QString& portText)
{
    if (m_link->isOpen())
        return std::nullopt;
    if (std::optional<QString> failure = m_link->open(portText))
        return failure;
    m_portText = portText;
    m_ready = false;
    m_outbox->stop();
    emit portOpened();
    m_setup->start(m_connectedBefore ? m_channel->timings().setUpStepMs : m_channel->timings().firstSetUpMs);
    m_connectedBefore = true;
    return std::nullopt;
}

bool SmsGateway::isOpen() const { return m_link->isOpen(); }

void SmsGateway::sendNow(const QString& toNo, const QString& text, std::function<void(const modem::SendResult&)> done)
{
    clearLog();
    // A text the row could not hold whole is not sent: what is recorded is
    // always what went.
    if (!fitsMessage(text)) {
        if (done) {
            modem::SendResult refused;
            refused.outcome = modem::SendResult::Refused;   // nothing written to the modem
            done(refused);
        }
        return;
    }
    const int generation = m_generation;
    submitWhenReady(std::make_unique<modem::SendSmsJob>(
        toNo, text,
        [this, generation, done](const modem::SendResult& result) {
            if (generation != m_generation)
                return;
            if (result.outcome != modem::SendResult::Sent)
                logLine(QStringLiteral(">>>SENT SMS FAIL<<<"));
            if (done)
                done(result);
        },
        [this, generation](int) {
            if (generation == m_generation)
                clearLog();
        }));
}

void SmsGateway::submitWhenReady(std::unique_ptr<modem::AtJob> job)
{
    // While the port is open and not set up yet, a message would meet a
    // modem that may still be in PDU mode: it waits for the set-up's end.
    // With the port closed it ends at once, as cut.
    if (m_link->isOpen() && !m_ready)
        m_held.push_back(std::move(job));
    else
        m_channel->submit(std::move(job));
}

void SmsGateway::releaseHeld()
{
    std::vector<std::unique_ptr<modem::AtJob>> held = std::move(m_held);
    m_held.clear();
    for (auto& job : held)
        m_channel->submit(std::move(job));
}

void SmsGateway::readInboxThen(std::function<void()> done)
{
    // Before the set-up has ended the modem is not read: the folder shows
    // what is stored.
    if (!m_ready) {
        clearLog();
        if (done)
            done();
        return;
    }
    m_inbox->read(std::move(done));
}

void SmsGateway::startOutbox()
{
    if (m_ready)
        m_outbox->start();
}

void SmsGateway::stop()
{
    // An exchange in flight ends as cut: a message whose text went out is
    // marked failed, one whose text did not stays queued.
    m_channel->cutAll();
    m_ready = false;
    m_link->close();
    releaseHeld();   // messages waiting for the set-up end as cut too
    ++m_generation;
    m_setup->stop();
    m_outbox->stop();
    m_inbox->stop();
    m_channel->cancelAll();
}

void SmsGateway::onLost(const QString& reason)
{
    // Nothing goes to the modem until the set-up after the next connect has
    // ended: a modem that comes back may have started again in PDU mode.
    m_ready = false;
    m_setup->stop();
    m_outbox->stop();
    releaseHeld();   // they end as cut: the link is closed
    emit linkLost(reason);
}

void SmsGateway::onSetUpFinished()
{
    m_ready = true;
    emit setUpFinished();
    releaseHeld();
    const int generation = m_generation;
    m_inbox->read([this, generation] {
        if (generation == m_generation && m_ready)
            m_outbox->start();
    });
}

} // namespace orvex::sms
