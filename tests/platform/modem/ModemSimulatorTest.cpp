#include "platform/modem/ModemSimulator.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using modem::ModemSimulator;

// The AT engine alone: bytes in, bytes out.
class ModemSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&m_sim, &ModemSimulator::output, &m_sim, [this](const QByteArray& b) { m_out += b; });
    }
    // Writes a line and hands back everything the modem wrote for it.
    QByteArray say(const QByteArray& bytes)
    {
        m_out.clear();
        m_sim.input(bytes);
        return m_out;
    }

    ModemSimulator m_sim;
    QByteArray m_out;
};

// After power-on the modem is in PDU mode, as TS 27.005 has it: the
// text-mode send and listing are refused until AT+CMGF=1.
TEST_F(ModemSimulatorTest, StartsInPduModeAndRefusesTextUntilAskedFor)
{
    m_sim.setEcho(false);
    EXPECT_EQ(say("AT+CMGF?\r"), QByteArray("\r\n+CMGF: 0\r\n\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CSCS?\r"), QByteArray("\r\n+CSCS: \"IRA\"\r\n\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CMGS=\"0300\"\r"), QByteArray("\r\n+CMS ERROR: 304\r\n"));
    EXPECT_EQ(say("AT+CMGL=\"ALL\"\r"), QByteArray("\r\n+CMS ERROR: 304\r\n"));
    EXPECT_EQ(say("AT+CMGF=1\r"), QByteArray("\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CMGS=\"0300\"\r"), QByteArray("\r\n> "));
    EXPECT_EQ(say("AT+CSCS=\"UTF9\"\r"), QByteArray()) << "inside a text, a command is text";
    say("\x1A");
    EXPECT_EQ(say("AT+CSCS=\"UTF9\"\r"), QByteArray("\r\nERROR\r\n")) << "a set it does not have";
}

// Texts go over the line in the chosen set: "GSM" takes "@" as 0x00 and
// lists the extension table after ESC, "IRA" has no "é", "8859-1" has; an
// ESC in a "GSM" text cancels it, as in any set.
TEST_F(ModemSimulatorTest, MapsTextsByTheCharacterSet)
{
    m_sim.setEcho(false);
    say("AT+CMGF=1\r");
    say("AT+CSCS=\"GSM\"\r");
    say("AT+CMGS=\"0300\"\r");
    say(QByteArray("a\x00\x02\x11\x05\x1A", 6));
    ASSERT_EQ(m_sim.sent().size(), 1);
    EXPECT_EQ(m_sim.sent()[0].text, QString::fromUtf8("a@$_é"));
    say("AT+CMGS=\"0300\"\r");
    EXPECT_EQ(say("never\x1B"), QByteArray("\r\nOK\r\n")) << "cancelled";
    EXPECT_EQ(m_sim.sent().size(), 1);

    ModemSimulator::Stored s;
    s.index = 1;
    s.number = QStringLiteral("+923001234567");
    s.stamp = QStringLiteral("26/12/17,09:05:00+20");
    s.text = QString::fromUtf8("a@b é {x}");
    m_sim.store(s);
    const QByteArray header = "\r\n+CMGL: 1,\"REC UNREAD\",\"+923001234567\",,\"26/12/17,09:05:00+20\"\r\n";
    EXPECT_EQ(say("AT+CMGL=\"ALL\"\r"), header + QByteArray("a\x00" "b \x05 \x1B\x28x\x1B\x29\r\n\r\nOK\r\n", 19));
    QByteArray read = header;
    read.replace("UNREAD", "READ");
    say("AT+CSCS=\"IRA\"\r");
    EXPECT_EQ(say("AT+CMGL=\"ALL\"\r"), read + "a@b ? {x}\r\n\r\nOK\r\n");
    say("AT+CSCS=\"8859-1\"\r");
    EXPECT_EQ(say("AT+CMGL=\"ALL\"\r"), read + "a@b \xE9 {x}\r\n\r\nOK\r\n");
}

