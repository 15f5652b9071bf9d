#include "SmsGateway.h"

#include "InboxReader.h"
#include "ModemSetup.h"
#include "OutboxSender.h"

#include "platform/modem/AtChannel.h"
#include "platform/modem/AtJobs.h"
#include "platform/modem/SerialLink.h"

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

    connect(m_channel.get(), &modem::AtChannel::logText, this, &SmsGateway::logText);
    connect(m_link.get(), &modem::SerialLink::lost, this, &SmsGateway::onLost);
    connect(m_setup.get(), &ModemSetup::finished, this, &SmsGateway::onSetUpFinished);
    for (QObject* part : {static_cast<QObject*>(m_outbox.get()), static_cast<QObject*>(m_inbox.get())}) {
        connect(part, SIGNAL(logCleared()), this, SIGNAL(logCleared()));
        connect(part, SIGNAL(logLine(QString)), this, SIGNAL(logText(QString)));
        connect(part, SIGNAL(failure(QString)), this, SIGNAL(failure(QString)));
    }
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

void SmsGateway::setFromNumber(const QString& fromNo) { m_outbox->setFromNumber(fromNo); }

void SmsGateway::setSimNumber(const QString& simNo) { m_inbox->setSimNumber(simNo); }

std::optional<QString> SmsGateway::connectPort(const QString& portText)
{
    if (m_link->isOpen())
        return std::nullopt;
    if (std::optional<QString> failure = m_link->open(portText))
        return failure;
    m_portText = portText;
    emit portOpened();
    m_setup->start(m_connectedBefore ? m_channel->timings().setUpStepMs : m_channel->timings().firstSetUpMs);
    m_connectedBefore = true;
    return std::nullopt;
}

bool SmsGateway::isOpen() const { return m_link->isOpen(); }

void SmsGateway::sendNow(const QString& toNo, const QString& text, std::function<void(const modem::SendResult&)> done)
{
    emit logCleared();
    const int generation = m_generation;
    m_channel->submit(std::make_unique<modem::SendSmsJob>(
        toNo, text,
        [this, generation, done](const modem::SendResult& result) {
            if (generation != m_generation)
                return;
            if (result.outcome != modem::SendResult::Sent)
                emit logText(QStringLiteral(">>>SENT SMS FAIL<<<"));
            if (done)
                done(result);
        },
        [this, generation](int) {
            if (generation == m_generation)
                emit logCleared();
        }));
}

void SmsGateway::readInboxThen(std::function<void()> done) { m_inbox->read(std::move(done)); }

void SmsGateway::startOutbox() { m_outbox->start(); }

void SmsGateway::stop()
{
    // An exchange in flight ends as cut: a message whose text went out is
    // marked failed, one whose text did not stays queued.
    m_channel->cutAll();
    ++m_generation;
    m_setup->stop();
    m_outbox->stop();
    m_inbox->stop();
    m_channel->cancelAll();
    m_link->close();
}

void SmsGateway::onLost(const QString& reason) { emit linkLost(reason); }

void SmsGateway::onSetUpFinished()
{
    emit setUpFinished();
    const int generation = m_generation;
    m_inbox->read([this, generation] {
        if (generation == m_generation)
            m_outbox->start();
    });
}

} // namespace orvex::sms
