#include "GatewayFixture.h"

#include "platform/modem/AtJobs.h"
#include "sms/ModemSetup.h"
#include "sms/OutboxSender.h"

#include <QSet>
#include <QSignalSpy>

#include <iostream>

namespace orvex::test {
namespace {

using Fault = modem::ModemSimulator::Fault;
using Stage = modem::ModemSimulator::Stage;

class OutboxSenderTest : public GatewayFixture {
protected:
    QStringList sentTexts() const
    {
        QStringList out;
        for (const auto& s : m_modem->simulator().sent())
            out << s.number + QLatin1Char('|') + QString::fromLatin1(s.bytes);
        return out;
    }
};

// The set-up writes its seven commands in order, each after the previous
// reply; then the queue goes out in order, each message once.
TEST_P(OutboxSenderTest, TheDaysQueueGoesOutInOrder)
{
    makeGateway();
    QList<qint64> rows;
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        const QString to = QStringLiteral("0300-12345%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString body = QStringLiteral("Message %1, with \"quotes\"; and OK").arg(i);
        rows << queue(to, body);
        expected << QStringLiteral("030012345%1|").arg(i, 2, 10, QLatin1Char('0')) + body;
    }
    // Not sent: another day, another From number, a "RING" body.
    const qint64 yesterday = queue(QStringLiteral("03009999999"), QStringLiteral("old"),
                                   QDateTime::currentDateTime().addDays(-1));
    const qint64 other = queue(QStringLiteral("03009999998"), QStringLiteral("other"), QDateTime::currentDateTime(),
                               QStringLiteral("03002220000"));
    const qint64 ring = queue(QStringLiteral("03009999997"), QStringLiteral("Ring"));
    // A number that is no dial number fails without reaching the modem.
    const qint64 forged = queue(QStringLiteral("0300\"x;AT+CMGD=1"), QStringLiteral("forged"));

    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("IsProcessed = 1")) == 10; }, 15000));
    QTest::qWait(300);
    EXPECT_EQ(sentTexts(), expected);
    for (const qint64 row : rows)
        EXPECT_EQ(state(row), QStringLiteral("sent"));
    EXPECT_EQ(state(yesterday), QStringLiteral("queued"));
    EXPECT_EQ(state(other), QStringLiteral("queued"));
    EXPECT_EQ(state(ring), QStringLiteral("queued"));
    EXPECT_EQ(state(forged), QStringLiteral("failed"));
    const QStringList log = sim().commandLog();
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("CMGD")));
    ASSERT_GE(log.size(), 7);
    EXPECT_EQ(log.mid(0, 7), sms::ModemSetup::commands());
}

struct FaultCase {
    const char* name;
    Stage stage;
    Fault fault;
    int times;
    // The three messages' states once the queue is settled.
    QStringList states;
    // How often the first message reached the modem's sent list.
    int firstSent;
};

class OutboxFaultTest : public OutboxSenderTest {};

