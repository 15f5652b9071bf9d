#include "PtyModemFixture.h"

#include "platform/modem/AtJobs.h"
#include "platform/modem/GsmText.h"
#include "platform/modem/SmsListing.h"

#include <QSerialPort>

namespace orvex::test {
namespace {

using modem::ModemSimulator;
using modem::SendResult;
using Stage = ModemSimulator::Stage;
using Fault = ModemSimulator::Fault;

class PtyLinkTest : public PtyModemFixture {
protected:
    // Sends one message through the channel and waits for its outcome.
    SendResult send(const QString& number, const QString& text, QList<int>* failedTries = nullptr)
    {
        std::optional<SendResult> result;
        m_channel->submit(std::make_unique<modem::SendSmsJob>(
            number, text, [&](const SendResult& r) { result = r; },
            [failedTries](int n) {
                if (failedTries)
                    *failedTries << n;
            }));
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); })) << "no outcome";
        return result.value_or(SendResult{});
    }

    modem::CommandResult command(const QString& text)
    {
        std::optional<modem::CommandResult> result;
        m_channel->submit(
            std::make_unique<modem::CommandJob>(text, [&](const modem::CommandResult& r) { result = r; }));
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); })) << "no result";
        return result.value_or(modem::CommandResult{});
    }

    int commandsLike(const QString& start) const
    {
        int n = 0;
        for (const QString& line : m_modem->simulator().commandLog())
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }
};

// The program's serial port opens the pseudo-terminal's path: everything
// else here depends on it.
TEST_F(PtyLinkTest, TheSerialPortOpensThePseudoTerminal)
{
    QSerialPort port;
    port.setPortName(m_modem->portPath());
    m_link->close();
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << "QSerialPort cannot open " << m_modem->portPath().toStdString()
                                                 << ": " << port.errorString().toStdString();
    EXPECT_TRUE(port.setBaudRate(QSerialPort::Baud9600));
    port.write("AT\r");
    EXPECT_TRUE(waitUntil([&] { return port.peek(64).contains("OK\r\n"); }));
    port.close();
    // Closed and opened again: the simulator keeps its line.
    EXPECT_FALSE(m_link->open(m_modem->portPath()).has_value());
    EXPECT_EQ(command(QStringLiteral("AT")).outcome, modem::CommandResult::Ok);
}

