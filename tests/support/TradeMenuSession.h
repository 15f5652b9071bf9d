#pragma once

#include "ButtonClickWait.h"
#include "DbTest.h"
#include "MenuHost.h"
#include "ScriptedMessages.h"
#include "ShopMasterData.h"
#include "SignedInAdministrator.h"
#include "VisibleFocus.h"

#include "platform/ui/FocusMovement.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"
#include "shell/AllScreens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace orvex::test {

// The trade document screens as a new administrator opens them on a shop
// with its master data: by the menu entry, in a main window of a maximised
// size on a 1024x768 display, worked by keys sent to the window.
class TradeMenuSession : public DbTest {
public:
    using Setting = std::function<void(settings::AppSettings&)>;

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        settings::setAppSettings({});
        signInAdministrator(db());
        addShopMasterData(db());
        m_host = std::make_unique<MenuHost>(db(), [](ui::ScreenRegistry& r) { shell::registerAllScreens(r); });
    }

    void TearDown() override
    {
        m_host.reset();
        settings::clearCurrentLogin();
        settings::setAppSettings({});
        DbTest::TearDown();
    }

    // Opens the screen the menu entry opens under the setting.
    QWidget* openByMenu(const QString& menuKey, const Setting& set = {})
    {
        settings::AppSettings s = settings::appSettings();
        if (set)
            set(s);
        settings::setAppSettings(s);
        QWidget* screen = m_host->open(menuKey);
        QTest::qWait(20);
        return screen;
    }

    // Alt+N: a new document, its entry line open.
    void startNew()
    {
        keyToWindow(Qt::Key_N, Qt::AltModifier);
        waitForButtonClick();
    }

    // Text typed key by key to the window, as a keyboard or scanner types it.
    void typeKeys(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window()->windowHandle())
            typeOnWindow(focus->window()->windowHandle(), text);
    }

    QLineEdit* box(QWidget* screen, const char* name) const
    {
        return screen->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // Leaves a screen being entered: Cancel, answered yes, then Esc.
    void leave(ScriptedMessages& boxes)
    {
        boxes.answer(true);
        keyToWindow(Qt::Key_C, Qt::AltModifier);
        waitForButtonClick();
        keyToWindow(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<MenuHost> m_host;
};

} // namespace orvex::test
