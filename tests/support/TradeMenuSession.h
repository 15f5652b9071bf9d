#pragma once

#include "ButtonClickWait.h"
#include "DbTest.h"
#include "MenuHost.h"
#include "ScriptedMessages.h"
#include "ShopMasterData.h"
#include "SignedInAdministrator.h"
#include "VisibleFocus.h"

#include "platform/ui/FocusMovement.h"
#include "platform/ui/NumberText.h"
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

    // Opens the screen the menu entry opens under the setting, which must be
    // the named one, and starts a new document on it: the screen, nullptr
    // (the failure recorded, with the last box's text) when it did not open.
    QWidget* startNewOn(const char* menuKey, const Setting& set, const char* screenName, const ScriptedMessages& boxes)
    {
        QWidget* screen = openByMenu(QString::fromLatin1(menuKey), set);
        EXPECT_NE(screen, nullptr) << boxes.lastText().toStdString();
        if (!screen)
            return nullptr;
        EXPECT_EQ(screen->objectName(), QLatin1String(screenName));
        if (screen->objectName() != QLatin1String(screenName))
            return nullptr;
        startNew();
        return screen;
    }

    // Text typed key by key to the window, as a keyboard or scanner types it.
    void typeKeys(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window()->windowHandle())
            typeOnWindow(focus->window()->windowHandle(), text);
    }

    // Tabs forward from the focus until `name` has it; false when the ring
    // comes round without it.
    static bool tabTo(const QString& name)
    {
        for (int i = 0; i < 80 && focused() != name; ++i)
            keyToWindow(Qt::Key_Tab);
        return focused() == name;
    }

    // A line of the shop's item 7 keyed on a new document: its code, 3 in
    // the first quantity box of the line, a rate where the screen presets
    // none, 16 % tax and 10 % discount where the line takes them, and Alt+A
    // adds it.
    void keyLine()
    {
        ASSERT_TRUE(tabTo(QStringLiteral("txt_ItemCode")));
        typeKeys(QStringLiteral("7"));
        for (int i = 0; i < 20 && focused() != u"cmd_AddEntry"; ++i) {
            const QString here = focused();
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (here == u"txt_Qty" || here == u"txt_Packs")
                typeKeys(QStringLiteral("3"));
            if ((here == u"txt_Rate" || here == u"txt_PackRate") && box && ui::leadingNumber(box->text()) <= 0)
                typeKeys(QStringLiteral("12.5"));
            if (here == u"txt_STaxPercent")
                typeKeys(QStringLiteral("16"));
            if (here == u"txt_DiscPercent")
                typeKeys(QStringLiteral("10"));
            keyToWindow(Qt::Key_Tab);
        }
        ASSERT_EQ(focused(), QStringLiteral("cmd_AddEntry"));
        keyToWindow(Qt::Key_A, Qt::AltModifier);
        waitForButtonClick();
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
