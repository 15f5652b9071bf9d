#include "MenuBar.h"

#include "KeyboardDelivery.h"

#include <QEvent>

namespace orvex::ui {

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent)
{
    KeyboardDelivery::instance();
}

// QMenuBar follows Alt through the event filters it puts on its window (and,
// while Alt is down, on the application); keys that did not come from the
// keyboard are kept from it.
bool MenuBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress
        || event->type() == QEvent::KeyRelease) {
        const KeyboardDelivery* delivery = KeyboardDelivery::instance();
        if (!delivery || !delivery->isFromKeyboard(watched, event))
            return false;
    }
    return QMenuBar::eventFilter(watched, event);
}

} // namespace orvex::ui
