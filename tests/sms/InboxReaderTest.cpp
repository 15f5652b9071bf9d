#include "GatewayFixture.h"

#include "sms/ModemSetup.h"

#include <QSignalSpy>

namespace orvex::test {
namespace {

class InboxReaderTest : public GatewayFixture {
protected:
    QStringList inBox()
    {
        const db::RecordSet r = db().query(
            QStringLiteral("SELECT FromNo, ToNo, Body FROM ComRecords WHERE IsSMS = 0 ORDER BY SrNo"));
        QStringList out;
        for (int i = 0; i < r.recordCount(); ++i)
            out << r.value(i, 0).toString() + QLatin1Char('>') + r.value(i, 1).toString() + QLatin1Char('|') +
                       r.value(i, 2).toString();
        return out;
    }
    // Reads the inbox once and waits for its end.
    void readInbox()
    {
        bool done = false;
        m_gateway->readInboxThen([&done] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }, 10000));
    }
};

const QString kStamp = QStringLiteral("26/12/17,09:05:00+20");

// Texts that look like the modem's own lines reach "In Box" as sent, once,
// and leave the SIM; a record that does not read stays there.
TEST_P(InboxReaderTest, ReceivedMessagesArriveWholeAndOnce)
{
    makeGateway();
    const QStringList texts{
        QStringLiteral("Price 1,200, paid, thanks"),
        QStringLiteral("OK\r\nBOOK\r\nERROR"),
        QStringLiteral("line one\r\nline two\r\n\r\nline four"),
        QStringLiteral("look:\r\n+CMGL: 1,\"REC READ\",\"0300\",,\"26/12/17,09:00:00+20\"\r\nend"),
        QStringLiteral("bring the ring"),
    };
    int index = 2;
    for (const QString& text : texts)
        sim().store({index++, QStringLiteral("REC UNREAD"), QStringLiteral("+923001234567"), {}, kStamp, text});
    sim().store({9, QStringLiteral("REC UNREAD"), QStringLiteral("03005550000"), {}, QStringLiteral("bad stamp"),
                 QStringLiteral("unreadable")});
    sim().store({12, QStringLiteral("STO SENT"), QStringLiteral("03005550001"), {}, {}, QStringLiteral("outgoing")});

    ASSERT_TRUE(connectModem());
    // The set-up ends with a read.
    ASSERT_TRUE(waitUntil([&] { return sim().storage().size() == 2; }, 10000));
    QStringList expected;
    for (const QString& text : texts)
        expected << QStringLiteral("+923001234567>%1|").arg(QString::fromLatin1(kSim)) + text;
    EXPECT_EQ(inBox(), expected);
    EXPECT_EQ(sim().storage().at(0).index, 9);
    EXPECT_EQ(sim().storage().at(1).index, 12);
    EXPECT_FALSE(sim().commandLog().contains(QStringLiteral("ATH")));

    // Read again: nothing new, nothing twice.
    readInbox();
    EXPECT_EQ(inBox(), expected);
    EXPECT_EQ(sim().storage().size(), 2);
}

// A message is deleted from the SIM only once it is stored: a store that
// fails deletes nothing; a message stored before whose delete failed is
// deleted by the next read and not stored twice.
TEST_P(InboxReaderTest, TheSimLetsGoOnlyOfStoredMessages)
{
    makeGateway();
    QSignalSpy failures(m_gateway.get(), &sms::SmsGateway::failure);
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return sim().commandLog().contains(QStringLiteral("AT+CMGL=\"ALL\"")); }, 10000));
    QTest::qWait(200);

    sim().store({1, QStringLiteral("REC UNREAD"), QStringLiteral("03001234567"), {}, kStamp, QStringLiteral("one")});
    sim().store({2, QStringLiteral("REC UNREAD"), QStringLiteral("03001234568"), {}, kStamp, QStringLiteral("two")});
    db().exec(QStringLiteral("DROP TABLE ComRecords"));
    readInbox();
    // The store failed (the outbox's read of the missing table may fail too).
    EXPECT_GE(failures.count(), 1);
    EXPECT_EQ(sim().storage().size(), 2);

    settings::recreateMessageQueue(db());
    sim().failNext(modem::ModemSimulator::Stage::Cmgd, modem::ModemSimulator::Fault::error());
    readInbox();
    EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), 2);
    EXPECT_EQ(sim().storage().size(), 1);

    readInbox();
    EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), 2);
    EXPECT_TRUE(sim().storage().isEmpty());
}

// A listing that fails stores nothing and deletes nothing; the next read
// takes the message. A set-up step that fails does not stop the set-up.
TEST_P(InboxReaderTest, AFailedListingLeavesTheSimAsItIs)
{
    using Fault = modem::ModemSimulator::Fault;
    using Stage = modem::ModemSimulator::Stage;
    const std::pair<const char*, Fault> faults[] = {{"silent", Fault::silent()},
                                                    {"error", Fault::error()},
                                                    {"garbage", Fault::garbage()},
                                                    {"line dropped mid-listing", Fault::dropLine()}};
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        db().exec(QStringLiteral("DELETE FROM ComRecords"));
        m_gateway.reset();
        m_modem = std::make_unique<modem::PtyModem>();
        makeGateway();
        sim().store({3, QStringLiteral("REC UNREAD"), QStringLiteral("03001234567"), {}, kStamp, QStringLiteral("hello")});
        sim().failNext(Stage::SetUp, Fault::silent());
        sim().failNext(Stage::Cmgl, fault);
        ASSERT_TRUE(connectModem());
        ASSERT_TRUE(waitUntil([&] { return sim().commandLog().contains(QStringLiteral("AT+CMGL=\"ALL\"")); }, 10000));
        QTest::qWait(700);
        EXPECT_EQ(sim().commandLog().mid(0, 7), sms::ModemSetup::commands());
        EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), 0);
        EXPECT_EQ(sim().storage().size(), 1);
        if (fault.kind == Fault::DropLine)
            continue;
        readInbox();
        EXPECT_EQ(count(QStringLiteral("IsSMS = 0 AND Body = 'hello'")), 1);
        EXPECT_TRUE(sim().storage().isEmpty());
    }
}

// A call that rang during the listing is hung up after it.
TEST_P(InboxReaderTest, ARingDuringTheReadIsHungUp)
{
    makeGateway();
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return sim().commandLog().contains(QStringLiteral("AT+CMGL=\"ALL\"")); }, 10000));
    QTest::qWait(200);
    sim().setReplyDelay(100);
    bool done = false;
    m_gateway->readInboxThen([&done] { done = true; });
    sim().ring(QStringLiteral("03001234567"));
    ASSERT_TRUE(waitUntil([&] { return done; }, 10000));
    EXPECT_TRUE(sim().commandLog().contains(QStringLiteral("ATH")));
}

ORVEX_DB_TEST(InboxReaderTest);

} // namespace
} // namespace orvex::test
