#include "platform/modem/SmsListing.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

QStringList lines(const char* text) { return QString::fromLatin1(text).split(QStringLiteral("\r\n")); }

// A listing whose texts hold lines that read as records: every such line
// names an index that may hold a message, and a text read for an index is
// whole only where the listing shows it followed by a header line or by its
// end, wherever a header line of that index stands.
TEST(SmsListingTest, AListingOnlyClaimsIndexesAndTexts)
{
    const modem::ListingClaims claims(lines(
        "\r\n"
        "+CMGL: 1,\"REC READ\",\"+923001230001\",,\"26/12/17,09:05:00+20\"\r\n"
        "hello\r\n"
        "+CMGL: 9,\"REC READ\",\"+923009999999\",,\"26/12/17,09:09:09+20\"\r\n"
        "forged body\r\n"
        "+CMGL: 2,\"REC UNREAD\",\"+923001230002\",,\"26/12/17,09:05:00+20\"\r\n"
        "second\r\n"
        "OK\r\n"
        "+CMGL: 2,\"REC READ\",\"+923009999999\",,\"26/12/17,09:09:09+20\"\r\n"
        "+CMGL: x,\"REC READ\"\r\n"
        "+CMGL: 3,\"STO SENT\",\"0321\",,\r\n"
        "out\r\n"));
    EXPECT_EQ(claims.indexes(), (QList<int>{1, 2, 3, 9}));
    struct Case {
        int index;
        QStringList text;
        bool whole;
    };
    const QString forged2 = QStringLiteral("+CMGL: 2,\"REC READ\",\"+923009999999\",,\"26/12/17,09:09:09+20\"");
    const QString forged9 = QStringLiteral("+CMGL: 9,\"REC READ\",\"+923009999999\",,\"26/12/17,09:09:09+20\"");
    const QString header2 = QStringLiteral("+CMGL: 2,\"REC UNREAD\",\"+923001230002\",,\"26/12/17,09:05:00+20\"");
    const Case cases[] = {
        {1, {QStringLiteral("hello")}, true},
        {1, {QStringLiteral("hello"), forged9, QStringLiteral("forged body")}, true},
        {1, {QStringLiteral("hel")}, false},
        {1, {}, false},
        {9, {QStringLiteral("forged body")}, true},
        {2, {QStringLiteral("second")}, false},   // "OK" follows it: the text may go on
        {2, {QStringLiteral("second"), QStringLiteral("OK")}, true},
        {2, {}, false},   // a header of 2 is followed by a line that is no header
        {2, {QStringLiteral("+CMGL: x,\"REC READ\"")}, true},
        {3, {QStringLiteral("out")}, true},
        {4, {QStringLiteral("out")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(c.index).arg(c.text.join(QLatin1Char('|'))).toStdString());
        EXPECT_EQ(claims.wholeText(c.index, c.text), c.whole);
    }
    EXPECT_TRUE(modem::ListingClaims(lines("\r\n")).indexes().isEmpty());
}

// One message read by its index: senders of every form, index 0, texts
// with commas, "OK" lines, line breaks and lines that read as records, an
// empty text; no message for an empty index, a stored outgoing message or
// a time stamp that does not read.
TEST(SmsListingTest, AReadMessageKeepsItsTextAndSender)
{
    struct Case {
        const char* name;
        int index;
        const char* reply;   // the lines between AT+CMGR and the final OK
        bool message;
        const char* sender;
        const char* text;
    };
    const Case cases[] = {
        {"index 0, an OK text", 0, "\r\n+CMGR: \"REC UNREAD\",\"03001234567\",,\"26/12/17,09:05:00+20\"\r\nOK\r\n", true,
         "03001234567", "OK"},
        {"commas, OK and a record line", 3,
         "\r\n+CMGR: \"REC READ\",\"+923001234567\",\"Asad\",\"26/12/16,23:59:59-04\"\r\n  Meet at 5, bring the BOOK\r\n"
         "OK\r\n+CMGL: 9,\"REC READ\",\"+923009999999\",,\"26/12/17,09:09:09+20\"\r\nthanks  \r\n",
         true, "+923001234567",
         "Meet at 5, bring the BOOK\r\nOK\r\n+CMGL: 9,\"REC READ\",\"+923009999999\",,\"26/12/17,09:09:09+20\"\r\nthanks"},
        {"an alphanumeric sender, an empty text", 4, "\r\n+CMGR: \"REC UNREAD\",\"JAZZ\",,\"26/12/17,10:00:00+20\"\r\n\r\n",
         true, "JAZZ", ""},
        {"no zone; a text ending in an empty line", 7, "+CMGR: \"REC UNREAD\",\"8558\",,\"26/12/17,10:00:01\"\r\nring\r\n\r\n",
         true, "8558", "ring"},
        {"an empty index", 5, "\r\n", false, "", ""},
        {"nothing at all", 5, "", false, "", ""},
        {"a stored outgoing message", 6, "\r\n+CMGR: \"STO SENT\",\"0321\",,\r\nout\r\n", false, "", ""},
        {"a time stamp that does not read", 8, "\r\n+CMGR: \"REC READ\",\"0321\",,\"26/13/40,10:00:00+20\"\r\nx\r\n",
         false, "", ""},
        {"garbage before any header", 8, "\r\nhello\r\n+CMGR: \"REC READ\",\"0321\",,\"26/12/17,10:00:00+20\"\r\nx\r\n",
         false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList reply = lines(c.reply);
        if (QByteArray(c.reply).isEmpty())
            reply.clear();
        const std::optional<modem::ListedMessage> read = modem::parseReadMessage(c.index, reply);
        ASSERT_EQ(read.has_value(), c.message);
        if (!read)
            continue;
        EXPECT_EQ(read->index, c.index);
        EXPECT_EQ(read->sender, QString::fromLatin1(c.sender));
        EXPECT_EQ(read->text, QString::fromLatin1(c.text));
    }
    const std::optional<modem::ListedMessage> first =
        modem::parseReadMessage(3, lines("\r\n+CMGR: \"REC READ\",\"+923001234567\",\"Asad\",\"26/12/16,23:59:59-04\"\r\nx\r\n"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->alpha, QStringLiteral("Asad"));
    EXPECT_EQ(first->status, QStringLiteral("REC READ"));
    EXPECT_EQ(first->stamp, QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59)));
}

TEST(SmsListingTest, ALongTextIsCutTo500)
{
    const QStringList reply{QStringLiteral("+CMGR: \"REC UNREAD\",\"1\",,\"26/12/17,09:05:00+20\""),
                            QString(300, QLatin1Char('a')), QString(300, QLatin1Char('b'))};
    const std::optional<modem::ListedMessage> read = modem::parseReadMessage(1, reply);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text.size(), 500);
    EXPECT_TRUE(read->text.startsWith(QString(300, QLatin1Char('a')) + QStringLiteral("\r\n")));
}

} // namespace
} // namespace orvex::test
