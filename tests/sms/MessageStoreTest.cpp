#include "DbTest.h"

#include "platform/db/DbError.h"
#include "settings/MessageQueue.h"
#include "sms/MessageStore.h"
#include "sms/QueueRun.h"

namespace orvex::test {
namespace {

const QString kSim = QStringLiteral("03001110000");

class MessageStoreTest : public DbTest {
protected:
    qint64 add(const QString& to, const QDateTime& at, int isSms, int processed, int failed)
    {
        db().exec(QStringLiteral("INSERT INTO ComRecords (FromNo, ToNo, Body, ComTime, SentTime, HostName, IsSMS,"
                                 " IsProcessed, IsFailed) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?)"),
                  {isSms ? kSim : to, isSms ? to : kSim, QStringLiteral("text"), at, at, isSms, processed, failed});
        return db().scalar(QStringLiteral("SELECT MAX(SrNo) FROM ComRecords")).toLongLong();
    }
};

// A run commits all or nothing and counts what it skipped: numbers that
// are no dial numbers and repeats of this run.
TEST_P(MessageStoreTest, AQueueRunIsWholeAndCountsWhatItSkipped)
{
    const sms::QueueReport report = sms::queueMessages(
        db(), kSim,
        {QStringLiteral("03001234567"), QStringLiteral(" 0300-1234567 "), QString(), QStringLiteral("0300\";AT"),
         QStringLiteral("+923001234567")},
        QStringLiteral("Hello"));
    EXPECT_EQ(report.queued, 2);
    EXPECT_EQ(report.invalid, 2);
    EXPECT_EQ(report.repeated, 1);
    EXPECT_EQ(sms::skippedText(report), QStringLiteral("3 message(s) were not queued: 2 without a valid number, 1 repeated."));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComRecords WHERE IsSMS = 1 AND IsProcessed = 0")).toInt(), 2);

    // A body the queue cannot hold: nothing of the run stays.
    EXPECT_THROW(sms::queueMessages(db(), kSim, {QStringLiteral("03001234561"), QStringLiteral("03001234562")},
                                    QString(501, QLatin1Char('x'))),
                 db::DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComRecords")).toInt(), 2);
}

// The folders show the last seven days, newest first, up to their limit,
// and count the same rows; resend queues the failed messages of the last
// three days again, stamped now, so that today's outbox sends them.
TEST_P(MessageStoreTest, FoldersResendAndDeleteAll)
{
    const QDate today = QDate::currentDate();
    const QDateTime now = QDateTime::currentDateTime();
    add(QStringLiteral("03001230001"), now.addDays(-8), 1, 1, 0);   // too old for the folder
    const qint64 sixDays = add(QStringLiteral("03001230002"), QDateTime(today.addDays(-6), QTime(0, 0)), 1, 1, 0);
    const qint64 sent = add(QStringLiteral("03001230003"), now, 1, 1, 0);
    add(QStringLiteral("03001230004"), now, 0, 0, 0);                 // received
    const qint64 failed = add(QStringLiteral("03001230005"), now.addDays(-2), 1, 0, 1);
    const qint64 longNumber = add(QStringLiteral("+923001230006"), now.addDays(-1), 1, 0, 1);
    const qint64 oldFailed = add(QStringLiteral("03001230007"), now.addDays(-3), 1, 0, 1);

    const QList<sms::FolderLine> lines = sms::folderLines(db(), sms::Folder::Sent, kSim, today, 5000);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).srNo, sent);
    EXPECT_EQ(lines.at(1).srNo, sixDays);
    EXPECT_EQ(sms::folderLines(db(), sms::Folder::Sent, kSim, today, 1).size(), 1);
    EXPECT_EQ(sms::folderCount(db(), sms::Folder::Sent, kSim, today), 2);
    EXPECT_EQ(sms::folderCount(db(), sms::Folder::InBox, kSim, today), 1);
    EXPECT_EQ(sms::folderLines(db(), sms::Folder::InBox, kSim, today, 10).at(0).number, QStringLiteral("03001230004"));
    EXPECT_EQ(sms::folderCount(db(), sms::Folder::Failed, kSim, today), 3);

