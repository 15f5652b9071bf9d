#include "GatewayFixture.h"

#include "sms/ModemSetup.h"
#include "sms/OutboxSender.h"

#include <QSignalSpy>

#include <iostream>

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
    // No exchange with the modem is running or waiting.
    bool exchangesEnded() { return !m_gateway->channel().isBusy() && m_gateway->channel().waiting() == 0; }
    qint64 notesLeft() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComLeftOnSim")).toLongLong(); }
    // Each case of a table starts on an empty book with a new modem and gateway.
    void startCase()
    {
        db().exec(QStringLiteral("DELETE FROM ComRecords"));
        db().exec(QStringLiteral("DELETE FROM ComLeftOnSim"));
        m_gateway.reset();
        m_modem = std::make_unique<modem::PtyModem>();
        makeGateway();
    }
    // The SIM with what is left on it, moved into a new modem; the gateway gone.
    void simIntoNewModem()
    {
        const QList<modem::ModemSimulator::Stored> onSim = sim().storage();
        const QString imsi = sim().imsi();
        m_gateway.reset();
        m_modem = std::make_unique<modem::PtyModem>();
        sim().setImsi(imsi);
        for (const auto& m : onSim)
            sim().store(m);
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
// takes the message. So does a modem that does not answer when asked for its
// SIM's identity: it is not listed (its late answer would be taken for the
// listing's). When the modem gave no answer in time the log says so. A
// set-up step that fails does not stop the set-up.
TEST_P(InboxReaderTest, AFailedListingLeavesTheSimAsItIs)
{
    using Fault = modem::ModemSimulator::Fault;
    using Stage = modem::ModemSimulator::Stage;
    struct Case {
        const char* name;
        Stage stage;
        Fault fault;
        bool notAnswering;
    };
    const Case cases[] = {{"silent", Stage::Cmgl, Fault::silent(), true},
                          {"error", Stage::Cmgl, Fault::error(), false},
                          {"garbage", Stage::Cmgl, Fault::garbage(), true},
                          {"line dropped mid-listing", Stage::Cmgl, Fault::dropLine(), false},
                          {"no answer to the identity query", Stage::Cimi, Fault::silent(), true}};
    const QString listing = QStringLiteral("AT+CMGL=\"ALL\"");
    for (const auto& [name, stage, fault, notAnswering] : cases) {
        SCOPED_TRACE(name);
        startCase();
        QString log;
        QObject::connect(m_gateway.get(), &sms::SmsGateway::logText, m_gateway.get(),
                         [&log](const QString& text) { log += text; });
        sim().store({3, QStringLiteral("REC UNREAD"), QStringLiteral("03001234567"), {}, kStamp, QStringLiteral("hello")});
        sim().failNext(Stage::SetUp, Fault::silent());
        sim().failNext(stage, fault);
        const QString failing = stage == Stage::Cimi ? QStringLiteral("AT+CIMI") : listing;
        ASSERT_TRUE(connectModem());
        ASSERT_TRUE(waitUntil([&] { return sim().commandLog().contains(failing); }, 10000));
        QTest::qWait(700);
        EXPECT_EQ(sim().commandLog().mid(0, 7), sms::ModemSetup::commands());
        EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), 0);
        EXPECT_EQ(sim().storage().size(), 1);
        if (stage == Stage::Cimi) {
            EXPECT_FALSE(sim().commandLog().contains(listing));
        }
        EXPECT_EQ(log.contains(QStringLiteral(">>>MODEM NOT ANSWERING<<<")), notAnswering) << log.toStdString();
        if (fault.kind == Fault::DropLine)
            continue;
        readInbox();
        EXPECT_EQ(count(QStringLiteral("IsSMS = 0 AND Body = 'hello'")), 1);
        EXPECT_TRUE(sim().storage().isEmpty());
    }
}