// Each failure the modem can give, on the first of three messages: every
// message ends as the try table says, none is sent twice, and the batch
// (or the next one) sends the rest.
TEST_P(OutboxFaultTest, EachFailureEndsAsTheTryTableSays)
{
    const QStringList allSent{QStringLiteral("sent"), QStringLiteral("sent"), QStringLiteral("sent")};
    const QStringList firstFailed{QStringLiteral("failed"), QStringLiteral("sent"), QStringLiteral("sent")};
    const FaultCase cases[] = {
        {"silent before the prompt: stays queued, sent by a later batch", Stage::Cmgs, Fault::silent(), 1, allSent, 1},
        {"garbage before the prompt: as silence", Stage::Cmgs, Fault::garbage(), 1, allSent, 1},
        {"ERROR instead of the prompt, once: tried again", Stage::Cmgs, Fault::error(), 1, allSent, 1},
        {"ERROR instead of the prompt, three times: failed", Stage::Cmgs, Fault::error(), 3, firstFailed, 0},
        {"+CMS ERROR after the text, once: tried again", Stage::Text, Fault::cmsError(38), 1, allSent, 1},
        {"+CMS ERROR after the text, three times: failed", Stage::Text, Fault::cmsError(38), 3, firstFailed, 0},
        {"ERROR after the text, three times: failed", Stage::Text, Fault::error(), 3, firstFailed, 0},
        {"silence after the text: failed, never again", Stage::Text, Fault::silent(), 1, firstFailed, 0},
        {"garbage after the text: failed, never again", Stage::Text, Fault::garbage(), 1, firstFailed, 0},
        {"a slow answer within the wait: sent", Stage::Text, Fault::slow(200), 1, allSent, 1},
        {"an answer after the wait: failed, sent once", Stage::Text, Fault::slow(900), 1, firstFailed, 1},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM ComRecords"));
        m_gateway.reset();
        m_modem = std::make_unique<modem::PtyModem>();
        modem::ModemTimings timings = shortTimings();
        timings.outboxTickMs = 700;   // a late answer comes while no exchange runs
        makeGateway(timings);
        const QList<qint64> rows{queue(QStringLiteral("03001230001"), QStringLiteral("first")),
                                 queue(QStringLiteral("03001230002"), QStringLiteral("second")),
                                 queue(QStringLiteral("03001230003"), QStringLiteral("third"))};
        sim().failNext(c.stage, c.fault, c.times);
        ASSERT_TRUE(connectModem());
        ASSERT_TRUE(waitUntil([&] { return queuedCount() == 0; }, 15000)) << "still queued: " << queuedCount();
        QTest::qWait(1000);
        QStringList states;
        for (const qint64 row : rows)
            states << state(row);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(sentTexts().count(QStringLiteral("03001230001|first")), c.firstSent);
        EXPECT_EQ(sentTexts().count(QStringLiteral("03001230002|second")), 1);
        EXPECT_EQ(sentTexts().count(QStringLiteral("03001230003|third")), 1);
    }
}

// The line goes before the text: the message stays queued, the gateway
// reports the lost link once and connects again to a modem that answers.
// The line goes after the text: the message may be out, it is failed.
TEST_P(OutboxFaultTest, ADroppedLineAndConnectingAgain)
{
    for (const Stage stage : {Stage::Cmgs, Stage::Text}) {
        SCOPED_TRACE(stage == Stage::Cmgs ? "before the text" : "after the text");
        db().exec(QStringLiteral("DELETE FROM ComRecords"));
        m_gateway.reset();
        m_modem = std::make_unique<modem::PtyModem>();
        makeGateway();
        QSignalSpy lost(m_gateway.get(), &sms::SmsGateway::linkLost);
        const qint64 first = queue(QStringLiteral("03001230001"), QStringLiteral("first"));
        const qint64 second = queue(QStringLiteral("03001230002"), QStringLiteral("second"));
        sim().failNext(stage, Fault::dropLine());
        ASSERT_TRUE(connectModem());
        ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }, 10000));
        EXPECT_FALSE(m_gateway->isOpen());
        EXPECT_EQ(state(first), stage == Stage::Cmgs ? QStringLiteral("queued") : QStringLiteral("failed"));
        EXPECT_EQ(state(second), QStringLiteral("queued"));

        // A new modem on a new line.
        m_modem = std::make_unique<modem::PtyModem>();
        ASSERT_TRUE(connectModem());
        ASSERT_TRUE(waitUntil([&] { return queuedCount() == 0; }, 10000));
        QTest::qWait(300);
        EXPECT_EQ(state(first), stage == Stage::Cmgs ? QStringLiteral("sent") : QStringLiteral("failed"));
        EXPECT_EQ(state(second), QStringLiteral("sent"));
        EXPECT_EQ(lost.count(), 1);
        EXPECT_EQ(sentTexts().count(QStringLiteral("03001230001|first")), stage == Stage::Cmgs ? 1 : 0);
    }
}