    EXPECT_EQ(sms::resendFailed(db(), now), 1);
    const QList<sms::QueuedMessage> queue = sms::todaysQueue(db(), kSim, today);
    ASSERT_EQ(queue.size(), 1);
    EXPECT_EQ(queue.at(0).srNo, failed);
    EXPECT_TRUE(sms::stillQueued(db(), failed).has_value());
    EXPECT_FALSE(sms::stillQueued(db(), longNumber).has_value());
    EXPECT_FALSE(sms::stillQueued(db(), oldFailed).has_value());

    // After deleting everything, numbering starts again and an outcome
    // meant for the old row marks nothing.
    sms::deleteAllMessages(db());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComRecords")).toInt(), 0);
    ASSERT_TRUE(settings::queueMessage(db(), kSim, QStringLiteral("03009999999"), QStringLiteral("new"), now, false));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MAX(SrNo) FROM ComRecords")).toLongLong(), 1);
    EXPECT_FALSE(sms::markSent(db(), queue.at(0) /* SrNo 5 */, now));
    EXPECT_FALSE(sms::markSent(db(), {1, queue.at(0).toNo, queue.at(0).body}, now));
    EXPECT_TRUE(sms::stillQueued(db(), 1).has_value());
}

// The gateway's numbers: the series keeps the number's length and sign;
// the counter counts characters and messages of 160.
TEST(GatewayRulesTest, SeriesAndCounter)
{
    EXPECT_EQ(sms::numberSeries(QStringLiteral("03001230098"), 3),
              (QStringList{QStringLiteral("03001230098"), QStringLiteral("03001230099"), QStringLiteral("03001230100")}));
    EXPECT_EQ(sms::numberSeries(QStringLiteral("03001239999"), 2),
              (QStringList{QStringLiteral("03001239999"), QStringLiteral("03001240000")}));
    EXPECT_EQ(sms::numberSeries(QStringLiteral("0300-1239999"), 2),
              (QStringList{QStringLiteral("0300-1239999"), QStringLiteral("03001240000")}));
    EXPECT_EQ(sms::numberSeries(QStringLiteral("+923001230001"), 2),
              (QStringList{QStringLiteral("+923001230001"), QStringLiteral("+923001230002")}));
    EXPECT_EQ(sms::numberSeries(QStringLiteral("abc"), 3), QStringList{QStringLiteral("abc")});
    EXPECT_TRUE(sms::numberSeries(QStringLiteral("03001230001"), 0).isEmpty());

    struct Case {
        int length;
        const char* sms;
        const char* left;
    };
    for (const Case& c : {Case{160, " SMS: 1 ", " Characters Left: 0 "}, Case{161, " SMS: 2 ", " Characters Left: 159 "},
                          Case{320, " SMS: 2 ", " Characters Left: 0 "}, Case{321, " SMS: 3 ", " Characters Left: 159 "}}) {
        const QStringList panels = sms::counterTexts(QString(c.length, QLatin1Char('a')));
        EXPECT_EQ(panels.at(0), QStringLiteral(" Character: %1 ").arg(c.length));
        EXPECT_EQ(panels.at(1), QString::fromLatin1(c.sms));
        EXPECT_EQ(panels.at(2), QString::fromLatin1(c.left));
    }
    EXPECT_EQ(sms::counterTexts(QStringLiteral("   ")),
              (QStringList{QStringLiteral(" Character: 0 "), QStringLiteral(" SMS: 1 "), QStringLiteral(" Characters Left: 160 ")}));
    EXPECT_EQ(sms::messageText(QStringLiteral("a\nb\r\nc")), QStringLiteral("a\r\nb\r\nc"));

    // The counter counts what the modem will be sent: a stand-in for a
    // character it would act on, "?" for one outside the alphabet (however
    // many 16-bit units it takes), nothing for a dropped control character,
    // CR LF for a line break.
    struct Typed {
        QString text;
        int sent;
    };
    for (const Typed& t : {Typed{QString::fromUtf8("[x] {y} € ò ^"), 13}, Typed{QString::fromUtf8("\U0001F600ok"), 3},
                           Typed{QStringLiteral("a\tb"), 2}, Typed{QStringLiteral("a\nb"), 4},
                           Typed{QString(158, QLatin1Char('a')) + QStringLiteral("\n"), 160},
                           Typed{QString(159, QLatin1Char('a')) + QStringLiteral("\n"), 161}}) {
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_EQ(sms::counterTexts(t.text).at(0), QStringLiteral(" Character: %1 ").arg(t.sent));
    }
}

ORVEX_DB_TEST(MessageStoreTest);

} // namespace
} // namespace orvex::test