TEST_F(ModemSimulatorTest, AnswersTheCommandsOfTheLink)
{
    EXPECT_EQ(say("AT\r"), QByteArray("AT\r\r\nOK\r\n")) << "echo on, as E1";
    EXPECT_EQ(say("ATE0\r"), QByteArray("ATE0\r\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CMGF=1\r"), QByteArray("\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CMGF?\r"), QByteArray("\r\n+CMGF: 1\r\n\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CSQ\r"), QByteArray("\r\n+CSQ: 20,99\r\n\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CMGD=4\r"), QByteArray("\r\n+CMS ERROR: 321\r\n"));
    EXPECT_EQ(say("AT+XYZ\r"), QByteArray("\r\nERROR\r\n"));
    EXPECT_EQ(say("AT;ATH\r"), QByteArray("\r\nERROR\r\n"));
    EXPECT_EQ(say("hello\r"), QByteArray()) << "a line that is no command is not answered";
    EXPECT_EQ(say("AT+CMGS=\"0300x\"\r"), QByteArray("\r\n+CMS ERROR: 305\r\n"));
    say("AT+CMGF=0\r");
    EXPECT_EQ(say("AT+CMGS=\"0300\"\r"), QByteArray("\r\n+CMS ERROR: 304\r\n")) << "PDU mode";
    EXPECT_EQ(m_sim.commandLog().size(), 12);
}

// AT+CIMI as 3GPP TS 27.007 has it: the SIM's IMSI on a line of its own,
// then OK; the test form answers OK; a SIM that gives no identity, and any
// other form, are refused with ERROR.
TEST_F(ModemSimulatorTest, GivesTheSimsIdentityOrRefusesIt)
{
    EXPECT_EQ(say("AT+CIMI\r"), QByteArray("AT+CIMI\r\r\n410011234567890\r\n\r\nOK\r\n")) << "echo on, as E1";
    m_sim.setEcho(false);
    EXPECT_EQ(say("AT+CIMI=?\r"), QByteArray("\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CIMI?\r"), QByteArray("\r\nERROR\r\n"));
    m_sim.setImsi(QStringLiteral("410079876543210"));
    EXPECT_EQ(say("at+cimi\r"), QByteArray("\r\n410079876543210\r\n\r\nOK\r\n"));
    m_sim.setImsi({});
    EXPECT_EQ(say("AT+CIMI\r"), QByteArray("\r\nERROR\r\n"));
    m_sim.setImsi(QStringLiteral("410011234567890"));
    m_sim.failNext(ModemSimulator::Stage::Cimi, ModemSimulator::Fault::silent());
    EXPECT_EQ(say("AT+CIMI\r"), QByteArray()) << "a fault on demand";
    EXPECT_EQ(say("AT+CIMI\r"), QByteArray("\r\n410011234567890\r\n\r\nOK\r\n"));
}

TEST_F(ModemSimulatorTest, TakesATextUpToCtrlZAndDropsItOnEscape)
{
    m_sim.setTextMode(true);
    EXPECT_EQ(say("AT+CMGS=\"+92300\"\r"), QByteArray("AT+CMGS=\"+92300\"\r\r\n> "));
    EXPECT_EQ(say("Hi\rthere\x1A"), QByteArray("Hi\r\n> there\r\n+CMGS: 1\r\n\r\nOK\r\n"));
    ASSERT_EQ(m_sim.sent().size(), 1);
    EXPECT_EQ(m_sim.sent()[0].number, QStringLiteral("+92300"));
    EXPECT_EQ(m_sim.sent()[0].bytes, QByteArray("Hi\rthere"));
    say("AT+CMGS=\"1\"\r");
    EXPECT_EQ(say("never\x1B"), QByteArray("never\r\nOK\r\n"));
    EXPECT_EQ(m_sim.sent().size(), 1);
}