// Texts the old listing took for its end, characters of the GSM set, a
// sender as long as a number may be, and two equal texts from one sender in
// one second: each arrives whole and once, and leaves the SIM.
TEST_P(InboxReaderTest, EveryMessageOfAListingArrivesWholeAndOnce)
{
    makeGateway();
    const QDateTime second(QDate::currentDate(), QTime(9, 5, 0));
    const QString longest = QStringLiteral("+92300123456789012345");   // "+" and 20 digits
    ASSERT_EQ(longest.size(), 21);
    struct Message {
        QString sender;
        QString text;
    };
    const Message messages[] = {
        {QStringLiteral("03001234567"), QStringLiteral("Hi\r\n\r\nOK\r\nthe rest")},
        {QStringLiteral("03001234567"), QStringLiteral("Hi\r\n\r\nERROR\r\nthe rest")},
        {QStringLiteral("03001234567"), QString::fromUtf8("me@home $5 _x_ \\ [1] {2} ~ ^ | € é")},
        {longest, QStringLiteral("from far away")},
        {QStringLiteral("03005550000"), QStringLiteral("Paid")},
        {QStringLiteral("03005550000"), QStringLiteral("Paid")},
    };
    for (const Message& m : messages)
        sim().deliver(m.sender, m.text, second);

    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return sim().storage().isEmpty(); }, 10000))
        << sim().storage().size() << " left on the SIM";
    QStringList expected;
    for (const Message& m : messages)
        expected << m.sender + QLatin1Char('>') + QString::fromLatin1(kSim) + QLatin1Char('|') + m.text;
    EXPECT_EQ(inBox(), expected);

    // The same two again, and one of them is not deleted: the next read
    // finds it stored and does not store it twice.
    sim().deliver(QStringLiteral("03005550000"), QStringLiteral("Paid"), second);
    sim().deliver(QStringLiteral("03005550000"), QStringLiteral("Paid"), second);
    sim().failNext(modem::ModemSimulator::Stage::Cmgd, modem::ModemSimulator::Fault::error());
    readInbox();
    EXPECT_EQ(count(QStringLiteral("IsSMS = 0 AND Body = 'Paid'")), 4);
    EXPECT_EQ(sim().storage().size(), 1);
    readInbox();
    EXPECT_EQ(count(QStringLiteral("IsSMS = 0 AND Body = 'Paid'")), 4);
    EXPECT_TRUE(sim().storage().isEmpty());
}

// A message that cannot be stored (a sender longer than any number) stays
// on the SIM and the log says why; every other message of the listing is
// stored and deleted, on this read and on the next.
TEST_P(InboxReaderTest, AMessageThatCannotBeStoredBlocksNoOther)
{
    makeGateway();
    QStringList log;
    QObject::connect(m_gateway.get(), &sms::SmsGateway::logText, m_gateway.get(),
                     [&log](const QString& text) { log << text; });
    QSignalSpy failures(m_gateway.get(), &sms::SmsGateway::failure);
    const QString tooLong = QStringLiteral("+9230012345678901234567");
    sim().deliver(QStringLiteral("03001234567"), QStringLiteral("before"));
    const int kept = sim().deliver(tooLong, QStringLiteral("cannot be stored"));
    sim().deliver(QStringLiteral("03001234568"), QStringLiteral("after"));

    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return sim().storage().size() == 1; }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(sim().storage().at(0).index, kept);
    EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), 2);
    EXPECT_EQ(failures.count(), 0) << "no error box";
    const QString why = QStringLiteral(">>>SMS AT INDEX %1 KEPT ON THE SIM: ").arg(kept);
    EXPECT_TRUE(log.join(QString()).contains(why)) << log.join(QString()).toStdString();

    sim().deliver(QStringLiteral("03001234569"), QStringLiteral("later"));
    readInbox();
    EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), 3);
    EXPECT_EQ(sim().storage().size(), 1);
}

