#include "platform/modem/AtReader.h"
#include "platform/modem/AtResult.h"
#include "platform/modem/GsmText.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using modem::AtEvent;

std::vector<AtEvent> feedInChunks(const QByteArray& bytes, int chunk)
{
    modem::AtReader reader;
    std::vector<AtEvent> events;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        const std::vector<AtEvent> part = reader.feed(bytes.mid(at, chunk));
        events.insert(events.end(), part.begin(), part.end());
    }
    return events;
}

AtEvent line(const char* text) { return {AtEvent::Line, QString::fromLatin1(text)}; }
AtEvent prompt() { return {AtEvent::Prompt, {}}; }

// The same replies give the same lines however the reads cut them.
TEST(AtReaderTest, LinesAndPromptAcrossAnyChunks)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<AtEvent> events;
    };
    const Case cases[] = {
        {"CR LF framing", "AT\r\r\nOK\r\n", {line("AT"), line(""), line("OK")}},
        {"CR only", "\rOK\r", {line(""), line("OK")}},
        {"LF only", "\nOK\n+CMTI: \"SM\",3\n", {line(""), line("OK"), line("+CMTI: \"SM\",3")}},
        {"prompt without a line end", "AT+CMGS=\"1\"\r\r\n> ", {line("AT+CMGS=\"1\""), line(""), prompt()}},
        {"text echo with a second prompt", "\r\n> Hi\r\n> there\r\n+CMGS: 4\r\n\r\nOK\r\n",
         {line(""), prompt(), line("Hi"), prompt(), line("there"), line("+CMGS: 4"), line(""), line("OK")}},
        {"a \"> \" inside a line is text", "a> b\r\n", {line("a> b")}},
        {"Latin-1 bytes", "\xFF\x41\r\n", {{AtEvent::Line, QString(QChar(0xFF)) + QLatin1Char('A')}}},
    };
    for (const Case& c : cases) {
        for (const int chunk : {1, 2, 3, 7, 1000}) {
            SCOPED_TRACE(std::string(c.name) + " in chunks of " + std::to_string(chunk));
            EXPECT_EQ(feedInChunks(c.bytes, chunk), c.events);
        }
    }
}

TEST(AtReaderTest, KeepsAPartialLineUntilItEnds)
{
    modem::AtReader reader;
    EXPECT_TRUE(reader.feed("+CMGS: 1").empty());
    EXPECT_EQ(reader.partial(), QStringLiteral("+CMGS: 1"));
    EXPECT_EQ(reader.feed("2\r"), std::vector<AtEvent>{line("+CMGS: 12")});
    // The LF of the pair arrives in the next read: no empty line for it.
    EXPECT_TRUE(reader.feed("\n").empty());
}

TEST(AtResultTest, OnlyWholeResultLinesAreResults)
{
    struct Case {
        const char* line;
        modem::AtLine::Kind kind;
        int code;
    };
    using K = modem::AtLine;
    const Case cases[] = {
        {"OK", K::Ok, 0},
        {"ERROR", K::Error, 0},
        {"+CMS ERROR: 38", K::CmsError, 38},
        {"+CME ERROR: 10", K::CmeError, 10},
        {"RING", K::Ring, 0},
        {"+CLIP: \"+923001234567\",145", K::Clip, 0},
        {"+CMTI: \"SM\",3", K::Cmti, 0},
        {"+CMT: \"+92300\",,\"08/12/25,14:23:10+20\"", K::Unsolicited, 0},
        {"ok", K::Information, 0},
        {" OK", K::Information, 0},
        {"OK then", K::Information, 0},
        {"SEND ERROR NOW", K::Information, 0},
        {"ring", K::Information, 0},
        {"bring", K::Information, 0},
        {"+CMS ERROR: x", K::Information, 0},
        {"+CMGS: 5", K::Information, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const modem::AtLine got = modem::classify(QString::fromLatin1(c.line));
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.code, c.code);
    }
}

