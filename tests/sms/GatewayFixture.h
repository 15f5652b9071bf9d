/*
 * Lets a test queue messages in a scratch database and follow them through a real gateway to a
 * simulated modem. SetUp starts the modem only; a test calls makeGateway and then connectModem,
 * after which the gateway works on the ComRecords rows that queue, state and count write and read.
 */
#pragma once

#include "DbTest.h"
#include "PtyModemFixture.h"

#include "platform/modem/PtyModem.h"
#include "settings/MessageQueue.h"
#include "sms/SmsGateway.h"

#include <QDateTime>

#include <memory>

namespace orvex::test {

// A scratch database (both kinds), a simulated modem on a pseudo-terminal,
// and the gateway over it with short waits.
class GatewayFixture : public DbTest {
protected:
    static constexpr const char* kSim = "03001110000";

    void SetUp() override
    {
        DbTest::SetUp();
        m_modem = std::make_unique<modem::PtyModem>();
        ASSERT_TRUE(m_modem->isReady()) << m_modem->error().toStdString();
    }

    void TearDown() override
    {
        // The gateway goes first, as it was built on the database and connected to the modem's
        // port; both must outlive it.
        m_gateway.reset();
        m_modem.reset();
        DbTest::TearDown();
    }

    // No gateway exists until this is called, so it must come before connectModem. A test can
    // queue rows first and have them stay unsent.
    void makeGateway(const modem::ModemTimings& timings = shortTimings())
    {
        m_gateway = std::make_unique<sms::SmsGateway>(db(), timings);
        m_gateway->setFromNumber(QString::fromLatin1(kSim));
        m_gateway->setSimNumber(QString::fromLatin1(kSim));
    }
    // connectPort returns a value when it fails, hence the negation: true means connected.
    bool connectModem() { return !m_gateway->connectPort(m_modem->portPath()).has_value(); }
    modem::ModemSimulator& sim() { return m_modem->simulator(); }

    // Queues a message from the gateway's number; its SrNo.
    qint64 queue(const QString& to, const QString& body, const QDateTime& at = QDateTime::currentDateTime(),
                 const QString& from = QString::fromLatin1(kSim))
    {
        EXPECT_TRUE(settings::queueMessage(db(), from, to, body, at, false));
        return db().scalar(QStringLiteral("SELECT MAX(SrNo) FROM ComRecords")).toLongLong();
    }
    // "queued", "sent", "failed" or "received".
    QString state(qint64 srNo)
    {
        const db::RecordSet r = db().query(
            QStringLiteral("SELECT IsSMS, IsProcessed, IsFailed FROM ComRecords WHERE SrNo = ?"), {srNo});
        // A SrNo with no row gives "none".
        if (r.isEmpty())
            return QStringLiteral("none");
        if (r.value(0, 0).toInt() == 0)
            return QStringLiteral("received");
        // IsProcessed is read before IsFailed, so a row with both set counts as sent.
        if (r.value(0, 1).toInt() == 1)
            return QStringLiteral("sent");
        return r.value(0, 2).toInt() == 1 ? QStringLiteral("failed") : QStringLiteral("queued");
    }
    qint64 count(const QString& where)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ComRecords WHERE ") + where).toLongLong();
    }
    qint64 queuedCount() { return count(QStringLiteral("IsSMS = 1 AND IsProcessed = 0 AND IsFailed = 0")); }

    std::unique_ptr<modem::PtyModem> m_modem;
    std::unique_ptr<sms::SmsGateway> m_gateway;
};

} // namespace orvex::test