// The line goes in the middle of a day's queue and the modem comes back as
// after power-on, in PDU mode, with a slow set-up. Nothing goes to it
// before the set-up has ended (no message, no listing; a message sent at
// once waits), so every message goes out once and none is failed.
TEST_P(OutboxSenderTest, AfterAReconnectNothingGoesOutBeforeTheSetUp)
{
    constexpr int kQueued = 30;
    modem::ModemTimings timings = shortTimings();
    timings.setUpStepMs = 150;   // the outbox would tick several times during the set-up
    makeGateway(timings);
    for (int i = 0; i < kQueued; ++i)
        queue(QStringLiteral("030012300%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Message %1").arg(i));
    QStringList sentTexts;
    const auto watch = [&sentTexts](modem::ModemSimulator& sim) {
        QObject::connect(&sim, &modem::ModemSimulator::messageSent, &sim,
                         [&sentTexts](const QString& number, const QByteArray& bytes) {
                             sentTexts << number + QLatin1Char('|') + QString::fromLatin1(bytes);
                         });
    };
    watch(sim());
    // The line goes as the eleventh message is begun.
    QObject::connect(&sim(), &modem::ModemSimulator::messageSent, &sim(), [this, &sentTexts] {
        if (sentTexts.size() == 10)
            sim().failNext(modem::ModemSimulator::Stage::Cmgs, modem::ModemSimulator::Fault::dropLine());
    });
    QSignalSpy lost(m_gateway.get(), &sms::SmsGateway::linkLost);
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }, 15000));
    QTest::qWait(300);   // ticks while the port is closed

    m_modem = std::make_unique<modem::PtyModem>();
    ASSERT_FALSE(sim().textMode());
    watch(sim());
    ASSERT_TRUE(connectModem());
    std::optional<modem::SendResult::Outcome> now;
    m_gateway->sendNow(QStringLiteral("03007777777"), QStringLiteral("at once"),
                       [&now](const modem::SendResult& r) { now = r.outcome; });
    bool read = false;
    m_gateway->readInboxThen([&read] { read = true; });
    EXPECT_TRUE(read) << "the inbox is not read before the set-up";
    ASSERT_TRUE(waitUntil([&] { return queuedCount() == 0 && now; }, 20000));
    QTest::qWait(300);

    const QStringList log = sim().commandLog();
    const qsizetype setUpEnd = log.indexOf(QStringLiteral("AT&W"));
    ASSERT_GE(setUpEnd, 0);
    for (qsizetype i = 0; i < setUpEnd; ++i)
        EXPECT_FALSE(log[i].startsWith(QLatin1String("AT+CMGS")) || log[i].startsWith(QLatin1String("AT+CMGL")))
            << log[i].toStdString() << " before the set-up ended";
    EXPECT_EQ(*now, modem::SendResult::Sent);

    const qint64 sent = count(QStringLiteral("IsSMS = 1 AND IsProcessed = 1"));
    const qint64 failed = count(QStringLiteral("IsSMS = 1 AND IsFailed = 1"));
    QStringList outbox = sentTexts;
    outbox.removeAll(QStringLiteral("03007777777|at once"));
    const qsizetype duplicated = outbox.size() - QSet<QString>(outbox.begin(), outbox.end()).size();
    std::cout << "[ counts   ] queued " << kQueued << ", sent " << sent << ", failed " << failed << ", duplicated "
              << duplicated << ", sent at once during the set-up " << (*now == modem::SendResult::Sent ? 1 : 0)
              << std::endl;
    EXPECT_EQ(sent, kQueued);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(duplicated, 0);
    EXPECT_EQ(outbox.size(), kQueued);
}

// The outcome goes only to the row that was sent: a message deleted (and
// its number given to another) while it was on its way is not marked.
TEST_P(OutboxSenderTest, TheOutcomeGoesOnlyToTheRowSent)
{
    const sms::QueuedMessage sent{1, QStringLiteral("03001230001"), QStringLiteral("first")};
    queue(QStringLiteral("03001230009"), QStringLiteral("another"));
    EXPECT_FALSE(sms::markSent(db(), sent, QDateTime::currentDateTime()));
    EXPECT_FALSE(sms::markFailed(db(), sent, QDateTime::currentDateTime()));
    EXPECT_EQ(state(1), QStringLiteral("queued"));
    const sms::QueuedMessage same{1, QStringLiteral("03001230009"), QStringLiteral("another")};
    EXPECT_TRUE(sms::markSent(db(), same, QDateTime::currentDateTime()));
    EXPECT_FALSE(sms::markFailed(db(), same, QDateTime::currentDateTime()));
    EXPECT_EQ(state(1), QStringLiteral("sent"));
}

