/*
 * Tests the queue of messages kept in the table ComRecords. The tests queue messages through
 * queueMessage, which returns false and fills an error text when it refuses one, and read the
 * table back with rows() or count(). They cover what is stored, the length limits, failures and
 * rollbacks inside a caller's transaction, and recreating the queue. The last suite needs no
 * database and checks how the time texts given to the queue are parsed.
 */
#include "DbTest.h"

#include "platform/db/Transaction.h"
#include "settings/MessageQueue.h"

#include <QSysInfo>

namespace orvex::test {
namespace {

using settings::parseMessageTime;
using settings::queueMessage;

class MessageQueueTest : public DbTest {
protected:
    db::RecordSet rows()
    {
        // Sorted by SrNo, so that row 0 is the message queued first; the tests address rows by
        // this index.
        return db().query(QStringLiteral("SELECT SrNo, FromNo, ToNo, Body, ComTime, SentTime, HostName, IsSMS,"
                                         " IsProcessed, IsFailed FROM ComRecords ORDER BY SrNo"));
    }
    qint64 count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComRecords")).toLongLong(); }

    // Has whole seconds only, so it compares equal after a trip through the database even where
    // fractions are not kept.
    const QDateTime when{QDate(2026, 3, 7), QTime(14, 5, 9)};
};

TEST_P(MessageQueueTest, WritesQueuedAndReceivedRows)
{
    // Holds all three kinds of line end and an apostrophe. None may be changed, although CR LF is
    // removed from the numbers, and the apostrophe must not end the SQL text.
    const QString body = QStringLiteral("Dear customer,\r\nyour order's ready.\nLine\rend");
    // Leaves room for clocks and columns that round to seconds. With the further second taken off
    // below, SentTime may lie up to three seconds before this point.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    // This call passes the time as a QDateTime and the next one as text; both must store the same
    // moment.
    ASSERT_TRUE(queueMessage(db(), QStringLiteral("03001234567\r\n"), QStringLiteral("0321\r\n7654321"), body, when, false));
    ASSERT_TRUE(queueMessage(db(), QStringLiteral("+923211111111"), QStringLiteral("03001234567"),
                             QStringLiteral("RING"), QStringLiteral("03/07/26 14:05:09\r\n"), true));

    const db::RecordSet r = rows();
    ASSERT_EQ(r.recordCount(), 2);
    const auto at = [&](int row, const char* column) { return r.value(row, QString::fromLatin1(column)); };
    // Outgoing: CR LF pairs gone from the numbers, the body as given.
    EXPECT_EQ(at(0, "FromNo").toString(), QStringLiteral("03001234567"));
    // The pair is removed from the middle of a number too, not just from its end.
    EXPECT_EQ(at(0, "ToNo").toString(), QStringLiteral("03217654321"));
    EXPECT_EQ(at(0, "Body").toString(), body);
    EXPECT_EQ(at(0, "ComTime").toDateTime(), when);
    // The last argument of queueMessage is true for a received message and is stored the other way
    // round: false gives IsSMS 1, true gives 0.
    EXPECT_EQ(at(0, "IsSMS").toInt(), 1);
    EXPECT_EQ(at(0, "IsProcessed").toInt(), 0);
    EXPECT_EQ(at(0, "IsFailed").toInt(), 0);
    // A host name longer than 50 characters is expected cut, not refused.
    EXPECT_EQ(at(0, "HostName").toString(), QSysInfo::machineHostName().left(50));
    const QDateTime sent = at(0, "SentTime").toDateTime();
    EXPECT_GE(sent, before.addSecs(-1));
    EXPECT_LE(sent, QDateTime::currentDateTime().addSecs(2));
    // Received: the modem's month/day/two-digit-year stamp.
    EXPECT_EQ(at(1, "IsSMS").toInt(), 0);
    // 03/07/26 is 7 March 2026; read day first it would be 3 July.
    EXPECT_EQ(at(1, "ComTime").toDateTime(), when);
    EXPECT_GT(at(1, "SrNo").toLongLong(), at(0, "SrNo").toLongLong());
}

TEST_P(MessageQueueTest, RefusedRowsAreReportedAndWriteNothing)
{
    QString error;
    const QString ok = QStringLiteral("0300");
    // Each case breaks one rule and is otherwise valid, so the refusal can be traced to it. The
    // lengths are one above the limit: 501 for a body of 500, 22 for a number of 21. 30 February
    // has the right form but is no date.
    const struct {
        const char* name;
        QString from, to, body, time;
    } cases[] = {
        {"body of 501", ok, ok, QString(501, QLatin1Char('x')), QStringLiteral("2026-03-07 10:00:00")},
        {"number of 22", QString(22, QLatin1Char('1')), ok, QStringLiteral("hi"), QStringLiteral("2026-03-07 10:00:00")},
        {"receiver of 22", ok, QString(22, QLatin1Char('1')), QStringLiteral("hi"), QStringLiteral("2026-03-07 10:00:00")},
        {"no time", ok, ok, QStringLiteral("hi"), QString()},
        {"not a time", ok, ok, QStringLiteral("hi"), QStringLiteral("tomorrow")},
        {"bad day", ok, ok, QStringLiteral("hi"), QStringLiteral("2026-02-30 10:00:00")},
    };
    for (const auto& c : cases) {
        // Emptied each time, or the text of the previous case would satisfy the check below.
        error.clear();
        EXPECT_FALSE(queueMessage(db(), c.from, c.to, c.body, c.time, false, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    EXPECT_EQ(count(), 0);
    // At the limits it fits ("+" and 20 digits, as long as a number may be);
    // a CR LF pair does not count against the number.
    EXPECT_TRUE(queueMessage(db(), QStringLiteral("+") + QString(20, QLatin1Char('1')) + QStringLiteral("\r\n"),
                             QStringLiteral("+") + QString(20, QLatin1Char('2')), QString(500, QLatin1Char('x')), when,
                             false));
    EXPECT_EQ(count(), 1);
}

// A failed row inside the caller's transaction leaves the transaction usable:
// the other receivers' rows are committed.
TEST_P(MessageQueueTest, FailedRowInsideTransactionLeavesTheOthers)
{
    // The replacement table refuses the receiver 'bad' through a CHECK. That text is within the
    // length limits, so the failure comes from the database itself in the middle of the
    // transaction.
    db().exec(QStringLiteral("DROP TABLE ComRecords"));
    db().execScript(QStringLiteral("CREATE TABLE ComRecords (SrNo {{BIGID}}, FromNo VARCHAR(20) NOT NULL,"
                                   " ToNo VARCHAR(20) NOT NULL CHECK (ToNo <> 'bad'), Body VARCHAR(500) NOT NULL,"
                                   " ComTime {{DATETIME}} NOT NULL, SentTime {{DATETIME}} NOT NULL,"
                                   " HostName VARCHAR(50) NOT NULL, IsSMS SMALLINT NOT NULL,"
                                   " IsProcessed SMALLINT NOT NULL, IsFailed SMALLINT NOT NULL)"));
    db::Transaction transaction(db());
    EXPECT_TRUE(queueMessage(db(), QStringLiteral("1"), QStringLiteral("first"), QStringLiteral("a"), when, false));
    QString error;
    EXPECT_FALSE(queueMessage(db(), QStringLiteral("1"), QStringLiteral("bad"), QStringLiteral("b"), when, false, &error));
    EXPECT_FALSE(error.isEmpty());
    // This is the call that proves the point: PostgreSQL, for one, rejects all further statements
    // in a transaction after an error unless it is rolled back to a savepoint.
    EXPECT_TRUE(queueMessage(db(), QStringLiteral("1"), QStringLiteral("third"), QStringLiteral("c"), when, false));
    transaction.commit();

    const db::RecordSet r = rows();
    ASSERT_EQ(r.recordCount(), 2);
    EXPECT_EQ(r.value(0, QStringLiteral("ToNo")).toString(), QStringLiteral("first"));
    EXPECT_EQ(r.value(1, QStringLiteral("ToNo")).toString(), QStringLiteral("third"));
}

TEST_P(MessageQueueTest, RowsOfARolledBackTransactionAreGone)
{
    {
        // Never committed, so the closing brace ends the transaction and undoes the row. The count
        // has to come after that brace.
        db::Transaction transaction(db());
        EXPECT_TRUE(queueMessage(db(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("a"), when, false));
    }
    EXPECT_EQ(count(), 0);
}

TEST_P(MessageQueueTest, RecreatingTheQueueEmptiesItAndNumbersFromOne)
{
    // Three rows push the counter on, so the next number would be 4 if only the rows were deleted.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(queueMessage(db(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("a"), when, false));
    {
        db::Transaction transaction(db());
        settings::recreateMessageQueue(db());
        transaction.commit();
    }
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(queueMessage(db(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("a"), when, false));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SrNo FROM ComRecords")).toLongLong(), 1);
}

ORVEX_DB_TEST(MessageQueueTest);

TEST(MessageTimeTest, ReadsTheFormatsTheCallersWrite)
{
    const QDateTime t(QDate(2026, 3, 7), QTime(14, 5, 9));
    // A text without seconds must read as second 0, so it cannot share the value t.
    const QDateTime noSeconds(QDate(2026, 3, 7), QTime(14, 5));
    // Slashed dates are month first, with two or four digits for the year. 2:05:09 PM becomes
    // 14:05:09, a date alone means midnight, and surrounding blanks and line ends are ignored.
    // Hour 25 makes the whole text invalid; it must not fall back to the date.
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026-03-07 14:05:09", t},
        {"03/07/26 14:05:09", t},
        {"3/7/2026 2:05:09 PM", t},
        {"07-Mar-2026 14:05", noSeconds},
        {"2026-03-07", QDateTime(QDate(2026, 3, 7), QTime(0, 0))},
        {" 2026-03-07 14:05:09\r\n", t},
        {"2026-03-07 25:00:00", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseMessageTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

} // namespace
} // namespace orvex::test
