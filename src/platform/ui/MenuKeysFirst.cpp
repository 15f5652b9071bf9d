#include "MenuKeysFirst.h"

#include "platform/ui/ApplicationFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace orvex::ui {

namespace {

bool isInAMenu(const QAction* action)
{
    const QList<QObject*> holders = action->associatedObjects();
    return std::any_of(holders.cbegin(), holders.cend(), [](const QObject* holder) {
        return qobject_cast<const QMenu*>(holder) || qobject_cast<const QMenuBar*>(holder);
    });
}

bool isMenuCommandKey(const QWidget* window, const QKeySequence& keys)
{
    const QList<QAction*> actions = window->findChildren<QAction*>();
    return std::any_of(actions.cbegin(), actions.cend(), [&keys](const QAction* action) {
        return action->isEnabled() && action->isVisible() && action->shortcutContext() != Qt::WidgetShortcut
            && action->shortcuts().contains(keys) && isInAMenu(action);
    });
}

class MenuKeysFirst final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !receiver->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (!(key->modifiers() & kCommandModifiers))
            return false;
        const QKeySequence keys(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (!isMenuCommandKey(static_cast<QWidget*>(receiver)->window(), keys))
            return false;
        // Not claimed, by the control nor by its parents on the offer's way
        // up (a spin box or a chooser would hand it to its own line edit):
        // the shortcuts get the key.
        key->ignore();
        return true;
    }
};

} // namespace

void giveMenuKeysFirst()
{
    applicationFilter<MenuKeysFirst>();
}

} // namespace orvex::ui
