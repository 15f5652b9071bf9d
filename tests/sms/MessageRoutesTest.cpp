#include "GatewayFixture.h"

#include "platform/db/DbError.h"
#include "platform/modem/AtJobs.h"
#include "sms/MessageStore.h"
#include "sms/OutboxSender.h"
#include "sms/QueueRun.h"

namespace orvex::test {
namespace {

// Every route that sends or stores a message keeps one limit, counted as the
// text goes (a line break as CR LF, a stand-in as one): a text that fits goes
// whole and its row holds exactly what went; one that does not is refused
// before anything reaches the modem or the queue.
class MessageRoutesTest : public GatewayFixture {};

TEST_P(MessageRoutesTest, ATextGoesWholeOrNotAtAll)
{
    const auto lines = [](int letters, int breaks) {
        QString text;
        for (int i = 0; i < letters; ++i) {
            text += QLatin1Char(char('a' + i % 26));
            if (breaks > 0 && i % 40 == 39) {
                text += QLatin1Char('\n');
                --breaks;
            }
        }
        return text;
    };
    QString standIns;   // [ ] { } \ ~ and the euro sign go as ( ) ( ) / - E
    while (standIns.size() < 500)
        standIns += QString::fromUtf8("[x]{y}\\~\u20AC.");
    standIns.truncate(500);
    QString standInsSent = standIns;
    for (const auto& [from, to] : {std::pair{u'[', u'('}, {u']', u')'}, {u'{', u'('}, {u'}', u')'}, {u'\\', u'/'},
                                   {u'~', u'-'}, {u'\u20AC', u'E'}})
        standInsSent.replace(QChar(from), QChar(to));
    struct Case {
        const char* name;
        QString text;   // as a box gives it: line breaks "\n"
        bool fits;
        QString sent;   // as it goes and is stored
    };
    QString breaksSent = lines(482, 9);
    breaksSent.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const Case cases[] = {
        {"500 plain", QString(500, QLatin1Char('p')), true, QString(500, QLatin1Char('p'))},
        {"501 plain", QString(501, QLatin1Char('p')), false, {}},
        {"491 and 9 line breaks: 509 as sent", lines(491, 9), false, {}},
        {"482 and 9 line breaks: 500 as sent", lines(482, 9), true, breaksSent},
        {"500 with stand-ins", standIns, true, standInsSent},
        {"499 with stand-ins and a line break: 501 as sent", standIns.left(499) + QStringLiteral("\n"), false, {}},
    };
    ASSERT_EQ(lines(491, 9).size(), 500);
    ASSERT_EQ(breaksSent.size(), 500);

    makeGateway();
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return m_gateway->outbox().isTicking(); }, 10000));
    // Queued rows from another number: the outbox leaves them.
    const QString otherSim = QStringLiteral("03009990000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM ComRecords"));
        // As a composer hands it on: line breaks as CR LF.
        QString handed = c.text;
        handed.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));

        // Sent at once through the gateway.
        const qsizetype commandsBefore = sim().commandLog().size();
        const qsizetype sentBefore = sim().sent().size();
        std::optional<modem::SendResult> result;
        m_gateway->sendNow(QStringLiteral("03001234567"), handed, [&result](const modem::SendResult& r) { result = r; });
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 10000));
        if (c.fits) {
            EXPECT_EQ(result->outcome, modem::SendResult::Sent);
            ASSERT_EQ(sim().sent().size(), sentBefore + 1);
            EXPECT_EQ(sim().sent().last().bytes, c.sent.toLatin1());
        } else {
            EXPECT_EQ(result->outcome, modem::SendResult::Refused);
            EXPECT_EQ(sim().sent().size(), sentBefore);
            EXPECT_FALSE(sim().commandLog().mid(commandsBefore).join(QLatin1Char(' ')).contains(QLatin1String("AT+CMGS")))
                << "refused before any command";
        }

        // Its row, written after the exchange.
        const auto record = [&] {
            sms::recordImmediate(db(), QString::fromLatin1(kSim), QStringLiteral("03001234567"),
                                 c.fits ? c.sent : handed, sms::ImmediateState::Sent);
        };
        if (c.fits) {
            record();
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT Body FROM ComRecords WHERE IsSMS = 1")).toString(), c.sent);
        } else {
            EXPECT_THROW(record(), db::DbError);
            EXPECT_EQ(count(QStringLiteral("1 = 1")), 0) << "nothing cut and stored";
        }

        // Queued for the outbox.
        db().exec(QStringLiteral("DELETE FROM ComRecords"));
        const auto queueIt = [&] {
            sms::queueMessages(db(), otherSim, {QStringLiteral("03001234567"), QStringLiteral("03001234568")},
                               c.fits ? c.sent : handed);
        };
        if (c.fits) {
            queueIt();
            EXPECT_EQ(count(QStringLiteral("1 = 1")), 2);
            const db::RecordSet bodies = db().query(QStringLiteral("SELECT Body FROM ComRecords"));
            for (int r = 0; r < bodies.recordCount(); ++r)
                EXPECT_EQ(bodies.value(r, 0).toString(), c.sent);
        } else {
            EXPECT_THROW(queueIt(), db::DbError);
            EXPECT_EQ(count(QStringLiteral("1 = 1")), 0);
        }
    }
}

ORVEX_DB_TEST(MessageRoutesTest);

} // namespace
} // namespace orvex::test
