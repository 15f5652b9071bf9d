/*
 * Writes a fixed list of AT commands, one at a time. The timer calls writeStep, the job's callback
 * calls stepDone, and that arms the timer again until the list ends and finished() is emitted.
 * m_step is -1 when idle.
 */
#include "ModemSetup.h"

#include "platform/modem/AtJobs.h"

#include <QStringList>

namespace orvex::sms {

ModemSetup::ModemSetup(modem::AtChannel& channel, QObject* parent) : QObject(parent), m_channel(channel)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ModemSetup::writeStep);
}

const QStringList& ModemSetup::commands()
{
    static const QStringList steps{QStringLiteral("AT"),        QStringLiteral("AT+IPR=9600"),
                                   QStringLiteral("AT+CNMI=2,1,0,0,0"), QStringLiteral("AT+CLIP=1"),
                                   QStringLiteral("AT+CMGF=1"), QStringLiteral("AT+CSCS=\"GSM\""),
                                   QStringLiteral("AT&W")};
    return steps;
}

void ModemSetup::start(int firstDelayMs)
{
    ++m_generation;
    m_step = 0;
    m_timer.start(qMax(0, firstDelayMs));
}

void ModemSetup::stop()
{
    ++m_generation;
    m_step = -1;
    m_timer.stop();
}

void ModemSetup::writeStep()
{
    if (m_step < 0)
        return;
    // start() and stop() change the generation, so the callback of a job submitted before them
    // can't advance the new run.
    const int generation = m_generation;
    m_sinceWrite.start();
    m_channel.submit(std::make_unique<modem::CommandJob>(commands().at(m_step), [this, generation](const auto&) {
        if (generation == m_generation)
            stepDone();
    }));
}

void ModemSetup::stepDone()
{
    ++m_step;
    if (m_step >= commands().size()) {
        // Set before the signal, so that a receiver sees the set-up as over and may start it
        // again.
        m_step = -1;
        emit finished();
        return;
    }
    // With a pause of 500 ms, a reply after 200 ms waits 300 more and one after 700 ms waits none.
    const qint64 pause = m_channel.timings().setUpStepMs - m_sinceWrite.elapsed();
    m_timer.start(int(qMax<qint64>(0, pause)));
}

} // namespace orvex::sms
