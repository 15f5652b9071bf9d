#include "MenuKeysFirst.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace orvex::ui {

namespace {

bool isMenu(const QObject* object) { return qobject_cast<const QMenu*>(object) || qobject_cast<const QMenuBar*>(object); }

bool isInAMenu(const QAction* action)
{
    const QList<QObject*> holders = action->associatedObjects();
    return std::any_of(holders.cbegin(), holders.cend(), isMenu);
}

bool isInWindow(const QAction* action, const QWidget* window)
{
    for (const QObject* p = action->parent(); p; p = p->parent()) {
        if (p == window)
            return true;
    }
    return false;
}

// The keys of the commands in the menus, kept as the actions come into a
// menu, change and leave it: a key offered to a control is looked up, not
// searched for among all the window's actions. Whether a command is on
// (enabled, shown) and whose window it is are asked of the few actions on
// the key when it comes.
class MenuKeysFirst final : public QObject {
public:
    explicit MenuKeysFirst(QObject* parent) : QObject(parent)
    {
        for (QWidget* w : QApplication::allWidgets()) {
            if (isMenu(w)) {
                for (QAction* action : w->actions())
                    follow(action);
            }
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded:
            if (isMenu(receiver))
                follow(static_cast<QActionEvent*>(event)->action());
            return false;
        case QEvent::ActionRemoved:
            // Sent once the action has left the menu.
            if (QAction* action = static_cast<QActionEvent*>(event)->action(); isMenu(receiver) && !isInAMenu(action))
                forget(action);
            return false;
        case QEvent::ActionChanged:
            // The action itself is told of every change: its keys may be new.
            if (auto* action = qobject_cast<QAction*>(receiver); action && m_keysOf.contains(action))
                follow(action);
            return false;
        case QEvent::ShortcutOverride:
            return receiver->isWidgetType() && leaveToMenu(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool leaveToMenu(const QWidget* receiver, QKeyEvent* key) const
    {
        constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (!(key->modifiers() & kCommandModifiers))
            return false;
        const QKeySequence keys(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (!isMenuCommandKey(receiver->window(), keys))
            return false;
        // Not claimed, by the control nor by its parents on the offer's way
        // up (a spin box or a chooser would hand it to its own line edit):
        // the shortcuts get the key.
        key->ignore();
        return true;
    }

    bool isMenuCommandKey(const QWidget* window, const QKeySequence& keys) const
    {
        const auto it = m_byKey.constFind(keys);
        if (it == m_byKey.constEnd())
            return false;
        return std::any_of(it->cbegin(), it->cend(), [window](const QPointer<QAction>& action) {
            return action && action->isEnabled() && action->isVisible() && action->shortcutContext() != Qt::WidgetShortcut
                && isInAMenu(action) && isInWindow(action, window);
        });
    }

    // Keeps the action under its keys as they are now.
    void follow(QAction* action)
    {
        if (!action)
            return;
        const QList<QKeySequence> keys = action->shortcuts();
        const auto known = m_keysOf.constFind(action);
        if (known != m_keysOf.constEnd() && *known == keys)
            return;
        unlist(action);
        if (known == m_keysOf.constEnd())
            connect(action, &QObject::destroyed, this, [this, action] { forget(action); });
        m_keysOf.insert(action, keys);
        for (const QKeySequence& key : keys)
            m_byKey[key].append(action);
    }

    void forget(QAction* action)
    {
        if (!m_keysOf.contains(action))
            return;
        unlist(action);
        m_keysOf.remove(action);
        disconnect(action, &QObject::destroyed, this, nullptr);
    }

    // Takes the action out from under the keys it was kept under.
    void unlist(const QAction* action)
    {
        for (const QKeySequence& key : m_keysOf.value(action)) {
            auto it = m_byKey.find(key);
            if (it == m_byKey.end())
                continue;
            it->removeIf([action](const QPointer<QAction>& held) { return !held || held.data() == action; });
            if (it->isEmpty())
                m_byKey.erase(it);
        }
    }

    QHash<QKeySequence, QList<QPointer<QAction>>> m_byKey;
    QHash<const QAction*, QList<QKeySequence>> m_keysOf;
};

} // namespace

QObject* makeMenuKeysFirstFilter(QObject* owner) { return new MenuKeysFirst(owner); }

} // namespace orvex::ui
