#pragma once

// A signed-in administrator at a main window of the screens a test registers,
// the screens opened from its menu and worked by keys sent to the window.

#include "ButtonClickWait.h"
#include "DbTest.h"
#include "MenuHost.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"

#include "platform/ui/RecordEntryScreen.h"
#include "settings/CurrentLogin.h"

#include <QTest>

#include <functional>
#include <memory>

namespace orvex::test {

// Over any database fixture: SetUp fills the book, then calls startMenu.
template <class Fixture>
class MenuSessionTest : public Fixture {
protected:
    void startMenu(const std::function<void(ui::ScreenRegistry&)>& registerScreens)
    {
        signInAsAdministrator(this->db());
        m_menu = std::make_unique<MenuHost>(this->db(), registerScreens);
    }
    void TearDown() override
    {
        m_menu.reset();
        settings::clearCurrentLogin();
        Fixture::TearDown();
    }

    // A key that presses a button (an access key, Esc) waits for the click.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        keyToWindow(key, modifiers);
        waitForButtonClick();
    }

    std::unique_ptr<MenuHost> m_menu;
};

class RecordMenuTest : public MenuSessionTest<DbTest> {
protected:
    ui::RecordEntryScreen* open(const char* menuKey)
    {
        auto* screen = qobject_cast<ui::RecordEntryScreen*>(m_menu->open(QString::fromLatin1(menuKey)));
        QTest::qWait(20);
        EXPECT_NE(screen, nullptr) << menuKey;
        return screen;
    }
};

} // namespace orvex::test