// Twenty messages on the SIM, two pairs of them equal texts from one sender
// in one second at two indexes. The first read stores some of them and
// deletes none: the line drops during the fifth read of an index (the
// deletes then fail on the dead link), or the modem answers every delete
// ERROR. Then the screen is opened again, or the program starts again (new
// objects over a new connection to the same database), with the same SIM:
// each message is stored exactly once, and the SIM is emptied.
TEST_P(InboxReaderTest, NoMessageIsStoredTwiceWhateverEndsItsDelete)
{
    using Fault = modem::ModemSimulator::Fault;
    using Stage = modem::ModemSimulator::Stage;
    enum class FirstRead { CutAtFifthIndex, DeletesAnsweredError };
    enum class Then { ScreenReopened, ProgramRestarted };
    struct Case {
        const char* name;
        FirstRead first;
        Then then;
        qint64 storedFirst;
    };
    const Case cases[] = {
        {"cut at the fifth read, screen reopened", FirstRead::CutAtFifthIndex, Then::ScreenReopened, 4},
        {"cut at the fifth read, program restarted", FirstRead::CutAtFifthIndex, Then::ProgramRestarted, 4},
        {"every delete answered ERROR, program restarted", FirstRead::DeletesAnsweredError, Then::ProgramRestarted,
         20},
    };
    QList<modem::ModemSimulator::Stored> simMessages;
    QStringList expected;
    const QString simNo = QString::fromLatin1(kSim);
    for (int index = 1; index <= 20; ++index) {
        const bool pair = index == 3 || index == 4 || index == 12 || index == 13;
        const QString sender = pair ? QStringLiteral("03005550000") : QStringLiteral("0300123%1").arg(index, 4, 10, QLatin1Char('0'));
        const QString text = pair ? QStringLiteral("Paid") : QStringLiteral("message %1").arg(index);
        simMessages.append({index, QStringLiteral("REC UNREAD"), sender, {}, kStamp, text});
        expected << sender + QLatin1Char('>') + simNo + QLatin1Char('|') + text;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        for (const auto& m : simMessages)
            sim().store(m);
        int reads = 0;
        if (c.first == FirstRead::CutAtFifthIndex) {
            QObject::connect(&sim(), &modem::ModemSimulator::commandReceived, &sim(), [this, &reads](const QString& line) {
                if (line.startsWith(QLatin1String("AT+CMGR=")) && ++reads == 5)
                    sim().failNext(Stage::Cmgr, Fault::dropLine());
            });
        } else {
            sim().failNext(Stage::Cmgd, Fault::error(), 20);
        }
        ASSERT_TRUE(connectModem());
        ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("IsSMS = 0")) == c.storedFirst; }, 10000));
        if (c.first == FirstRead::CutAtFifthIndex)
            ASSERT_TRUE(waitUntil([&] { return !m_gateway->isOpen(); }, 5000));
        else
            ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking(); }, 10000));
        QTest::qWait(200);
        const qint64 deletedFirst = 20 - sim().storage().size();
        EXPECT_EQ(deletedFirst, 0);

        // The same SIM in a modem that answers again.
        simIntoNewModem();
        std::unique_ptr<db::Connection> restarted;
        db::Connection* connection = &db();
        if (c.then == Then::ProgramRestarted) {
            restarted = openSecondConnection();
            connection = restarted.get();
        }
        m_gateway = std::make_unique<sms::SmsGateway>(*connection, shortTimings());
        m_gateway->setFromNumber(simNo);
        m_gateway->setSimNumber(simNo);
        ASSERT_TRUE(connectModem());
        ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking(); }, 10000));
        QTest::qWait(200);

        const qint64 stored = count(QStringLiteral("IsSMS = 0"));
        std::cout << "[ counts   ] " << c.name << ": on the SIM 20, first read stored " << c.storedFirst
                  << " deleted " << deletedFirst << "; then stored " << stored << ", duplicated " << stored - 20
                  << ", deleted " << 20 - sim().storage().size() << std::endl;
        EXPECT_EQ(inBox(), expected);
        EXPECT_EQ(count(QStringLiteral("IsSMS = 0 AND Body = 'Paid'")), 4);
        EXPECT_TRUE(sim().storage().isEmpty()) << sim().storage().size() << " left on the SIM";
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComLeftOnSim")).toLongLong(), 0);
        m_gateway.reset();
    }
}