// One row per way a modem answers a message: the outcome, the tries, and
// how often the text went out.
TEST_F(PtyLinkTest, TheSendExchangeFollowsTheModemsReplies)
{
    struct Case {
        const char* name;
        std::function<void(ModemSimulator&)> arrange;
        QString text;
        SendResult::Outcome outcome;
        int tries;
        int accepted;    // messages the modem accepted
        int cmgs;        // AT+CMGS lines written
        bool escape;     // ESC written after no prompt
    };
    const auto hi = QStringLiteral("Hello");
    const Case cases[] = {
        {"prompt, then +CMGS and OK", [](ModemSimulator&) {}, hi, SendResult::Sent, 1, 1, 1, false},
        {"an echoed text holding ERROR lines", [](ModemSimulator&) {}, QStringLiteral("Fatal\rERROR\rerror 100"),
         SendResult::Sent, 1, 1, 1, false},
        {"+CMS ERROR after the text, then sent",
         [](ModemSimulator& s) { s.failNext(Stage::Text, Fault::cmsError(38)); }, hi, SendResult::Sent, 2, 1, 2,
         false},
        {"ERROR after the text three times", [](ModemSimulator& s) { s.failNext(Stage::Text, Fault::error(), 3); },
         hi, SendResult::Failed, 3, 0, 3, false},
        {"ERROR instead of the prompt three times",
         [](ModemSimulator& s) { s.failNext(Stage::Cmgs, Fault::error(), 3); }, hi, SendResult::Failed, 3, 0, 3, false},
        {"silence instead of the prompt", [](ModemSimulator& s) { s.failNext(Stage::Cmgs, Fault::silent()); }, hi,
         SendResult::NotAnswering, 1, 0, 1, true},
        {"garbage instead of the prompt", [](ModemSimulator& s) { s.failNext(Stage::Cmgs, Fault::garbage()); }, hi,
         SendResult::NotAnswering, 1, 0, 1, true},
        {"silence after the text", [](ModemSimulator& s) { s.failNext(Stage::Text, Fault::silent()); }, hi,
         SendResult::Unknown, 1, 0, 1, false},
        {"OK without +CMGS after the text: cancelled, not tried again",
         [](ModemSimulator& s) { s.failNext(Stage::Text, Fault::garbage(QByteArray("\r\nOK\r\n"))); }, hi,
         SendResult::Cancelled, 1, 0, 1, false},
        {"characters the modem would act on go as stand-ins", [](ModemSimulator&) {},
         QString::fromUtf8("[a] {b} ~ ^ | \\ € ò Ξ"), SendResult::Sent, 1, 1, 1, false},
        {"a slow result within the wait", [](ModemSimulator& s) { s.failNext(Stage::Text, Fault::slow(150)); }, hi,
         SendResult::Sent, 1, 1, 1, false},
        {"a result slower than the wait", [](ModemSimulator& s) { s.failNext(Stage::Text, Fault::slow(1500)); }, hi,
         SendResult::Unknown, 1, 1, 1, false},
        {"replies cut into chunks across reads", [](ModemSimulator& s) { s.setChunking(3, 5); }, hi,
         SendResult::Sent, 1, 1, 1, false},
        {"echo off", [](ModemSimulator& s) { s.setEcho(false); }, QStringLiteral("OK"), SendResult::Sent, 1, 1, 1,
         false},
        {"every reply delayed", [](ModemSimulator& s) { s.setReplyDelay(60); }, hi, SendResult::Sent, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!startOver())
            return;
        c.arrange(sim());
        QList<int> failed;
        const SendResult result = send(QStringLiteral("0300-1234567"), c.text, &failed);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.tries, c.tries);
        EXPECT_EQ(sim().sent().size(), c.accepted);
        EXPECT_EQ(commandsLike(QStringLiteral("AT+CMGS=\"03001234567\"")), c.cmgs);
        if (c.escape)
            EXPECT_TRUE(waitUntil([&] { return sim().escapesReceived() > 0; }, 1000)) << "no ESC";
        else
            EXPECT_EQ(sim().escapesReceived(), 0);
        EXPECT_EQ(failed.size(), result.outcome == SendResult::Sent ? c.tries - 1
                                 : result.outcome == SendResult::Failed ? c.tries - 1 : 0);
        // Nothing of the text ever reached the modem's command line.
        EXPECT_EQ(sim().commandLog().size(), c.cmgs) << sim().commandLog().join(QLatin1Char('|')).toStdString();
        if (c.accepted > 0) {
            EXPECT_EQ(sim().sent().last().bytes, modem::encodeText(c.text));
        }
        EXPECT_EQ(sim().textsCancelled(), 0);
    }
}

TEST_F(PtyLinkTest, TheMessageReferenceIsTheModems)
{
    EXPECT_EQ(send(QStringLiteral("03001234567"), QStringLiteral("one")).messageReference, 1);
    EXPECT_EQ(send(QStringLiteral("+923001234567"), QStringLiteral("two")).messageReference, 2);
    ASSERT_EQ(sim().sent().size(), 2);
    EXPECT_EQ(sim().sent()[1].number, QStringLiteral("+923001234567"));
}