// While it takes a text the modem acts on two bytes besides Ctrl-Z, in
// every character set: ESC cancels the text (nothing sent, no +CMGS, then
// OK), and what follows the ESC is the command line's; backspace deletes the
// character before it.
TEST_F(ModemSimulatorTest, EscapeCancelsATextAndBackspaceDeletes)
{
    m_sim.setEcho(false);
    say("AT+CMGF=1\r");
    for (const char* set : {"GSM", "IRA"}) {
        SCOPED_TRACE(set);
        say(QByteArray("AT+CSCS=\"") + set + "\"\r");
        say("AT+CMGS=\"0300\"\r");
        EXPECT_EQ(say("\bPrix\x08\x08ice 5x\x08\x1A"), QByteArray("\r\n+CMGS: ") + (set[0] == 'G' ? "1" : "2") + "\r\n\r\nOK\r\n");
        ASSERT_FALSE(m_sim.sent().isEmpty());
        EXPECT_EQ(m_sim.sent().last().bytes, QByteArray("Price 5"));

        const int sent = int(m_sim.sent().size());
        say("AT+CMGS=\"0300\"\r");
        EXPECT_EQ(say("Price \x1B<5\x1A"), QByteArray("\r\nOK\r\n")) << "cancelled at the ESC";
        EXPECT_EQ(m_sim.sent().size(), sent);
        EXPECT_EQ(m_sim.textsCancelled(), set[0] == 'G' ? 1 : 2);
        // The bytes after the ESC wait on the command line.
        EXPECT_EQ(say("AT\r"), QByteArray()) << "\"<5^ZAT\" is no command";
        EXPECT_EQ(m_sim.commandLog().last(), QStringLiteral("<5\x1A" "AT"));
    }

    m_sim.setEcho(true);
    say("AT+CMGS=\"0300\"\r");
    EXPECT_EQ(say("ab\x08"), QByteArray("ab\x08 \x08")) << "a backspace is echoed as it erases";
    say("\x1B");
}

TEST_F(ModemSimulatorTest, ListsStoresAndAnnounces)
{
    m_sim.setEcho(false);
    say("AT+CMGF=1\r");
    say("AT+CNMI=2,1,0,0,0\r");
    m_out.clear();
    const int index = m_sim.deliver(QStringLiteral("03001234567"), QStringLiteral("Hello"),
                                    QDateTime(QDate(2026, 12, 17), QTime(9, 5), QTimeZone(5 * 3600)));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(m_out, QByteArray("\r\n+CMTI: \"SM\",1\r\n"));
    ModemSimulator::Stored outgoing;
    outgoing.index = 2;
    outgoing.status = QStringLiteral("STO SENT");
    outgoing.number = QStringLiteral("0321");
    outgoing.alpha = QStringLiteral("Ali");
    outgoing.text = QStringLiteral("out");
    m_sim.store(outgoing);
    EXPECT_EQ(say("AT+CMGL=\"ALL\"\r"),
              QByteArray("\r\n+CMGL: 1,\"REC UNREAD\",\"03001234567\",,\"26/12/17,09:05:00+20\"\r\nHello\r\n"
                         "+CMGL: 2,\"STO SENT\",\"0321\",\"Ali\",\r\nout\r\n\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CMGL=\"REC UNREAD\"\r"), QByteArray("\r\n\r\nOK\r\n")) << "listed messages were read";

    // One message read by its index; an index that holds none is an invalid
    // memory index; an unread message read so becomes read.
    EXPECT_EQ(say("AT+CMGR=1\r"),
              QByteArray("\r\n+CMGR: \"REC READ\",\"03001234567\",,\"26/12/17,09:05:00+20\"\r\nHello\r\n\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CMGR=2\r"), QByteArray("\r\n+CMGR: \"STO SENT\",\"0321\",\"Ali\",\r\nout\r\n\r\nOK\r\n"));
    EXPECT_EQ(say("AT+CMGR=7\r"), QByteArray("\r\n+CMS ERROR: 321\r\n"));
    const int third = m_sim.deliver(QStringLiteral("+923001234567"), QStringLiteral("line\r\n+CMGL: 9,\"x\",\"y\",,\r\nOK"),
                                    QDateTime(QDate(2026, 12, 17), QTime(9, 6), QTimeZone(5 * 3600)));
    m_out.clear();
    EXPECT_EQ(say("AT+CMGR=3\r"), QByteArray("\r\n+CMGR: \"REC UNREAD\",\"+923001234567\",,\"26/12/17,09:06:00+20\"\r\n"
                                              "line\r\n+CMGL: 9,\"x\",\"y\",,\r\nOK\r\n\r\nOK\r\n"));
    EXPECT_EQ(m_sim.storage().at(third - 1).status, QStringLiteral("REC READ"));
    m_sim.failNext(ModemSimulator::Stage::Cmgr, ModemSimulator::Fault::silent());
    EXPECT_EQ(say("AT+CMGR=3\r"), QByteArray());
    say("AT+CMGF=0\r");
    EXPECT_EQ(say("AT+CMGR=3\r"), QByteArray("\r\n+CMS ERROR: 304\r\n")) << "PDU mode";
    say("AT+CMGF=1\r");
    EXPECT_EQ(say("AT+CMGD=1\r"), QByteArray("\r\nOK\r\n"));
    EXPECT_EQ(m_sim.storage().size(), 2);
}