// Six messages on a SIM, from six senders, all in one second.
QList<modem::ModemSimulator::Stored> sixMessages()
{
    QList<modem::ModemSimulator::Stored> out;
    for (int index = 1; index <= 6; ++index)
        out.append({index, QStringLiteral("REC UNREAD"),
                    QStringLiteral("0300456%1").arg(index, 4, 10, QLatin1Char('0')), {}, kStamp,
                    QStringLiteral("note %1").arg(index)});
    return out;
}

const QString kImsi = QStringLiteral("410011234567890");
const QString kCorrectedSimNo = QStringLiteral("03002220000");

// The notes of messages stored and not yet deleted from the SIM follow the
// SIM itself, its IMSI, whatever number is typed for its port: a read cut by
// a lost link after three messages, the Sim No corrected, the same SIM back:
// each message is stored once and no note is left. With a modem that gives
// no identity (ERROR to AT+CIMI), also after one it gave before the cut, the
// messages themselves tell their notes.
TEST_P(InboxReaderTest, TheNotesOfMessagesLeftOnTheSimFollowTheSim)
{
    using Fault = modem::ModemSimulator::Fault;
    using Stage = modem::ModemSimulator::Stage;
    const QString simNo = QString::fromLatin1(kSim);
    struct Case {
        const char* name;
        QString imsiBefore;   // what AT+CIMI gives before the cut; empty: ERROR
        QString imsiAfter;    // and once the SIM is back
        QString simNoAfter;   // the Sim No typed then
    };
    const Case cases[] = {
        {"the SIM gives its IMSI, the Sim No corrected", kImsi, kImsi, kCorrectedSimNo},
        {"the modem answers ERROR, the Sim No kept", {}, {}, simNo},
        {"the SIM gives its IMSI, then ERROR when it is back, the Sim No kept", kImsi, {}, simNo},
    };
    const QList<modem::ModemSimulator::Stored> messages = sixMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        sim().setImsi(c.imsiBefore);
        for (const auto& m : messages)
            sim().store(m);
        int reads = 0;
        QObject::connect(&sim(), &modem::ModemSimulator::commandReceived, &sim(), [this, &reads](const QString& line) {
            if (line.startsWith(QLatin1String("AT+CMGR=")) && ++reads == 4)
                sim().failNext(Stage::Cmgr, Fault::dropLine());
        });
        ASSERT_TRUE(connectModem());
        ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("IsSMS = 0")) == 3; }, 10000))
            << sim().commandLog().join(QLatin1Char(',')).toStdString();
        ASSERT_TRUE(waitUntil([&] { return !m_gateway->isOpen(); }, 5000));
        QTest::qWait(200);
        ASSERT_EQ(sim().storage().size(), 6) << "nothing deleted before the cut";

        // The same SIM in a modem that answers again, under the Sim No typed now.
        simIntoNewModem();
        sim().setImsi(c.imsiAfter);
        m_gateway = std::make_unique<sms::SmsGateway>(db(), shortTimings());
        m_gateway->setFromNumber(c.simNoAfter);
        m_gateway->setSimNumber(c.simNoAfter);
        ASSERT_TRUE(connectModem());
        ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking(); }, 10000));
        QTest::qWait(200);

        QStringList expected;
        for (const auto& m : messages)
            expected << m.number + QLatin1Char('>') + (m.index <= 3 ? simNo : c.simNoAfter) + QLatin1Char('|') + m.text;
        const qint64 stored = count(QStringLiteral("IsSMS = 0"));
        const qint64 notes = db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComLeftOnSim")).toLongLong();
        std::cout << "[ counts   ] " << c.name << ": on the SIM 6, stored 3 before the cut; then stored " << stored
                  << ", duplicated " << stored - 6 << ", left on the SIM " << sim().storage().size() << ", notes left "
                  << notes << std::endl;
        EXPECT_EQ(inBox(), expected);
        EXPECT_TRUE(sim().storage().isEmpty()) << sim().storage().size() << " left on the SIM";
        EXPECT_EQ(notes, 0);
        m_gateway.reset();
    }
}

