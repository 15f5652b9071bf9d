#pragma once

#include "MessageStore.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace orvex::db {
class Connection;
}

namespace orvex::modem {
class AtChannel;
struct SendResult;
}

namespace orvex::sms {

// The outbox: on each tick, today's queued messages of the From number go
// out one exchange at a time, in order, with a pause between two. A message
// is marked sent only on the modem's +CMGS and OK after its text; a definite
// error is tried again up to three times and then marked failed; a text the
// modem cancelled (OK without +CMGS) is marked failed; a message whose text
// went out without a result is marked failed (a retry could send it twice)
// and ends the batch; a modem that gives no prompt, or a link lost before
// the text, leaves the message queued and ends the batch. The next tick follows the batch's end.
class OutboxSender final : public QObject {
    Q_OBJECT
public:
    OutboxSender(db::Connection& connection, modem::AtChannel& channel, QObject* parent = nullptr);

    void setFromNumber(const QString& fromNo) { m_fromNo = fromNo; }
    const QString& fromNumber() const { return m_fromNo; }
    // Sets the "today" of the queue; an invalid date is the workstation's.
    void setToday(const QDate& today) { m_today = today; }

    // Starts (or restarts) the tick timer; a batch under way goes on.
    void start();
    // Stops the timer and the batch; an exchange in flight is the channel's.
    void stop();
    bool isBatchRunning() const { return m_running; }
    bool isTicking() const { return m_tick.isActive(); }
    int sentCount() const { return m_sent; }

    static QString progressText(int sent) { return QStringLiteral("Total Runing Sent SMS ===> (%1)").arg(sent); }

signals:
    void logCleared();
    void logLine(const QString& text);
    void progress(const QString& text);
    void batchEnded();
    // A database failure ended the batch.
    void failure(const QString& text);

private:
    void runBatch();
    void nextRow();
    void sendRow();
    void rowDone(const QueuedMessage& message, const modem::SendResult& result);
    void endBatch();

    db::Connection& m_connection;
    modem::AtChannel& m_channel;
    QString m_fromNo;
    QDate m_today;
    QTimer m_tick;
    QTimer m_gap;
    QList<QueuedMessage> m_rows;
    int m_next = 0;
    int m_sent = 0;
    bool m_running = false;
    int m_generation = 0;
};

} // namespace orvex::sms
