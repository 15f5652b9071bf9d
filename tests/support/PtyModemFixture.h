#pragma once

#include "platform/modem/AtChannel.h"
#include "platform/modem/ModemTimings.h"
#include "platform/modem/PtyModem.h"
#include "platform/modem/SerialLink.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orvex::test {

// Waits on the event loop until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()>& condition, int ms = 5000)
{
    return QTest::qWaitFor(condition, ms);
}

// Short waits: a dead modem is found out in a fraction of a second.
inline modem::ModemTimings shortTimings()
{
    modem::ModemTimings t;
    t.firstSetUpMs = 50;
    t.setUpStepMs = 20;
    t.commandMs = 400;
    t.promptMs = 400;
    t.resultMs = 600;
    t.listingSilenceMs = 400;
    t.listingEndMs = 80;
    t.rowGapMs = 20;
    t.outboxTickMs = 100;
    return t;
}

// The simulated modem on a real pseudo-terminal, and the program's serial
// link and channel opened on its path, all on the test's event loop.
class PtyModemFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_modem = std::make_unique<modem::PtyModem>();
        ASSERT_TRUE(m_modem->isReady()) << "no pseudo-terminal on this platform: " << m_modem->error().toStdString();
        m_link = std::make_unique<modem::QtSerialLink>();
        const std::optional<QString> failure = m_link->open(m_modem->portPath());
        ASSERT_FALSE(failure.has_value()) << "QSerialPort cannot open the pseudo-terminal "
                                          << m_modem->portPath().toStdString() << ": " << failure->toStdString();
        m_channel = std::make_unique<modem::AtChannel>(*m_link, shortTimings());
        // The exchanges alone, without the set-up: a modem left in text
        // mode with the "GSM" character set.
        sim().setTextMode(true);
        sim().setCharset(QStringLiteral("GSM"));
    }

    void TearDown() override
    {
        m_channel.reset();
        m_link.reset();
        m_modem.reset();
    }

    // A new modem, link and channel for the next case of a table; false when
    // they could not be made (the failure recorded).
    bool startOver()
    {
        TearDown();
        SetUp();
        return !HasFatalFailure();
    }

    modem::ModemSimulator& sim() { return m_modem->simulator(); }

    std::unique_ptr<modem::PtyModem> m_modem;
    std::unique_ptr<modem::QtSerialLink> m_link;
    std::unique_ptr<modem::AtChannel> m_channel;
};

} // namespace orvex::test
