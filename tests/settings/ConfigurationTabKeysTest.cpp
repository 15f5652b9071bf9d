#include "ScriptedMessages.h"
#include "SettingsMenuFixture.h"
#include "VisibleFocus.h"

#include "platform/ui/FocusMovement.h"

#include <QMdiArea>
#include <QTabWidget>

namespace orvex::test {
namespace {

// The configuration screen, opened from its menu entry, turns its tabs by
// Ctrl+PageDown and Ctrl+PageUp from any control: Ctrl+Tab is the work
// area's, which goes to the next screen.
class ConfigurationTabKeysTest : public SettingsMenuTest {
protected:
    // Ctrl and the page key; the controls the focus went to on the way, by name.
    static QStringList turn(Qt::Key key)
    {
        QStringList visited;
        QObject watch;
        QObject::connect(qApp, &QApplication::focusChanged, &watch,
                         [&visited](QWidget*, QWidget* now) { visited << controlName(now ? ui::controlOf(now) : now); });
        keyToWindow(key, Qt::ControlModifier);
        return visited;
    }
};

// From a number box, a list and a text box on the first tab: Ctrl+PageDown
// shows the second tab with the focus going straight to its first control,
// Ctrl+PageUp goes back to the control the clerk left. From a button under
// the tabs the focus goes into the tab too, and from the second tab
// Ctrl+PageDown comes round to the first. Nothing is changed, nothing
// asked, and Esc leaves.
TEST_P(ConfigurationTabKeysTest, CtrlPageDownAndUpTurnTheTabsFromAnyControl)
{
    ScriptedMessages boxes;
    QMdiArea* area = m_menu->main().mdiArea();
    QWidget* screen = m_menu->open(QStringLiteral("mnuUtilApplications"));
    ASSERT_NE(screen, nullptr);
    QTest::qWait(20);
    auto* tabs = screen->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    auto* apply = screen->findChild<QWidget*>(QStringLiteral("cmd_Apply"));
    ASSERT_NE(apply, nullptr);
    const QList<QWidget*> accountsTab = ui::tabOrder(tabs->widget(1));
    ASSERT_FALSE(accountsTab.isEmpty());
    const QString firstAccountsControl = accountsTab.front()->objectName();
    ASSERT_EQ(firstAccountsControl, QStringLiteral("txt_CashAccount"));

    for (const char* start : {"txt_AddLess", "Cbo_DefaultSaleVoucher", "txt_SMSHeader"}) {
        SCOPED_TRACE(start);
        ASSERT_EQ(tabs->currentIndex(), 0);
        for (int i = 0; i < 80 && focused() != QLatin1String(start); ++i)
            keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(focused(), QLatin1String(start));

        EXPECT_EQ(turn(Qt::Key_PageDown), QStringList{firstAccountsControl}) << "straight into the tab";
        EXPECT_EQ(tabs->currentIndex(), 1);

        EXPECT_EQ(turn(Qt::Key_PageUp), QStringList{QLatin1String(start)}) << "back where the clerk left the tab";
        EXPECT_EQ(tabs->currentIndex(), 0);
    }

    for (int i = 0; i < 80 && focused() != QLatin1String("cmd_Ok"); ++i)
        keyToWindow(Qt::Key_Tab);
    ASSERT_EQ(focused(), QLatin1String("cmd_Ok"));
    EXPECT_EQ(turn(Qt::Key_PageDown), QStringList{firstAccountsControl});
    ASSERT_EQ(tabs->currentIndex(), 1);

    keyToWindow(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(QApplication::focusWidget())) << focused().toStdString();

    EXPECT_FALSE(apply->isEnabled()) << "turning the tabs changes nothing";
    keyToWindow(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty()) << "Esc closes the screen";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(ConfigurationTabKeysTest);

} // namespace
} // namespace orvex::test