// A quote, ";", CR/LF in a number, Ctrl-Z or ESC in a text never end the
// command early: the number is refused before anything is written, the
// text goes without them.
TEST_F(PtyLinkTest, NumbersAndTextsNeverEndACommandEarly)
{
    for (const char* number : {"0300\"x;AT+CMGD=1", "0300;ATH", "0300\r\nAT+CMGD=1", "0300\rATH", "03001\x1A"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(send(QString::fromLatin1(number), QStringLiteral("x")).outcome, SendResult::Refused);
    }
    EXPECT_TRUE(sim().commandLog().isEmpty()) << sim().commandLog().join(QLatin1Char('|')).toStdString();

    modem::ModemSimulator::Stored kept;
    kept.index = 1;
    kept.number = QStringLiteral("+923001111111");
    kept.text = QStringLiteral("keep me");
    sim().store(kept);
    const SendResult result =
        send(QStringLiteral("03001234567"), QStringLiteral("Hi\x1A" "AT+CMGD=1\r\x1B" "AT+CMGD=1\rbye"));
    EXPECT_EQ(result.outcome, SendResult::Sent);
    ASSERT_EQ(sim().sent().size(), 1);
    EXPECT_EQ(sim().sent()[0].bytes, QByteArray("HiAT+CMGD=1\rAT+CMGD=1\rbye"));
    EXPECT_EQ(sim().commandLog(), QStringList{QStringLiteral("AT+CMGS=\"03001234567\"")});
    EXPECT_EQ(sim().storage().size(), 1) << "no delete ran";
}

// RING and a new-message notice between the prompt and the result change
// nothing of the send; the RING is seen, a "ring" in a text is not.
TEST_F(PtyLinkTest, NoticesDuringASendAreUnsolicited)
{
    sim().failNext(Stage::Text, Fault::slow(200));
    QStringList notices;
    QObject::connect(m_channel.get(), &modem::AtChannel::unsolicited, m_channel.get(),
                     [&](const QString& l) { notices << l; });
    ASSERT_EQ(command(QStringLiteral("AT+CNMI=2,1,0,0,0")).outcome, modem::CommandResult::Ok);
    ASSERT_EQ(command(QStringLiteral("AT+CLIP=1")).outcome, modem::CommandResult::Ok);
    QObject::connect(&sim(), &ModemSimulator::messageSent, &sim(), [this] {
        sim().ring(QStringLiteral("+923001234567"));
        sim().deliver(QStringLiteral("+923007654321"), QStringLiteral("hi"));
    });
    const SendResult result = send(QStringLiteral("03001234567"), QStringLiteral("bring\rRING"));
    EXPECT_EQ(result.outcome, SendResult::Sent);
    EXPECT_EQ(result.messageReference, 1);
    EXPECT_TRUE(m_channel->ringSeen());
    EXPECT_TRUE(notices.contains(QStringLiteral("+CMTI: \"SM\",1")));
    EXPECT_TRUE(notices.contains(QStringLiteral("+CLIP: \"+923001234567\",145")));

    m_channel->clearRing();
    QObject::disconnect(&sim(), &ModemSimulator::messageSent, nullptr, nullptr);
    EXPECT_EQ(command(QStringLiteral("ATH")).outcome, modem::CommandResult::Ok);
    EXPECT_EQ(send(QStringLiteral("03001234567"), QStringLiteral("ring\rRING")).outcome, SendResult::Sent);
    EXPECT_FALSE(m_channel->ringSeen()) << "an echoed text is no call";
}

// The line goes mid-exchange: before the text the send is cut, after it
// the outcome is unknown; the link reports the loss once and is closed;
// the queued jobs end cut.
TEST_F(PtyLinkTest, ALostLineEndsTheExchangeByWhereItStood)
{
    struct Case {
        const char* name;
        Stage stage;
        SendResult::Outcome outcome;
    };
    const Case cases[] = {
        {"before the prompt", Stage::Cmgs, SendResult::CutBeforeText},
        {"after the text", Stage::Text, SendResult::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!startOver())
            return;
        QSignalSpy lost(m_link.get(), &modem::SerialLink::lost);
        sim().failNext(c.stage, Fault::dropLine());
        std::optional<modem::CommandResult> queued;
        std::optional<SendResult> result;
        m_channel->submit(std::make_unique<modem::SendSmsJob>(QStringLiteral("03001234567"), QStringLiteral("x"),
                                                              [&](const SendResult& r) { result = r; }));
        m_channel->submit(std::make_unique<modem::CommandJob>(QStringLiteral("AT"),
                                                              [&](const modem::CommandResult& r) { queued = r; }));
        ASSERT_TRUE(waitUntil([&] { return result && queued; }));
        EXPECT_EQ(result->outcome, c.outcome);
        EXPECT_EQ(result->tries, 1);
        EXPECT_EQ(queued->outcome, modem::CommandResult::Cut);
        EXPECT_EQ(lost.count(), 1);
        EXPECT_FALSE(m_link->isOpen());
        QTest::qWait(50);
        EXPECT_EQ(lost.count(), 1) << "reported once";
    }
}

TEST_F(PtyLinkTest, CommandsEndOnTheirOwnResult)
{
    for (const char* step : {"AT", "AT+IPR=9600", "AT+CNMI=2,1,0,0,0", "AT+CLIP=1", "AT+CMGF=1", "AT+CSCS=\"GSM\"",
                             "AT&W"}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(command(QString::fromLatin1(step)).outcome, modem::CommandResult::Ok);
    }
    const modem::CommandResult quality = command(QStringLiteral("AT+CSQ"));
    EXPECT_EQ(quality.outcome, modem::CommandResult::Ok);
    EXPECT_EQ(quality.information, QStringList{QStringLiteral("+CSQ: 20,99")});

    const modem::CommandResult missing = command(modem::CommandJob::deleteCommand(7));
    EXPECT_EQ(missing.outcome, modem::CommandResult::CmsError);
    EXPECT_EQ(missing.code, 321);
    EXPECT_EQ(command(QStringLiteral("AT;ATH")).outcome, modem::CommandResult::Error) << "a chain runs nothing";
    sim().failNext(Stage::SetUp, Fault::silent());
    EXPECT_EQ(command(QStringLiteral("AT")).outcome, modem::CommandResult::Timeout);
    sim().failNext(Stage::Command, Fault::garbage());
    EXPECT_EQ(command(QStringLiteral("ATH")).outcome, modem::CommandResult::Timeout) << "garbage ends nothing";
    EXPECT_EQ(command(QStringLiteral("AT")).outcome, modem::CommandResult::Ok) << "the next command is answered";
}

// The SIM's identity as modems give it, read through the link: an IMSI only
// from digits on a line of their own before OK; nothing from an error, an OK
// alone, a line that is no IMSI, or silence.
TEST_F(PtyLinkTest, TheSimsIdentityIsTakenOnlyFromItsOwnLine)
{
    struct Case {
        const char* name;
        QByteArray reply;   // in place of the simulator's own answer; empty: its own
        QString imsi;       // set on the simulator when `reply` is empty
        QString expected;
    };
    const Case cases[] = {
        {"the digits, then OK", {}, QStringLiteral("410011234567890"), QStringLiteral("410011234567890")},
        {"a SIM that gives none: ERROR", {}, {}, {}},
        {"after +CIMI:", "\r\n+CIMI: 410017654321098\r\n\r\nOK\r\n", {}, QStringLiteral("410017654321098")},
        {"OK alone", "\r\nOK\r\n", {}, {}},
        {"+CME ERROR", "\r\n+CME ERROR: 10\r\n", {}, {}},
        {"the digits, then ERROR", "\r\n410011234567890\r\n\r\nERROR\r\n", {}, {}},
        {"sixteen digits", "\r\n4100112345678901\r\n\r\nOK\r\n", {}, {}},
        {"a line that is no IMSI", "\r\n+CSQ: 20,99\r\n\r\nOK\r\n", {}, {}},
        {"silence", "-", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim().setImsi(c.imsi);
        if (c.reply == "-")
            sim().failNext(Stage::Cimi, Fault::silent());
        else if (!c.reply.isEmpty())
            sim().failNext(Stage::Cimi, Fault::garbage(c.reply));
        EXPECT_EQ(modem::imsiOf(command(modem::CommandJob::imsiCommand())), c.expected);
    }
}

// A listing of texts with "OK" lines, commas and line breaks, read in small
// slow chunks, longer than the 300 characters a display keeps.
TEST_F(PtyLinkTest, AListingIsReadWholeAcrossSlowChunks)
{
    const QString texts[] = {
        QStringLiteral("OK"),
        QStringLiteral("Meet at 5, bring the BOOK\r\nOK\r\nthanks"),
        QString(260, QLatin1Char('x')),
    };
    int index = 0;
    for (const QString& text : texts) {
        ModemSimulator::Stored s;
        s.index = index++;
        s.number = QStringLiteral("+92300123456%1").arg(index);
        s.stamp = QStringLiteral("26/12/17,10:0%1:00+20").arg(index);
        s.text = text;
        sim().store(s);
    }
    sim().setChunking(16, 3);
    std::optional<modem::ListResult> listing;
    m_channel->submit(std::make_unique<modem::ListJob>([&](const modem::ListResult& r) { listing = r; }));
    ASSERT_TRUE(waitUntil([&] { return listing.has_value(); }));
    EXPECT_EQ(listing->outcome, modem::CommandResult::Ok);
    const QString joined = listing->lines.join(QStringLiteral("\r\n"));
    EXPECT_TRUE(joined.contains(QStringLiteral("+CMGL: 0,\"REC UNREAD\",\"+923001234561\",,\"26/12/17,10:01:00+20\"\r\nOK")));
    EXPECT_TRUE(joined.contains(texts[1]));
    EXPECT_TRUE(joined.contains(texts[2]));
    EXPECT_GT(joined.size(), 300);
    for (const ModemSimulator::Stored& s : sim().storage())
        EXPECT_EQ(s.status, QStringLiteral("REC READ"));

    // A line that goes mid-listing ends it cut.
    sim().setChunking(0, 0);
    sim().failNext(Stage::Cmgl, Fault::dropLine());
    listing.reset();
    m_channel->submit(std::make_unique<modem::ListJob>([&](const modem::ListResult& r) { listing = r; }));
    ASSERT_TRUE(waitUntil([&] { return listing.has_value(); }));
    EXPECT_EQ(listing->outcome, modem::CommandResult::Cut);
}

// A text may hold any line: an empty line and then "OK" or "ERROR", a line
// that begins "> ", a line that reads as a listed record, a result line at
// its very end. The listing, and the read of each listed index, end only at
// the modem's own result, the last thing it says; every text reads back
// whole, "@" included; an index that holds nothing is no message.
TEST_F(PtyLinkTest, AListingAndAReadEndOnlyAtTheModemsLastResult)
{
    const QString texts[] = {
        QStringLiteral("Hi\r\n\r\nOK\r\nthe rest"),
        QStringLiteral("Hi\r\n\r\nERROR\r\nthe rest"),
        QStringLiteral("> quoted\r\n\r\n+CMS ERROR: 500\r\n"),
        QStringLiteral("mail me@home.pk"),
        QStringLiteral("line\r\n+CMGL: 9,\"REC READ\",\"+923009999999\",,\"26/12/17,09:09:09+20\"\r\n\r\nOK"),
        QStringLiteral("ends\r\n\r\nOK"),
    };
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "in small chunks" : "whole");
        if (!startOver())
            return;
        int index = 1;
        for (const QString& text : texts)
            sim().deliver(QStringLiteral("+923001234567"), text,
                          QDateTime(QDate(2026, 12, 17), QTime(10, 0, index++)));
        if (chunked)
            sim().setChunking(5, 2);
        std::optional<modem::ListResult> listing;
        m_channel->submit(std::make_unique<modem::ListJob>([&](const modem::ListResult& r) { listing = r; }));
        ASSERT_TRUE(waitUntil([&] { return listing.has_value(); }));
        EXPECT_EQ(listing->outcome, modem::CommandResult::Ok);
        const modem::ListingClaims claims(listing->lines);
        EXPECT_EQ(claims.indexes(), (QList<int>{1, 2, 3, 4, 5, 6, 9}));
        QStringList got;
        for (const int i : claims.indexes()) {
            std::optional<modem::ListResult> read;
            m_channel->submit(std::make_unique<modem::ReadJob>(
                i, [&claims, i](const QStringList& text) { return claims.wholeText(i, text); },
                [&](const modem::ListResult& r) { read = r; }));
            ASSERT_TRUE(waitUntil([&] { return read.has_value(); }));
            if (i == 9) {
                EXPECT_EQ(read->outcome, modem::CommandResult::CmsError);
                EXPECT_EQ(read->code, 321);
                continue;
            }
            EXPECT_EQ(read->outcome, modem::CommandResult::Ok);
            const std::optional<modem::ListedMessage> message = modem::parseReadMessage(i, read->lines);
            ASSERT_TRUE(message.has_value());
            EXPECT_EQ(message->sender, QStringLiteral("+923001234567"));
            got << message->text;
        }
        QStringList expected;
        for (const QString& text : texts)
            expected << text.trimmed();
        EXPECT_EQ(got, expected);
        // The next exchange is answered as its own.
        EXPECT_EQ(command(QStringLiteral("AT")).outcome, modem::CommandResult::Ok);
    }
}

