#pragma once

// A signed-in administrator at a main window of the screens a test registers,
// the screens opened from its menu and worked by keys sent to the window.

#include "ButtonClickWait.h"
#include "DbTest.h"
#include "MenuHost.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"

#include "platform/ui/RecordEntryScreen.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"
#include "shell/AllScreens.h"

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

// Every screen of the program at the main window, on the book as seeded and
// its settings.
class AllRecordScreensTest : public RecordMenuTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        settings::loadAppSettings(db());
        startMenu([](ui::ScreenRegistry& registry) { shell::registerAllScreens(registry); });
    }

    // Opens the screen of the menu key with the items' screen set to the
    // form (0 the short one, 1 the full one).
    ui::RecordEntryScreen* openOnItemForm(const char* menuKey, int itemForm)
    {
        settings::AppSettings s = settings::appSettings();
        s.gDefaultItemForm = itemForm;
        settings::setAppSettings(s);
        return open(menuKey);
    }
};

} // namespace orvex::test