// Notes written while they were kept under the typed Sim No alone (by an
// earlier version, with no IMSI) still keep their messages from being stored
// twice, and once read from a SIM that gives its IMSI they follow it: every
// delete refused, the Sim No corrected, the same SIM read again: each
// message is stored once and no note is left.
TEST_P(InboxReaderTest, NotesKeptUnderTheTypedNumberAreHonoured)
{
    using Fault = modem::ModemSimulator::Fault;
    using Stage = modem::ModemSimulator::Stage;
    const QString simNo = QString::fromLatin1(kSim);
    const QList<modem::ModemSimulator::Stored> messages = sixMessages();
    for (const auto& m : messages)
        sim().store(m);
    // The first two were stored before, and their deletes never confirmed.
    const QDateTime stamp(QDate(2026, 12, 17), QTime(9, 5, 0));
    for (const auto& m : messages.mid(0, 2)) {
        ASSERT_TRUE(settings::queueMessage(db(), m.number, simNo, m.text, stamp, true));
        db().exec(QStringLiteral("INSERT INTO ComLeftOnSim (SimNo, SimIndex, FromNo, ModemTime, Body)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {simNo, m.index, m.number, QStringLiteral("2026-12-17 09:05:00"), m.text});
    }

    makeGateway();
    sim().setImsi(kImsi);
    sim().failNext(Stage::Cmgd, Fault::error(), 6);
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking(); }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), 6);
    ASSERT_EQ(sim().storage().size(), 6) << "every delete refused";

    simIntoNewModem();
    sim().setImsi(kImsi);
    m_gateway = std::make_unique<sms::SmsGateway>(db(), shortTimings());
    m_gateway->setFromNumber(kCorrectedSimNo);
    m_gateway->setSimNumber(kCorrectedSimNo);
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking(); }, 10000));
    QTest::qWait(200);

    QStringList expected;
    for (const auto& m : messages)
        expected << m.number + QLatin1Char('>') + simNo + QLatin1Char('|') + m.text;
    const qint64 notes = db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComLeftOnSim")).toLongLong();
    std::cout << "[ counts   ] 2 noted under the typed number, 6 on the SIM, deletes refused, Sim No corrected: stored "
              << count(QStringLiteral("IsSMS = 0")) << ", left on the SIM " << sim().storage().size() << ", notes left "
              << notes << std::endl;
    EXPECT_EQ(inBox(), expected);
    EXPECT_TRUE(sim().storage().isEmpty()) << sim().storage().size() << " left on the SIM";
    EXPECT_EQ(notes, 0);
}

