#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace orvex::test {

// Stand-in for the desktop accessibility bus with an assistive program (a
// screen reader, or any client that only logs focus changes) listening on
// it. Qt's bridge to the bus then holds each key the window system delivers
// while it asks the bus whether a client wants it, and, the answer being no,
// posts a copy of it to the receiver the window system had given it. The
// copy is no longer spontaneous, so Qt offers it to the shortcuts once more
// when it arrives, a turn of the event loop after the key itself.
class ListeningAccessibilityBus final : public QObject {
public:
    ListeningAccessibilityBus() { QCoreApplication::instance()->installEventFilter(this); }
    ~ListeningAccessibilityBus() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& held : m_held)
            delete held.second;
    }
    ListeningAccessibilityBus(const ListeningAccessibilityBus&) = delete;
    ListeningAccessibilityBus& operator=(const ListeningAccessibilityBus&) = delete;

    // The bus answers: every held key reaches its receiver.
    void answerHeldKeys()
    {
        for (int turn = 0; turn < 10 && !m_held.isEmpty(); ++turn)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // How many keys went by way of the bus.
    int keysHeld() const { return m_count; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !event->spontaneous())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* copy = new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                   key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                                   key->count());
        m_held.append({QPointer<QObject>(receiver), copy});
        ++m_count;
        if (m_held.size() == 1)
            QTimer::singleShot(0, this, [this] { deliver(); });
        return true;
    }

private:
    void deliver()
    {
        const auto held = std::exchange(m_held, {});
        for (const auto& [receiver, copy] : held) {
            if (receiver)
                QCoreApplication::postEvent(receiver, copy);
            else
                delete copy;
        }
    }

    QList<std::pair<QPointer<QObject>, QKeyEvent*>> m_held;
    int m_count = 0;
};

} // namespace orvex::test
