#pragma once

#include "VisibleFocus.h"

#include "common/MenuTable.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "shell/ScreenVariants.h"
#include "shell/frm_Main.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvex::test {

// The main window as a maximised window on a 1024x768 display shows it: the
// whole width, the height less a title bar and a task bar.
inline constexpr QSize kMaximisedMainWindow{1024, 710};

// Runs a menu entry from the keyboard as the clerk does: its shortcut key,
// or, for an entry without one, the entry chosen in its open menu (a
// disabled entry runs nothing). The screen the entry opened by the current
// settings, nullptr when none is open.
inline QWidget* runMenuEntry(shell::frm_Main& main, const QString& menuKey)
{
    const common::MenuEntry* entry = common::findMenuEntry(menuKey);
    EXPECT_NE(entry, nullptr) << menuKey.toStdString();
    if (!entry)
        return nullptr;
    if (*entry->shortcut) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
        QTest::keySequence(target, QKeySequence(entry->shortcutText(), QKeySequence::PortableText));
    } else if (QAction* action = main.menuAction(menuKey); action && action->isEnabled()) {
        action->trigger();
    }
    return main.openedScreen(shell::screenKeyFor(menuKey, settings::appSettings()));
}

// Runs an entry of the Window menu by keys, sent to the focused window: Alt
// puts the keyboard in the menu bar, Left wraps to its last title, Down opens
// it and goes down to the entry, Return runs it.
inline void runWindowMenuEntry(const QString& entry)
{
    keyToWindow(Qt::Key_Alt);
    keyToWindow(Qt::Key_Left);
    keyToWindow(Qt::Key_Down);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->title(), QStringLiteral("Window"));
    for (int i = 0; i < 10 && (!menu->activeAction() || menu->activeAction()->text() != entry); ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    ASSERT_EQ(menu->activeAction()->text(), entry);
    QTest::keyClick(menu, Qt::Key_Return);
    QTest::qWait(20);
}

// The main window with the screens one registration adds, for opening a
// screen as the clerk does: by its menu entry's shortcut key, or by the
// entry itself where it has none. The screens it opens live in its work
// area and go with it. The connection is the process's for the host's life.
class MenuHost {
public:
    MenuHost(db::Connection& connection, const std::function<void(ui::ScreenRegistry&)>& registerScreens)
    {
        db::setProcessConnection(&connection);
        ui::ScreenRegistry& registry = ui::ScreenRegistry::instance();
        const QStringList before = registry.keys();
        registerScreens(registry);
        for (const QString& key : registry.keys()) {
            if (!before.contains(key))
                m_added << key;
        }
        m_main = std::make_unique<shell::frm_Main>();
        m_main->resize(kMaximisedMainWindow);
        m_main->show();
        QApplication::setActiveWindow(m_main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
        m_main->updateCommandStates();
    }

    ~MenuHost()
    {
        m_main.reset();
        for (const QString& key : std::as_const(m_added))
            ui::ScreenRegistry::instance().remove(key);
        db::setProcessConnection(nullptr);
    }

    MenuHost(const MenuHost&) = delete;
    MenuHost& operator=(const MenuHost&) = delete;

    shell::frm_Main& main() const { return *m_main; }

    // Runs the menu entry of the key (see runMenuEntry); the screen it
    // opened by the current settings, nullptr when none opened.
    QWidget* open(const QString& menuKey) { return runMenuEntry(*m_main, menuKey); }

    // Opens the entry's screen into `held`, which only points at it: the
    // work area owns it, so `held` is released, never reset, before the host
    // goes.
    template <typename T>
    void openInto(std::unique_ptr<T>& held, const QString& menuKey)
    {
        (void)held.release();
        auto* screen = qobject_cast<T*>(open(menuKey));
        ASSERT_NE(screen, nullptr) << menuKey.toStdString();
        held.reset(screen);
    }

    // The sub-window of the active screen.
    QMdiSubWindow* activeWindow() const { return m_main->mdiArea()->activeSubWindow(); }

private:
    std::unique_ptr<shell::frm_Main> m_main;
    QStringList m_added;
};

} // namespace orvex::test
