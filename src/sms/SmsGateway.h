#pragma once

#include "platform/modem/ModemTimings.h"
#include "platform/modem/SerialLink.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::modem {
class AtChannel;
class AtJob;
struct SendResult;
}

namespace orvex::sms {

class InboxReader;
class ModemSetup;
class OutboxSender;

// The SMS gateway without its window: the serial link to the modem, the one
// queue of exchanges on it, the set-up, the outbox sender on its timer and
// the inbox reader. Every wait is a timer; nothing here runs the event loop.
class SmsGateway final : public QObject {
    Q_OBJECT
public:
    // The link is the gateway's (a serial port when none is given).
    SmsGateway(db::Connection& connection, const modem::ModemTimings& timings,
               std::unique_ptr<modem::SerialLink> link = {}, QObject* parent = nullptr);
    ~SmsGateway() override;

    // The number the outbox sends from (the "From :" box).
    void setFromNumber(const QString& fromNo);
    // The modem's own number: received messages are stored to it. It tells
    // no SIM apart: the SIM's IMSI does, or the messages themselves.
    void setSimNumber(const QString& simNo);

    // Opens the port a port text names and runs the set-up; then the inbox
    // is read once and the outbox ticks. From the moment the link is lost
    // until the set-up after the next connect has ended, the outbox and the
    // inbox reads rest and a message sent at once waits for the set-up. An
    // open port changes nothing. The reason when it does not open.
    std::optional<QString> connectPort(const QString& portText);
    bool isOpen() const;
    QString portText() const { return m_portText; }

    // Sends one message now, between two outbox messages, never inside one.
    // A text longer than a row holds (as sent) is refused, nothing written.
    void sendNow(const QString& toNo, const QString& text, std::function<void(const modem::SendResult&)> done);
    // Reads the inbox; `done` follows (at once when the port is closed or
    // the modem is not set up).
    void readInboxThen(std::function<void()> done);
    // Starts the outbox timer again, once the modem is set up.
    void startOutbox();
    // The port is open and the modem set up since it opened.
    bool isReady() const { return m_ready; }
    // Stops the timers and the queue and closes the port.
    void stop();

    OutboxSender& outbox() { return *m_outbox; }
    modem::AtChannel& channel() { return *m_channel; }

signals:
    // What the modem's pane shows: the bytes read, and the gateway's own
    // lines (markers, received messages), each on a line of its own.
    void logText(const QString& text);
    void logCleared();
    void modemAnsweringChanged(bool answering);
    void portOpened();
    // The link failed while open: the port is closed.
    void linkLost(const QString& reason);
    void outboxProgress(const QString& text);
    void setUpFinished();
    // A database failure of the outbox or the inbox.
    void failure(const QString& text);

private:
    void onLost(const QString& reason);
    // The modem's bytes as they come; a line of the gateway's own after
    // whatever came before it, ended.
    void logBytes(const QString& text);
    void logLine(const QString& text);
    void clearLog();
    void onSetUpFinished();
    void submitWhenReady(std::unique_ptr<modem::AtJob> job);
    void releaseHeld();

    db::Connection& m_connection;
    std::unique_ptr<modem::SerialLink> m_link;
    std::unique_ptr<modem::AtChannel> m_channel;
    std::unique_ptr<ModemSetup> m_setup;
    std::unique_ptr<OutboxSender> m_outbox;
    std::unique_ptr<InboxReader> m_inbox;
    QString m_portText;
    std::vector<std::unique_ptr<modem::AtJob>> m_held;
    bool m_ready = false;
    bool m_connectedBefore = false;
    int m_generation = 0;
    bool m_logAtLineStart = true;
};

} // namespace orvex::sms