// A modem that answers after the wait ran out: its late answer is no later
// command's, whether the modem echoes (the answer comes before the next
// command's echo) or not (the link is brought back in step by ATE1 first).
// The next command ends by its own answer, and so does the one after it.
TEST_F(PtyLinkTest, ALateAnswerIsNoLaterCommandsAnswer)
{
    const int lateRead = shortTimings().listingSilenceMs + 300;
    const int lateCommand = shortTimings().commandMs + 300;
    const int latePrompt = shortTimings().promptMs + 300;
    const QString deleteOne = modem::CommandJob::deleteCommand(1);
    const QString imsi = QStringLiteral("410011234567890");
    struct Case {
        const char* name;
        bool echo;
        std::function<void(ModemSimulator&)> arrange;
        // The late exchange, submitted first; the next command right behind it.
        std::function<std::unique_ptr<modem::AtJob>()> late;
        QString next;
        modem::CommandResult::Outcome outcome;
        QString imsi;   // what the next command's answer gives as the IMSI
    };
    const auto lateRead1 = [] {
        return std::make_unique<modem::ReadJob>(1, nullptr, [](const modem::ListResult& r) {
            EXPECT_EQ(r.outcome, modem::CommandResult::Timeout);
        });
    };
    const Case cases[] = {
        {"a read answered late, then a delete the modem refuses", true,
         [&](ModemSimulator& s) {
             s.failNext(Stage::Cmgr, Fault::slow(lateRead));
             s.failNext(Stage::Cmgd, Fault::error());
         },
         lateRead1, deleteOne, modem::CommandResult::Error, {}},
        {"the same with a modem that does not echo", false,
         [&](ModemSimulator& s) {
             s.failNext(Stage::Cmgr, Fault::slow(lateRead));
             s.failNext(Stage::Cmgd, Fault::error());
         },
         lateRead1, deleteOne, modem::CommandResult::Error, {}},
        {"a delete answered late, then the identity query", true,
         [&](ModemSimulator& s) { s.failNext(Stage::Cmgd, Fault::slow(lateCommand)); },
         [&] {
             return std::make_unique<modem::CommandJob>(deleteOne, [](const modem::CommandResult& r) {
                 EXPECT_EQ(r.outcome, modem::CommandResult::Timeout);
             });
         },
         modem::CommandJob::imsiCommand(), modem::CommandResult::Ok, imsi},
        {"a prompt after the wait and the OK of its cancel, then a refused delete", true,
         [&](ModemSimulator& s) {
             s.failNext(Stage::Cmgs, Fault::slow(latePrompt));
             s.failNext(Stage::Cmgd, Fault::error());
         },
         [] {
             return std::make_unique<modem::SendSmsJob>(QStringLiteral("03001234567"), QStringLiteral("hi"),
                                                        [](const SendResult& r) {
                                                            EXPECT_EQ(r.outcome, SendResult::NotAnswering);
                                                        });
         },
         deleteOne, modem::CommandResult::Error, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!startOver())
            return;
        sim().setEcho(c.echo);
        sim().setImsi(imsi);
        ModemSimulator::Stored kept;
        kept.index = 1;
        kept.number = QStringLiteral("+923001111111");
        kept.stamp = QStringLiteral("26/12/17,09:05:00+20");
        kept.text = QStringLiteral("keep me");
        sim().store(kept);
        c.arrange(sim());
        std::optional<modem::CommandResult> next;
        m_channel->submit(c.late());
        m_channel->submit(std::make_unique<modem::CommandJob>(c.next, [&](const modem::CommandResult& r) { next = r; }));
        ASSERT_TRUE(waitUntil([&] { return next.has_value(); }, 5000));
        EXPECT_EQ(next->outcome, c.outcome) << sim().commandLog().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(modem::imsiOf(*next), c.imsi);
        if (c.next == deleteOne)
            EXPECT_EQ(sim().storage().size(), 1) << "the delete was refused";
        EXPECT_EQ(command(QStringLiteral("AT+CSQ")).information, QStringList{QStringLiteral("+CSQ: 20,99")});
        EXPECT_EQ(commandsLike(QStringLiteral("ATE1")), c.echo ? 0 : 1);
    }
}