TEST(GsmTextTest, DialNumbersAreCleanedThenCheckedWhole)
{
    struct Case {
        const char* typed;
        const char* cleaned;
        bool dial;
    };
    const Case cases[] = {
        {" 0300-1234567 ", "03001234567", true},
        {"+92300\r\n1234567", "+923001234567", true},
        {"12345678901234567890", "12345678901234567890", true},
        {"123456789012345678901", "123456789012345678901", false},
        {"0300\"x;AT+CMGD=1", "0300\"x;AT+CMGD=1", false},
        {"0300;1", "0300;1", false},
        {"0300\r1", "0300\r1", false},
        {"0300\n1", "0300\n1", false},
        {"0300\r\n", "0300", true},
        {"+0300\n-1", "+0300\n1", false},
        {"++923", "++923", false},
        {"92+3", "92+3", false},
        {"", "", false},
        {"-", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString cleaned = modem::cleanDialNumber(QString::fromLatin1(c.typed));
        EXPECT_EQ(cleaned, QString::fromLatin1(c.cleaned));
        EXPECT_EQ(modem::isDialNumber(cleaned), c.dial);
    }
    // A line end after the digits is no part of a dial number either.
    EXPECT_FALSE(modem::isDialNumber(QStringLiteral("0300\n")));
}

// Text goes in the GSM 7-bit default alphabet: "@" is 0x00, "$" 0x02, "_"
// 0x11; a character the alphabet lacks is "?"; control characters but CR
// and LF are dropped. A character whose bytes the modem would act on inside
// a text goes as its stand-in (the next test).
TEST(GsmTextTest, TextGoesInTheGsmAlphabet)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("Say \"hi\"; ok 100%"), "Say \"hi\"; ok 100%"},
        {QStringLiteral("Two\r\nlines\rand\n"), "Two\r\nlines\rand\n"},
        {QStringLiteral("End\x1A" "AT+CMGD=1\x1B" "x\t\x7F\f\b"), "EndAT+CMGD=1x"},
        {QStringLiteral("a@b.pk $5 _x_"), QByteArray("a\x00" "b.pk \x02" "5 \x11x\x11", 13)},
        {QString::fromUtf8("£¥èéÄÖÑÜ§¿äöñüà¡ΔΦΓΛΩΠΨΣΘ"),
         "\x01\x03\x04\x05\x5B\x5C\x5D\x5E\x5F\x60\x7B\x7C\x7D\x7E\x7F\x40"
         "\x10\x12\x13\x14\x15\x16\x17\x18\x19"},
        {QString::fromUtf8("`"), "?"},   // no backquote
        {QString::fromUtf8("سلام 5"), "???? 5"},
        {QString::fromUtf8("😀"), "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(modem::encodeText(c.text), c.bytes);
    }
}

// In text mode the modem acts on ESC (cancel), backspace (delete) and
// Ctrl-Z (send) inside a text: the extension table's characters (ESC and a
// code), "ò" (backspace) and "Ξ" (Ctrl-Z) go as stand-ins of the default
// alphabet, and no character of any kind goes as one of those bytes.
TEST(GsmTextTest, NoCharacterGoesAsAByteTheModemActsOn)
{
    struct Case {
        const char* character;
        const char* standIn;
    };
    const Case cases[] = {
        {"[", "("}, {"{", "("}, {"]", ")"}, {"}", ")"}, {"\\", "/"}, {"~", "-"},
        {"^", "?"}, {"|", "?"}, {"€", "E"}, {"ò", "o"}, {"Ξ", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        EXPECT_EQ(modem::encodeText(QString::fromUtf8(c.character)), QByteArray(c.standIn));
    }
    EXPECT_EQ(modem::encodeText(QString::fromUtf8("Price [5] {x} ~ ^ | \\ €9 però!")),
              QByteArray("Price (5) (x) - ? ? / E9 pero!"));

    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const QByteArray bytes = modem::encodeText(QString::fromUcs4(&c, 1));
        for (const char b : {modem::Backspace, modem::CtrlZ, modem::Escape}) {
            if (bytes.contains(b)) {
                ADD_FAILURE() << "U+" << std::hex << quint32(c) << " goes as byte " << int(b);
                return;
            }
        }
    }
}

// What the modem gives in the GSM set reads back as the characters it
// holds, the extension table after ESC included: "@" from 0x00 is kept; an
// ESC before a code outside the extension table reads as that code's
// character.
TEST(GsmTextTest, TheModemsTextReadsBack)
{
    const QString plain = QString::fromUtf8("a@b $ _ £ é Δ\r\nline");
    EXPECT_EQ(modem::decodeGsm(modem::encodeText(plain)), plain);
    EXPECT_EQ(modem::decodeGsm(QByteArray("\x1B\x2F \x1B\x3C \x1B\x3E \x1B\x28 \x1B\x29 \x1B\x3D \x1B\x14 \x1B\x40 \x1B\x65 \x08")),
              QString::fromUtf8("\\ [ ] { } ~ ^ | € ò"));
    EXPECT_EQ(modem::decodeGsm(QByteArray("\x00", 1)), QStringLiteral("@"));
    EXPECT_EQ(modem::decodeGsm(QByteArray("\x24\x1B\x41\x1B")), QString::fromUtf8("¤A "));
    EXPECT_EQ(modem::decodeGsm(QByteArray("\xE9")), QStringLiteral("?")) << "no 7-bit code";
}

} // namespace
} // namespace orvex::test
