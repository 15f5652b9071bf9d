#include "MenuBar.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace orvex::ui {

namespace {

bool isKeyEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

// Tells whether the key event on its way is one the window system delivered.
// Qt marks a key spontaneous at the window and at the control it goes to
// first, no longer on its way up to the main window, so the event is known
// by its address, taken where it enters at the window: a key the window
// system delivers, or a copy posted to the window later.
class KeyboardDelivery final : public QObject {
public:
    static KeyboardDelivery* instance()
    {
        static QPointer<KeyboardDelivery> watcher;
        if (!watcher && qApp) {
            watcher = new KeyboardDelivery(qApp);
            qApp->installEventFilter(watcher);
        }
        return watcher;
    }

    bool isFromKeyboard(const QObject* watched, const QEvent* event) const
    {
        if (watched->isWindowType())
            return event->spontaneous();
        return event == m_entered && m_enteredFromKeyboard;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver->isWindowType() && isKeyEvent(event)) {
            m_entered = event;
            m_enteredFromKeyboard = event->spontaneous();
        }
        return false;
    }

private:
    using QObject::QObject;

    const QEvent* m_entered = nullptr;
    bool m_enteredFromKeyboard = false;
};

} // namespace

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent)
{
    KeyboardDelivery::instance();
}

// QMenuBar follows Alt through the event filters it puts on its window (and,
// while Alt is down, on the application); keys that did not come from the
// keyboard are kept from it.
bool MenuBar::eventFilter(QObject* watched, QEvent* event)
{
    if (isKeyEvent(event)) {
        const KeyboardDelivery* delivery = KeyboardDelivery::instance();
        if (!delivery || !delivery->isFromKeyboard(watched, event))
            return false;
    }
    return QMenuBar::eventFilter(watched, event);
}

} // namespace orvex::ui