// Two SIMs taken from modem to modem through one port, read in every order
// of IMSI answers, ERROR answers, Sim No corrections, reads cut by a lost
// line and deletes the modem refused: each message is stored exactly once,
// both SIMs end empty, and no note is left. A delete forgets only the notes
// of the message read at its index: SIM B's read, with no IMSI, leaves the
// notes of SIM A's messages at the same indexes, so A's come back stored
// once.
TEST_P(InboxReaderTest, EachMessageIsStoredOnceWhateverTheSimsAnswer)
{
    using Fault = modem::ModemSimulator::Fault;
    using Stage = modem::ModemSimulator::Stage;
    enum SimName { A, B };
    enum class Answer { Imsi, Error };
    struct Read {
        SimName sim;
        Answer answer;          // to AT+CIMI
        QString simNo;          // the Sim No typed for the port
        int cutAtRead = 0;      // the line drops at this AT+CMGR; 0: it holds
        bool deletesRefused = false;
    };
    struct Case {
        const char* name;
        QList<Read> reads;
    };
    const QString first = QString::fromLatin1(kSim);
    const QString second = kCorrectedSimNo;
    const Case cases[] = {
        {"A's deletes refused, B answers ERROR in the same port, A back with its IMSI",
         {{A, Answer::Imsi, first, 0, true}, {B, Answer::Error, first}, {A, Answer::Imsi, first}}},
        {"A's deletes refused, B answers ERROR, A back answering ERROR",
         {{A, Answer::Imsi, first, 0, true}, {B, Answer::Error, first}, {A, Answer::Error, first}}},
        {"ERROR with the deletes refused, then the IMSI",
         {{A, Answer::Error, first, 0, true}, {A, Answer::Imsi, first}}},
        {"the IMSI on a cut read, the Sim No corrected, ERROR",
         {{A, Answer::Imsi, first, 4}, {A, Answer::Error, second}}},
        {"ERROR on a cut read, the Sim No corrected, the IMSI",
         {{A, Answer::Error, first, 4}, {A, Answer::Imsi, second}}},
        {"ERROR on a cut read, the Sim No corrected, ERROR",
         {{A, Answer::Error, first, 4}, {A, Answer::Error, second}}},
        {"both SIMs' deletes refused, the answers mixed, the Sim No corrected and back",
         {{A, Answer::Imsi, first, 0, true},
          {B, Answer::Error, first, 0, true},
          {A, Answer::Error, second, 3},
          {B, Answer::Imsi, second},
          {A, Answer::Imsi, first}}},
        {"B cut under ERROR, A's deletes refused under ERROR, both back with their IMSIs",
         {{B, Answer::Error, first, 4},
          {A, Answer::Error, first, 0, true},
          {B, Answer::Imsi, first},
          {A, Answer::Imsi, second}}},
    };
    struct Sim {
        QString imsi;
        QList<modem::ModemSimulator::Stored> storage;
    };
    QList<modem::ModemSimulator::Stored> others;
    for (int index = 1; index <= 6; ++index)
        others.append({index, QStringLiteral("REC UNREAD"), QStringLiteral("0300789%1").arg(index, 4, 10, QLatin1Char('0')),
                       {}, kStamp, QStringLiteral("other %1").arg(index)});
    const Sim fresh[] = {{kImsi, sixMessages()}, {QStringLiteral("410019876543210"), others}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        Sim sims[] = {fresh[A], fresh[B]};
        bool used[] = {false, false};
        for (const Read& read : c.reads) {
            Sim& card = sims[read.sim];
            used[read.sim] = true;
            m_gateway.reset();
            m_modem = std::make_unique<modem::PtyModem>();
            sim().setImsi(card.imsi);
            for (const auto& m : card.storage)
                sim().store(m);
            if (read.answer == Answer::Error)
                sim().failNext(Stage::Cimi, Fault::error());
            if (read.deletesRefused)
                sim().failNext(Stage::Cmgd, Fault::error(), 6);
            auto reads = std::make_shared<int>(0);
            if (read.cutAtRead > 0) {
                QObject::connect(&sim(), &modem::ModemSimulator::commandReceived, &sim(),
                                 [this, reads, at = read.cutAtRead](const QString& line) {
                                     if (line.startsWith(QLatin1String("AT+CMGR=")) && ++*reads == at)
                                         sim().failNext(Stage::Cmgr, Fault::dropLine());
                                 });
            }
            m_gateway = std::make_unique<sms::SmsGateway>(db(), shortTimings());
            m_gateway->setFromNumber(read.simNo);
            m_gateway->setSimNumber(read.simNo);
            ASSERT_TRUE(connectModem());
            if (read.cutAtRead > 0)
                ASSERT_TRUE(waitUntil([&] { return !m_gateway->isOpen(); }, 10000));
            else
                ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking(); }, 10000));
            ASSERT_TRUE(waitUntil([&] { return exchangesEnded(); }, 10000));
            card.storage = sim().storage();
        }
        m_gateway.reset();

        QStringList wrong;
        qint64 expectedRows = 0;
        for (const SimName name : {A, B}) {
            if (!used[name])
                continue;
            EXPECT_TRUE(sims[name].storage.isEmpty()) << sims[name].storage.size() << " left on SIM " << "AB"[name];
            for (const auto& m : fresh[name].storage) {
                ++expectedRows;
                const qint64 n = count(QStringLiteral("IsSMS = 0 AND FromNo = '%1' AND Body = '%2'").arg(m.number, m.text));
                if (n != 1)
                    wrong << QStringLiteral("%1 stored %2 times").arg(m.text).arg(n);
            }
        }
        const qint64 notes = db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComLeftOnSim")).toLongLong();
        std::cout << "[ counts   ] " << c.name << ": on the SIMs " << expectedRows << ", stored "
                  << count(QStringLiteral("IsSMS = 0")) << ", notes left " << notes << std::endl;
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), expectedRows);
        EXPECT_EQ(notes, 0);
    }
}

