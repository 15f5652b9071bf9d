#include "EscapeKey.h"

#include "platform/ui/ApplicationFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

namespace orvex::ui {

namespace {

// A key pressed while a pop-up is open goes to the pop-up, but the window
// system first offers it to the shortcuts: the pop-up is asked (a shortcut
// override) and an unclaimed key fires the shortcut. A drop-down closes
// itself on that question without claiming Esc, so the screen's Esc would
// then run as well and close the screen under the list. Esc is claimed here
// for the open pop-up that has the keyboard; it then reaches the pop-up as a
// plain key and closes it alone.
//
// With an assistive program on the accessibility bus, Qt's bridge to the bus
// holds each key and posts a copy of it a moment later to the same receiver,
// and Qt offers that copy to the shortcuts again. By then the drop-down has
// closed on the question about the key itself, so no pop-up is open any
// more; the copy, posted rather than sent by the window system, is still
// addressed to a widget of the closed pop-up, and it is claimed for the
// pop-up as well.
class OpenPopupKeepsEscape final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (QWidget* popup = QApplication::activePopupWidget(); popup && hasTheKeyboard(popup))
                event->accept();
            else if (!event->spontaneous() && isInClosedPopup(receiver))
                event->accept();
        }
        return false;
    }

private:
    // The pop-up holds the focus (a drop-down's list, a calendar), or stands
    // in for the focused box (a completion list).
    static bool hasTheKeyboard(const QWidget* popup)
    {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || popup == focus || popup->isAncestorOf(focus))
            return true;
        const QWidget* owner = popup->focusProxy() ? popup->focusProxy() : popup->parentWidget();
        return owner && (owner == focus || owner->isAncestorOf(focus) || focus->isAncestorOf(owner));
    }

    static bool isInClosedPopup(const QObject* receiver)
    {
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        return widget && widget->window()->windowType() == Qt::Popup && !widget->window()->isVisible();
    }
};

} // namespace

QObject* makeOpenPopupEscapeFilter(QObject* owner) { return new OpenPopupKeepsEscape(owner); }

QShortcut* onEscape(QWidget* screen, std::function<void()> action)
{
    installKeyFilters();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, screen, std::move(action));
    return escape;
}

} // namespace orvex::ui