// A refusal that comes late, as from a busy modem: the delete deletes
// nothing, and the modem takes the next command only after it, so that
// command's echo and answer follow the late one.
TEST_F(ModemSimulatorTest, ALateRefusalComesBeforeWhatFollowsIt)
{
    m_sim.store({1, QStringLiteral("REC READ"), QStringLiteral("03001234567"), {}, QStringLiteral("26/12/17,09:05:00+20"),
                 QStringLiteral("Hello")});
    m_sim.failNext(ModemSimulator::Stage::Cmgd, ModemSimulator::Fault::error().after(60));
    EXPECT_EQ(say("AT+CMGD=1\r"), QByteArray("AT+CMGD=1\r"));
    EXPECT_EQ(say("AT\r"), QByteArray());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_out.endsWith("OK\r\n"); }, 2000));
    EXPECT_EQ(m_out, QByteArray("\r\nERROR\r\nAT\r\r\nOK\r\n"));
    EXPECT_EQ(m_sim.storage().size(), 1);
}

TEST_F(ModemSimulatorTest, FailsOnDemandAndRingsUntilHungUp)
{
    m_sim.setEcho(false);
    m_sim.failNext(ModemSimulator::Stage::SetUp, ModemSimulator::Fault::cmsError(500), 2);
    EXPECT_EQ(say("AT\r"), QByteArray("\r\n+CMS ERROR: 500\r\n"));
    EXPECT_EQ(say("AT&W\r"), QByteArray("\r\n+CMS ERROR: 500\r\n"));
    EXPECT_EQ(say("AT\r"), QByteArray("\r\nOK\r\n"));
    m_sim.failNext(ModemSimulator::Stage::Command, ModemSimulator::Fault::silent());
    EXPECT_EQ(say("AT+CSQ\r"), QByteArray());

    QSignalSpy drops(&m_sim, &ModemSimulator::dropRequested);
    m_sim.failNext(ModemSimulator::Stage::Cmgs, ModemSimulator::Fault::dropLine());
    say("AT+CMGS=\"1\"\r");
    EXPECT_EQ(drops.count(), 1);

    m_sim.setChunking(4, 0);
    QList<QByteArray> chunks;
    QObject::connect(&m_sim, &ModemSimulator::output, &m_sim, [&](const QByteArray& b) { chunks << b; });
    say("AT+CLIP=1\r");
    EXPECT_EQ(chunks, (QList<QByteArray>{"\r\nOK", "\r\n"}));
    m_sim.setChunking(0, 0);

    m_sim.setRingIntervalMs(20);
    m_out.clear();
    m_sim.ring(QStringLiteral("+923001234567"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_out.count("RING") >= 3; }, 2000));
    EXPECT_TRUE(m_out.contains("\r\n+CLIP: \"+923001234567\",145\r\n"));
    say("ATH\r");
    m_out.clear();
    QTest::qWait(50);
    EXPECT_EQ(m_out, QByteArray()) << "no ringing after ATH";
}

} // namespace
} // namespace orvex::test