// A modem that answers one read after the wait ran out and refuses every
// delete: its late answer is taken for no delete, so every message's note
// stays until the modem confirms its delete, and each message is stored
// once however often it is read again.
TEST_P(InboxReaderTest, ALateAnswerIsTakenForNoDelete)
{
    using Fault = modem::ModemSimulator::Fault;
    using Stage = modem::ModemSimulator::Stage;
    makeGateway();
    QList<modem::ModemSimulator::Stored> messages;
    for (int index = 1; index <= 4; ++index)
        messages.append({index, QStringLiteral("REC UNREAD"), QStringLiteral("0300111%1").arg(index, 4, 10, QLatin1Char('0')),
                         {}, kStamp, QStringLiteral("late %1").arg(index)});
    for (const auto& m : messages)
        sim().store(m);
    const int late = shortTimings().listingSilenceMs + 300;
    int reads = 0;
    QObject::connect(&sim(), &modem::ModemSimulator::commandReceived, &sim(), [this, &reads, late](const QString& line) {
        if (line.startsWith(QLatin1String("AT+CMGR=")) && ++reads == 3)
            sim().failNext(Stage::Cmgr, Fault::slow(late));
    });
    sim().failNext(Stage::Cmgd, Fault::error(), 100);
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking() && exchangesEnded(); }, 10000));
    EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), 2) << "the reads end at the one answered late";
    EXPECT_EQ(notesLeft(), 2) << "no delete was confirmed";

    readInbox();
    QStringList expected;
    for (const auto& m : messages)
        expected << m.number + QLatin1Char('>') + QString::fromLatin1(kSim) + QLatin1Char('|') + m.text;
    EXPECT_EQ(inBox(), expected);
    EXPECT_EQ(notesLeft(), 4);
    EXPECT_EQ(sim().storage().size(), 4);

    sim().clearFaults();
    readInbox();
    EXPECT_EQ(inBox(), expected);
    EXPECT_EQ(notesLeft(), 0);
    EXPECT_TRUE(sim().storage().isEmpty());
}

// Two SIMs, one after the other in the same modem (the Sim No typed anew),
// hold the same message at the same index. The first one's delete is
// refused after the wait ran out; its late answer is not the second SIM's
// answer to the identity query, so the second SIM is known by its own IMSI:
// the first SIM's note does not match its message, each copy is stored
// once, and the first SIM's note goes only with its own confirmed delete.
TEST_P(InboxReaderTest, TwoSimsWithOneMessageAtOneIndexAreToldApartByTheirImsis)
{
    using Fault = modem::ModemSimulator::Fault;
    using Stage = modem::ModemSimulator::Stage;
    const QString simA = QString::fromLatin1(kSim);
    const QString simB = kCorrectedSimNo;
    const QString imsiB = QStringLiteral("410019876543210");
    const modem::ModemSimulator::Stored same{1, QStringLiteral("REC UNREAD"), QStringLiteral("03005550000"), {}, kStamp,
                                             QStringLiteral("Paid")};
    const QString rowA = same.number + QLatin1Char('>') + simA + QLatin1Char('|') + same.text;
    const QString rowB = same.number + QLatin1Char('>') + simB + QLatin1Char('|') + same.text;
    makeGateway();
    sim().setImsi(kImsi);
    sim().store(same);
    sim().failNext(Stage::Cmgd, Fault::error().after(shortTimings().commandMs + 300));
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking() && exchangesEnded(); }, 10000));
    ASSERT_EQ(inBox(), QStringList{rowA});
    ASSERT_EQ(notesLeft(), 1);

    // SIM B goes in before the refusal has come.
    sim().setImsi(imsiB);
    sim().store(same);
    m_gateway->setSimNumber(simB);
    readInbox();
    EXPECT_EQ(inBox(), (QStringList{rowA, rowB}));
    EXPECT_TRUE(sim().storage().isEmpty());
    EXPECT_EQ(notesLeft(), 1) << "SIM A's note stays";

    // SIM A back, its message still on it.
    sim().setImsi(kImsi);
    sim().store(same);
    m_gateway->setSimNumber(simA);
    readInbox();
    EXPECT_EQ(inBox(), (QStringList{rowA, rowB}));
    EXPECT_TRUE(sim().storage().isEmpty());
    EXPECT_EQ(notesLeft(), 0);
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

