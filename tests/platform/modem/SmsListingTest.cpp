#include "platform/modem/SmsListing.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

QStringList lines(const char* text) { return QString::fromLatin1(text).split(QStringLiteral("\r\n")); }

// Records with commas, "OK" lines and line breaks in their texts, senders
// of every form, index 0, an empty body; the lines the listing ends with.
TEST(SmsListingTest, RecordsKeepTheirTextsAndSenders)
{
    const modem::Listing listing = modem::parseListing(lines(
        "\r\n"
        "+CMGL: 0,\"REC UNREAD\",\"03001234567\",,\"26/12/17,09:05:00+20\"\r\n"
        "OK\r\n"
        "+CMGL: 3,\"REC READ\",\"+923001234567\",\"Asad\",\"26/12/16,23:59:59-04\"\r\n"
        "  Meet at 5, bring the BOOK\r\n"
        "OK\r\n"
        "thanks  \r\n"
        "+CMGL: 4,\"REC UNREAD\",\"JAZZ\",,\"26/12/17,10:00:00+20\"\r\n"
        "\r\n"
        "+CMGL: 7,\"REC UNREAD\",\"8558\",,\"26/12/17,10:00:01\"\r\n"
        "ring\r\n"));
    ASSERT_EQ(listing.records.size(), 4);
    EXPECT_EQ(listing.skipped, 0);
    const modem::ListedMessage& first = listing.records[0];
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.sender, QStringLiteral("03001234567"));
    EXPECT_EQ(first.text, QStringLiteral("OK"));
    EXPECT_EQ(first.stamp, QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    const modem::ListedMessage& second = listing.records[1];
    EXPECT_EQ(second.sender, QStringLiteral("+923001234567"));
    EXPECT_EQ(second.alpha, QStringLiteral("Asad"));
    EXPECT_EQ(second.status, QStringLiteral("REC READ"));
    EXPECT_EQ(second.text, QStringLiteral("Meet at 5, bring the BOOK\r\nOK\r\nthanks"));
    EXPECT_EQ(listing.records[2].sender, QStringLiteral("JAZZ"));
    EXPECT_EQ(listing.records[2].text, QString()) << "an empty body is listed as empty";
    EXPECT_EQ(listing.records[3].text, QStringLiteral("ring"));
}

// Stored outgoing messages stay on the SIM. A line inside a text that reads
// as a record, or almost, is text: the modem lists in index order, so a
// "record" out of that order can only be a message's own line.
TEST(SmsListingTest, ForgedRecordLinesStayInTheirText)
{
    const modem::Listing listing = modem::parseListing(lines(
        "+CMGL: 1,\"STO SENT\",\"03001234567\",,\r\n"
        "sent text\r\n"
        "+CMGL: 2,\"REC UNREAD\",\"03001111111\",,\"26/12/17,09:05:00+20\"\r\n"
        "hello\r\n"
        "+CMGL: x,\"REC READ\"\r\n"
        "broken\r\n"
        "+CMGL: 5,\"REC READ\",\"666\",,\"26/12/17,09:05:00+20\"\r\n"
        "+CMGL: 5,\"REC UNREAD\",\"03002222222\",,\"26/12/17,09:06:00+20\"\r\n"
        "real five\r\n"
        "+CMGL: 1,\"REC READ\",\"03003333333\",,\"26/12/17,09:07:00+20\"\r\n"
        "\r\n"));
    ASSERT_EQ(listing.records.size(), 2);
    EXPECT_EQ(listing.records[0].index, 2);
    EXPECT_EQ(listing.records[0].text, QStringLiteral("hello\r\n+CMGL: x,\"REC READ\"\r\nbroken"));
    EXPECT_EQ(listing.records[1].index, 5);
    EXPECT_EQ(listing.records[1].sender, QStringLiteral("666"));
    EXPECT_EQ(listing.records[1].text,
              QStringLiteral("+CMGL: 5,\"REC UNREAD\",\"03002222222\",,\"26/12/17,09:06:00+20\"\r\nreal five\r\n"
                             "+CMGL: 1,\"REC READ\",\"03003333333\",,\"26/12/17,09:07:00+20\""));
    EXPECT_EQ(listing.skipped, 1);
}

TEST(SmsListingTest, ALongTextIsCutTo500)
{
    QStringList listed{QStringLiteral("+CMGL: 1,\"REC UNREAD\",\"1\",,\"26/12/17,09:05:00+20\""), QString(300, QLatin1Char('a')),
                       QString(300, QLatin1Char('b'))};
    const modem::Listing listing = modem::parseListing(listed);
    ASSERT_EQ(listing.records.size(), 1);
    EXPECT_EQ(listing.records[0].text.size(), 500);
    EXPECT_TRUE(listing.records[0].text.startsWith(QString(300, QLatin1Char('a')) + QStringLiteral("\r\n")));
}

} // namespace
} // namespace orvex::test
