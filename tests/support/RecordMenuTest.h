#pragma once

// A signed-in administrator at the main window, with record screens opened
// from its menu and worked by keys sent to the window.

#include "ButtonClickWait.h"
#include "DbTest.h"
#include "MenuHost.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"

#include "platform/ui/RecordEntryScreen.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"

#include <QTest>

#include <functional>
#include <memory>

namespace orvex::test {

class RecordMenuTest : public DbTest {
protected:
    // Called from SetUp, after the fixture's own data.
    void startMenu(const std::function<void(ui::ScreenRegistry&)>& registerScreens)
    {
        signInAsAdministrator(db());
        settings::loadAppSettings(db());
        m_menu = std::make_unique<MenuHost>(db(), registerScreens);
    }
    void TearDown() override
    {
        m_menu.reset();
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    ui::RecordEntryScreen* open(const char* menuKey)
    {
        auto* screen = qobject_cast<ui::RecordEntryScreen*>(m_menu->open(QString::fromLatin1(menuKey)));
        QTest::qWait(20);
        EXPECT_NE(screen, nullptr) << menuKey;
        return screen;
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        keyToWindow(key, modifiers);
        waitForButtonClick();
    }

    std::unique_ptr<MenuHost> m_menu;
};

} // namespace orvex::test
