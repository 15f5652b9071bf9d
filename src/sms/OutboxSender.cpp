/*
 * Sends the queued messages of one number in batches driven by two single-shot timers. m_tick
 * starts a batch, which loads its rows once; nextRow then leads to sendRow, the channel's callback
 * to rowDone, and that either back to nextRow or to endBatch, which arms m_tick again. Stopping
 * raises m_generation, which the callbacks compare with the value they captured.
 */
#include "OutboxSender.h"

#include "LogMarkers.h"

#include "platform/db/DbError.h"
#include "platform/modem/AtJobs.h"
#include "platform/modem/SerialLink.h"

namespace orvex::sms {

OutboxSender::OutboxSender(db::Connection& connection, modem::AtChannel& channel, QObject* parent)
    : QObject(parent), m_connection(connection), m_channel(channel)
{
    m_tick.setSingleShot(true);
    m_gap.setSingleShot(true);
    connect(&m_tick, &QTimer::timeout, this, &OutboxSender::runBatch);
    connect(&m_gap, &QTimer::timeout, this, &OutboxSender::sendRow);
}

void OutboxSender::start()
{
    // During a batch the tick isn't armed, since endBatch does that; two batches therefore never
    // overlap.
    if (!m_running)
        m_tick.start(m_channel.timings().outboxTickMs);
}

void OutboxSender::stop()
{
    // Callbacks of a job already submitted are ignored from here on.
    ++m_generation;
    m_tick.stop();
    m_gap.stop();
    m_running = false;
    m_rows.clear();
}

void OutboxSender::runBatch()
{
    m_tick.stop();
    m_sent = 0;
    m_running = true;
    m_rows.clear();
    m_next = 0;
    // With the port closed the batch ends at once, which arms the next tick, so sending resumes by
    // itself once the port is open.
    if (!m_channel.link().isOpen()) {
        endBatch();
        return;
    }
    try {
        m_rows = todaysQueue(m_connection, m_fromNo, m_today.isValid() ? m_today : QDate::currentDate());
    } catch (const db::DbError& e) {
        emit failure(e.message());
        endBatch();
        return;
    }
    nextRow();
}

void OutboxSender::nextRow()
{
    if (!m_running)
        return;
    if (m_next >= m_rows.size()) {
        endBatch();
        return;
    }
    // The first row goes without a pause. Later ones, even after a skipped row, come through the
    // timer, so a long run of skipped rows doesn't nest calls.
    if (m_next == 0)
        sendRow();
    else
        m_gap.start(m_channel.timings().rowGapMs);
}

void OutboxSender::sendRow()
{
    if (!m_running)
        return;
    const QueuedMessage row = m_rows.at(m_next++);
    emit logCleared();
    // A message that reads "RING" is never sent and stays queued.
    if (row.body.compare(QLatin1String("RING"), Qt::CaseInsensitive) == 0) {
        nextRow();
        return;
    }
    // The list may be old by the time this row's turn comes, so the row is read again; one marked
    // or deleted meanwhile is passed over.
    std::optional<QueuedMessage> current;
    try {
        current = stillQueued(m_connection, row.srNo);
    } catch (const db::DbError& e) {
        emit failure(e.message());
        endBatch();
        return;
    }
    if (!current) {
        nextRow();
        return;
    }
    const int generation = m_generation;
    // The callback keeps this fresh copy, because the marking must compare the row with the text
    // that really went out.
    const QueuedMessage message = *current;
    m_channel.submit(std::make_unique<modem::SendSmsJob>(
        message.toNo, message.body,
        [this, generation, message](const modem::SendResult& result) {
            if (generation == m_generation)
                rowDone(message, result);
        },
        [this, generation](int) {
            if (generation == m_generation)
                emit logLine(QStringLiteral(">>>ERROR SENDING SMS<<<"));
        }));
}

void OutboxSender::rowDone(const QueuedMessage& message, const modem::SendResult& result)
{
    using modem::SendResult;
    const QDateTime now = QDateTime::currentDateTime();
    bool goOn = true;
    try {
        switch (result.outcome) {
        case SendResult::Sent:
            // False means the row changed during the exchange; it isn't counted then, but the
            // batch goes on.
            if (markSent(m_connection, message, now)) {
                ++m_sent;
                emit progress(progressText(m_sent));
            }
            break;
        case SendResult::Failed:
        case SendResult::Cancelled:
            emit logLine(QStringLiteral(">>>ERROR SENDING SMS<<<"));
            markFailed(m_connection, message, now);
            break;
        case SendResult::Refused:
            markFailed(m_connection, message, now);
            break;
        case SendResult::Unknown:
            // Its answer may still come: the batch ends, so that no later
            // message's exchange takes it for its own.
            emit logLine(QStringLiteral(">>>NO REPLY AFTER SENDING<<<"));
            markFailed(m_connection, message, now);
            goOn = false;
            break;
        case SendResult::NotAnswering:
            // The row isn't marked, so it stays queued and a later batch tries it again.
            emit logLine(modemNotAnsweringMarker());
            goOn = false;
            break;
        case SendResult::CutBeforeText:
            goOn = false;
            break;
        }
    } catch (const db::DbError& e) {
        emit failure(e.message());
        goOn = false;
    }
    if (goOn)
        nextRow();
    else
        endBatch();
}

void OutboxSender::endBatch()
{
    m_running = false;
    m_rows.clear();
    m_gap.stop();
    // Armed before the signal, so that a receiver calling stop() also stops the coming tick.
    m_tick.start(m_channel.timings().outboxTickMs);
    emit batchEnded();
}

} // namespace orvex::sms