// A modem that answers nothing at all, and has no echo to show it heard:
// the link asks for the echo once, not before every command, and each
// command ends by its wait.
TEST_F(PtyLinkTest, ASilentModemIsAskedForItsEchoOnce)
{
    sim().setEcho(false);
    sim().failNext(Stage::Command, Fault::silent(), 10);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(command(QStringLiteral("AT")).outcome, modem::CommandResult::Timeout);
    EXPECT_EQ(commandsLike(QStringLiteral("ATE1")), 1);
    EXPECT_FALSE(m_channel->isAnswering());
    sim().clearFaults();
    EXPECT_EQ(command(QStringLiteral("AT")).outcome, modem::CommandResult::Ok);
    EXPECT_TRUE(m_channel->isAnswering());
}

// One exchange at a time: a command submitted during a send waits for it.
TEST_F(PtyLinkTest, ExchangesNeverInterleave)
{
    sim().setReplyDelay(20);
    std::optional<SendResult> first;
    std::optional<SendResult> second;
    std::optional<modem::ListResult> listing;
    m_channel->submit(std::make_unique<modem::SendSmsJob>(QStringLiteral("03001234567"), QStringLiteral("one"),
                                                          [&](const SendResult& r) { first = r; }));
    m_channel->submit(std::make_unique<modem::ListJob>([&](const modem::ListResult& r) { listing = r; }));
    m_channel->submit(std::make_unique<modem::SendSmsJob>(QStringLiteral("03007654321"), QStringLiteral("two"),
                                                          [&](const SendResult& r) { second = r; }));
    EXPECT_TRUE(m_channel->isBusy());
    EXPECT_EQ(m_channel->waiting(), 2);
    ASSERT_TRUE(waitUntil([&] { return first && second && listing; }));
    EXPECT_EQ(sim().commandLog(), (QStringList{QStringLiteral("AT+CMGS=\"03001234567\""),
                                               QStringLiteral("AT+CMGL=\"ALL\""),
                                               QStringLiteral("AT+CMGS=\"03007654321\"")}));
    ASSERT_EQ(sim().sent().size(), 2);
    EXPECT_EQ(sim().sent()[0].bytes, QByteArray("one"));
    EXPECT_EQ(sim().sent()[1].bytes, QByteArray("two"));
}

} // namespace
} // namespace orvex::test
