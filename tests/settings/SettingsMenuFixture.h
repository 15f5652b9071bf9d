#pragma once

#include "DbTest.h"
#include "MenuHost.h"
#include "SignedInAdministrator.h"

#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"
#include "settings/SettingsScreens.h"

#include <memory>

namespace orvex::test {

// A main window of the settings screens over a fresh book, the
// administrator signed in with the default settings.
class SettingsMenuTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        settings::setAppSettings(settings::AppSettings{});
        signInAdministrator(db());
        m_menu = std::make_unique<MenuHost>(db(), &settings::registerSettingsScreens);
    }
    void TearDown() override
    {
        m_menu.reset();
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    std::unique_ptr<MenuHost> m_menu;
};

} // namespace orvex::test
