#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace orvex::test {

// An access key (or Enter on a button) clicks its button through Qt's short
// press animation: the click comes about 100 ms after the key. Waits past
// that and then lets the timers that fell due run once more, so a busy
// machine that wakes the test late still sees the click before the next check.
inline void waitForButtonClick()
{
    QElapsedTimer waited;
    waited.start();
    do {
        QTest::qWait(20);
    } while (waited.elapsed() < 150);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace orvex::test