// A message sent at once and an inbox read asked for during a batch run
// between two of its messages, never inside one: every text reaches the
// modem whole.
TEST_P(OutboxSenderTest, ASendAndAReadDuringABatchNeverInterleave)
{
    modem::ModemTimings timings = shortTimings();
    timings.rowGapMs = 60;
    makeGateway(timings);
    sim().setReplyDelay(15);
    sim().setChunking(7, 2);
    QStringList expected;
    for (int i = 0; i < 6; ++i) {
        const QString body = QStringLiteral("queued message number %1").arg(i);
        queue(QStringLiteral("0300123456%1").arg(i), body);
        expected << QStringLiteral("0300123456%1|").arg(i) + body;
    }
    sim().store({1, QStringLiteral("REC UNREAD"), QStringLiteral("03005550000"), {}, QStringLiteral("26/12/17,09:05:00+20"),
                 QStringLiteral("incoming")});
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return sim().sent().size() == 2; }, 10000));
    std::optional<modem::SendResult::Outcome> now;
    m_gateway->sendNow(QStringLiteral("03007777777"), QStringLiteral("at once"),
                       [&now](const modem::SendResult& r) { now = r.outcome; });
    bool read = false;
    m_gateway->readInboxThen([&read] { read = true; });
    ASSERT_TRUE(waitUntil([&] { return queuedCount() == 0 && now && read; }, 15000));
    EXPECT_EQ(*now, modem::SendResult::Sent);
    QStringList all = sentTexts();
    EXPECT_EQ(all.size(), 7);
    EXPECT_TRUE(all.removeOne(QStringLiteral("03007777777|at once")));
    EXPECT_EQ(all, expected);
    EXPECT_EQ(count(QStringLiteral("IsSMS = 0 AND Body = 'incoming'")), 1);
}

// A message goes without any byte the modem acts on while it takes a text
// (ESC, backspace, Ctrl-Z): the characters of the extension table and "ò"
// go as stand-ins, and the modem takes the message as the composer shows it.
// A message counts as sent only when the modem gave its +CMGS: one answered
// with a bare OK (a cancelled text) is failed, by the outbox and by the
// immediate send alike.
TEST_P(OutboxSenderTest, AMessageIsMarkedSentOnlyWhenTheModemTookIt)
{
    makeGateway();
    const QString typed = QString::fromUtf8("Price [5] {x} ~ ^ | \\ \u20AC9 per\u00F2!");
    const QString asSent = QStringLiteral("Price (5) (x) - ? ? / E9 pero!");
    const qint64 cancelled = queue(QStringLiteral("03001230001"), QStringLiteral("cancel me"));
    const qint64 special = queue(QStringLiteral("03001230002"), typed);
    // The first text is answered as a modem answers a text it cancelled.
    sim().failNext(Stage::Text, Fault::garbage(QByteArray("\r\nOK\r\n")));
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return queuedCount() == 0; }, 10000)) << "still queued: " << queuedCount();
    QTest::qWait(300);
    const qint64 markedSent = count(QStringLiteral("IsSMS = 1 AND IsProcessed = 1"));
    const qint64 failed = count(QStringLiteral("IsSMS = 1 AND IsFailed = 1"));
    std::cout << "[ counts   ] outbox: queued 2, taken by the modem " << sim().sent().size() << ", marked sent "
              << markedSent << ", failed " << failed << std::endl;
    EXPECT_EQ(state(cancelled), QStringLiteral("failed"));
    EXPECT_EQ(state(special), QStringLiteral("sent"));
    ASSERT_EQ(sim().sent().size(), 1);
    EXPECT_EQ(sim().sent()[0].number, QStringLiteral("03001230002"));
    EXPECT_EQ(sim().sent()[0].text, asSent);
    EXPECT_EQ(sim().sent()[0].bytes, asSent.toLatin1());

    // The immediate send, through the same gateway.
    const auto sendNow = [this](const QString& text) {
        std::optional<modem::SendResult> result;
        m_gateway->sendNow(QStringLiteral("03001230003"), text, [&result](const modem::SendResult& r) { result = r; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 10000));
        return result.value_or(modem::SendResult{});
    };
    EXPECT_EQ(sendNow(typed).outcome, modem::SendResult::Sent);
    ASSERT_EQ(sim().sent().size(), 2);
    EXPECT_EQ(sim().sent()[1].text, asSent);
    sim().failNext(Stage::Text, Fault::garbage(QByteArray("\r\nOK\r\n")));
    EXPECT_NE(sendNow(QStringLiteral("cancel me too")).outcome, modem::SendResult::Sent);
    EXPECT_EQ(sim().sent().size(), 2);
}

ORVEX_DB_TEST(OutboxSenderTest);
ORVEX_DB_TEST(OutboxFaultTest);

} // namespace
} // namespace orvex::test
