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

// The number of the press that opened a menu.
const char* const kOpenedBy = "orvexOpenedByPress";

// Presses remembered for their copies; the bridge answers within a fraction
// of a second, long before this many keys are typed.
constexpr std::size_t kPressesKept = 64;

} // namespace

KeyboardDelivery* KeyboardDelivery::instance()
{
    static QPointer<KeyboardDelivery> delivery;
    if (!delivery) {
        installKeyFilters();
        for (QObject* filter : keyFilters()) {
            if (auto* d = dynamic_cast<KeyboardDelivery*>(filter))
                delivery = d;
        }
    }
    return delivery;
}

KeyboardDelivery* KeyboardDelivery::make(QObject* owner) { return new KeyboardDelivery(owner); }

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
        receiver->setProperty(kOpenedBy, QVariant::fromValue(m_inHand ? m_inHand : m_pressCount));
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && receiver->isWindowType() && event->spontaneous()) {
        m_inHand = 0;
        return false;
    }
    if (!isKeyEvent(event))
        return false;
    if (receiver->isWindowType()) {
        m_entered = event;
        m_enteredFromKeyboard = event->spontaneous();
        m_enteredNumber = 0;
        if (event->type() == QEvent::ShortcutOverride && event->spontaneous()) {
            m_enteredNumber = notePressed(static_cast<const QKeyEvent*>(event)->key());
            m_inHand = m_enteredNumber;
        } else if (event->type() == QEvent::KeyPress) {
            m_enteredNumber = takePressed(static_cast<const QKeyEvent*>(event)->key());
            if (m_enteredNumber)
                m_inHand = m_enteredNumber;
        }
    }
    return event->type() == QEvent::KeyPress && isLateForMenu(receiver, event);
}

// The window system's press is offered to the shortcuts first, spontaneous,
// at its window, then at the focused control and on up its parents.
quint64 KeyboardDelivery::notePressed(int key)
{
    m_pressed.push_back({key, ++m_pressCount});
    if (m_pressed.size() > kPressesKept)
        m_pressed.pop_front();
    return m_pressCount;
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

// A key press reaching a menu that carries out the press that opened the
// menu, or one made before it, is not the clerk's answer to the menu. The
// presses made after it are, though the menu opened after them: a late copy
// opened it, and the keys typed while the bridge held that copy were meant
// for the menu it opens.
bool KeyboardDelivery::isLateForMenu(const QObject* receiver, const QEvent* event) const
{
    if (event->spontaneous() || event != m_entered || m_enteredNumber == 0 || !qobject_cast<const QMenu*>(receiver))
        return false;
    const QVariant openedBy = receiver->property(kOpenedBy);
    return openedBy.isValid() && m_enteredNumber <= openedBy.toULongLong();
}

} // namespace orvex::ui
