#include "KeyboardDelivery.h"

#include "platform/ui/ApplicationFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QVariant>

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

// The press count when a menu opened.
const char* const kOpenedAfter = "orvexOpenedAfterPress";

// Presses remembered for their copies; the bridge answers within a fraction
// of a second, long before this many keys are typed.
constexpr std::size_t kPressesKept = 64;

} // namespace

KeyboardDelivery* KeyboardDelivery::instance()
{
    return applicationFilter<KeyboardDelivery>();
}

// Qt marks a key spontaneous at the window and at the control it goes to
// first, no longer on its way up to the main window, so the event is known
// by its address, taken where it enters at the window: a key the window
// system delivers, or a copy posted to the window later.
bool KeyboardDelivery::isFromKeyboard(const QObject* watched, const QEvent* event) const
{
    if (watched->isWindowType())
        return event->spontaneous();
    return event == m_entered && m_enteredFromKeyboard;
}

bool KeyboardDelivery::eventFilter(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Show && qobject_cast<QMenu*>(receiver)) {
        receiver->setProperty(kOpenedAfter, QVariant::fromValue(m_pressCount));
        return false;
    }
    if (!isKeyEvent(event))
        return false;
    if (receiver->isWindowType()) {
        m_entered = event;
        m_enteredFromKeyboard = event->spontaneous();
        m_enteredMatched = false;
        m_enteredNumber = 0;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        notePressed(receiver, event);
        return false;
    }
    return event->type() == QEvent::KeyPress && isLateForMenu(receiver, event);
}

// The window system's press is offered to the shortcuts first, spontaneous,
// at its window, then at the focused control and on up its parents.
void KeyboardDelivery::notePressed(QObject* receiver, const QEvent* event)
{
    if (!receiver->isWindowType() || !event->spontaneous())
        return;
    m_pressed.push_back({static_cast<const QKeyEvent*>(event)->key(), ++m_pressCount});
    if (m_pressed.size() > kPressesKept)
        m_pressed.pop_front();
}

quint64 KeyboardDelivery::takePressed(int key)
{
    // The copies come in the order the keys were pressed.
    for (auto it = m_pressed.begin(); it != m_pressed.end(); ++it) {
        if (it->key == key) {
            const quint64 number = it->number;
            m_pressed.erase(m_pressed.begin(), it + 1);
            return number;
        }
    }
    return 0;
}

// A key press reaching a menu that carries out a press made before the menu
// opened is not the clerk's answer to the menu.
bool KeyboardDelivery::isLateForMenu(QObject* receiver, const QEvent* event)
{
    if (!receiver->isWidgetType())
        return false;
    if (event == m_entered && !m_enteredMatched) {
        m_enteredMatched = true;
        m_enteredNumber = takePressed(static_cast<const QKeyEvent*>(event)->key());
    }
    if (event->spontaneous() || event != m_entered || m_enteredNumber == 0 || !qobject_cast<QMenu*>(receiver))
        return false;
    const QVariant openedAfter = receiver->property(kOpenedAfter);
    return openedAfter.isValid() && m_enteredNumber <= openedAfter.toULongLong();
}

} // namespace orvex::ui
