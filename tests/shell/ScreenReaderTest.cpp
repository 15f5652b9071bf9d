// What a screen reader reads where the keyboard goes by keys alone: the
// entry a menu opened by keys is on, and the names of the boxes and lists of
// the windows a screen opens beside it. Keys go to the window.
#include "AccessibleNames.h"
#include "ButtonClickWait.h"
#include "DbTest.h"
#include "MenuHost.h"
#include "ScriptedMessages.h"
#include "ShopMasterData.h"
#include "SignedInAdministrator.h"

#include "settings/AppSettings.h"
#include "shell/AllScreens.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <utility>

namespace orvex::test {
namespace {

class ScreenReaderTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addShopMasterData(db());
        signInAdministrator(db());
        m_host = std::make_unique<MenuHost>(db(), [](ui::ScreenRegistry& r) { shell::registerAllScreens(r); });
    }
    void TearDown() override
    {
        m_host.reset();
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    QWindow* window() const { return m_host->main().windowHandle(); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(window(), k, mods); }
    // The offscreen display gives the main window no activation back once
    // a popup or a window of the work area closes.
    void backToMain() { QApplication::setActiveWindow(&m_host->main()); }

    std::unique_ptr<MenuHost> m_host;
};

// A menu opened by keys says at once where the keyboard is: the menu bar's
// General by Alt+G, and a screen's window menu by Alt+Minus, each with an
// entry that can run current; Down moves on from it.
TEST_P(ScreenReaderTest, AMenuOpenedByKeysHasACurrentEntry)
{
    const struct {
        const char* menuKey;   // the screen open, none for ""
        Qt::Key key;
    } cases[] = {{"", Qt::Key_G}, {"mnuAccCPV", Qt::Key_Minus}, {"mnuRegionInfo", Qt::Key_Minus}};
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.menuKey ? c.menuKey : "main window");
        ScriptedMessages boxes;
        QPointer<QWidget> screen;
        if (*c.menuKey) {
            screen = m_host->open(QString::fromLatin1(c.menuKey));
            ASSERT_TRUE(screen) << boxes.lastText().toStdString();
        }
        key(c.key, Qt::AltModifier);
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu opened";
        if (screen)
            EXPECT_EQ(menu.data(), m_host->activeWindow()->systemMenu());
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_TRUE(menu->activeAction()->isEnabled());
        const QString first = readerCurrentEntry(menu);
        EXPECT_FALSE(first.isEmpty()) << "a reader hears no entry";
        EXPECT_EQ(first, QString(menu->activeAction()->text()).remove(QLatin1Char('&')));

        key(Qt::Key_Down);
        const QString second = readerCurrentEntry(menu);
        EXPECT_FALSE(second.isEmpty());
        EXPECT_NE(second, first) << "Down moves on from the current entry";

        key(Qt::Key_Escape);
        if (qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            key(Qt::Key_Escape);
        EXPECT_FALSE(menu && menu->isVisible());
        backToMain();
        if (screen) {
            key(Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(screen && screen->isVisible()) << "Esc leaves the screen";
        }
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    }
}

// The search windows a screen opens beside it by Alt+H name every box and
// list for a reader, as the screens do.
TEST_P(ScreenReaderTest, TheSearchWindowsNameTheirBoxesAndLists)
{
    const struct {
        const char* menuKey;
        QList<std::pair<const char*, const char*>> names;   // box, the name a reader reads
    } cases[] = {
        {"mnuAccJV", {{"txt_VNo", "V. No"}, {"dtp_From", "Date From"}, {"Grid", "Search Window - Journal Vouchers list"}}},
        {"mnuItemsInfo", {{"dbc_Group", "Group"}, {"txt_ItemCode", "Item Code"}, {"dbc_Item", "Item Name"}}},
    };
    for (const auto& [menuKey, names] : cases) {
        SCOPED_TRACE(menuKey);
        ScriptedMessages boxes;
        QPointer<QWidget> screen = m_host->open(QString::fromLatin1(menuKey));
        ASSERT_TRUE(screen) << boxes.lastText().toStdString();
        const auto before = m_host->main().mdiArea()->subWindowList().size();
        key(Qt::Key_H, Qt::AltModifier);
        waitForButtonClick();
        QMdiSubWindow* search = m_host->activeWindow();
        ASSERT_EQ(m_host->main().mdiArea()->subWindowList().size(), before + 1) << "no search window";
        ASSERT_TRUE(search && search->widget() && search->widget() != screen);
        QWidget* window = search->widget();
        EXPECT_EQ(unnamedBoxes(window), QStringList()) << window->objectName().toStdString();
        EXPECT_EQ(unnamedLists(window), QStringList()) << window->objectName().toStdString();
        for (const auto& [box, name] : names) {
            auto* named = window->findChild<QWidget*>(QString::fromLatin1(box));
            ASSERT_NE(named, nullptr) << box;
            EXPECT_EQ(readerName(named).trimmed(), QString::fromLatin1(name)) << box;
        }

        key(Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        backToMain();
        ASSERT_EQ(m_host->main().mdiArea()->subWindowList().size(), before) << "the search window stays";
        boxes.answer(true);
        key(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(screen && screen->isVisible()) << "Esc leaves the screen";
    }
}

} // namespace
ORVEX_DB_TEST(ScreenReaderTest);
} // namespace orvex::test