// A text holding a line that reads as a listed record forges no message:
// only what the modem confirms for an index is a message. Each real message
// arrives whole, once, under its own sender; a sender named only inside a
// text is never stored; only the stored indexes are deleted.
TEST_P(InboxReaderTest, ALineThatReadsAsARecordForgesNoMessage)
{
    const QString forger = QStringLiteral("+923009999999");
    const auto forged = [&forger](int index) {
        return QStringLiteral("+CMGL: %1,\"REC READ\",\"%2\",,\"26/12/17,09:09:09+20\"").arg(index).arg(forger);
    };
    struct Case {
        const char* name;
        QString first;    // the text at index 1, from +923001230001
        QString second;   // the text at index 2, from +923001230002
    };
    const Case cases[] = {
        {"a higher index the SIM does not hold", QStringLiteral("hello\r\n") + forged(9) + QStringLiteral("\r\nforged body"),
         QStringLiteral("second real")},
        {"the index of the next real message", QStringLiteral("hello\r\n") + forged(2) + QStringLiteral("\r\nforged body"),
         QStringLiteral("second real")},
        {"a lower index, and an OK line", QStringLiteral("hello\r\nOK\r\n") + forged(0),
         QStringLiteral("second\r\n") + forged(1) + QStringLiteral("\r\n\r\nOK")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        sim().store({1, QStringLiteral("REC UNREAD"), QStringLiteral("+923001230001"), {}, kStamp, c.first});
        sim().store({2, QStringLiteral("REC UNREAD"), QStringLiteral("+923001230002"), {}, kStamp, c.second});
        ASSERT_TRUE(connectModem());
        // The set-up ends with a read; the outbox ticks after it.
        ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking(); }, 10000));
        const QString simNo = QString::fromLatin1(kSim);
        QStringList deletes;
        for (const QString& line : sim().commandLog()) {
            if (line.startsWith(QLatin1String("AT+CMGD=")))
                deletes << line;
        }
        std::cout << "[ counts   ] " << c.name << ": on the SIM 2, stored " << count(QStringLiteral("IsSMS = 0"))
                  << ", forged stored " << count(QStringLiteral("FromNo = '%1'").arg(forger)) << ", deleted "
                  << 2 - sim().storage().size() << " (" << deletes.join(QLatin1Char(' ')).toStdString() << ")"
                  << std::endl;
        EXPECT_EQ(inBox(), (QStringList{QStringLiteral("+923001230001>") + simNo + QLatin1Char('|') + c.first.trimmed(),
                                        QStringLiteral("+923001230002>") + simNo + QLatin1Char('|') + c.second.trimmed()}));
        EXPECT_EQ(count(QStringLiteral("FromNo = '%1'").arg(forger)), 0);
        EXPECT_TRUE(sim().storage().isEmpty());
        EXPECT_EQ(deletes, (QStringList{QStringLiteral("AT+CMGD=1"), QStringLiteral("AT+CMGD=2")}));
    }
}

ORVEX_DB_TEST(InboxReaderTest);

} // namespace
} // namespace orvex::test
