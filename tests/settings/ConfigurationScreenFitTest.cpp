#include "ScreenFit.h"
#include "ScriptedMessages.h"
#include "SettingsMenuFixture.h"
#include "VisibleFocus.h"

#include <QMdiArea>
#include <QTabWidget>

namespace orvex::test {
namespace {

// The configuration screen in the main window of a 1024x768 display, opened
// from its menu entry: both tabs show whole in the work area.
class ConfigurationScreenFitTest : public SettingsMenuTest {};

TEST_P(ConfigurationScreenFitTest, BothTabsShowWholeInAMaximisedWindow)
{
    ScriptedMessages boxes;
    QMdiArea* area = m_menu->main().mdiArea();
    QWidget* screen = m_menu->open(QStringLiteral("mnuUtilApplications"));
    ASSERT_NE(screen, nullptr);
    QTest::qWait(20);
    ASSERT_EQ(screen->objectName(), QStringLiteral("frm_ApplicationConfiguration"));
    auto* tabs = screen->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_EQ(tabs->currentIndex(), 0);
    // The screen opens on the tabs themselves: Right shows the second one.
    ASSERT_EQ(QApplication::focusWidget(), tabs->tabBar());
    EXPECT_EQ(fitProblems(area, screen), QStringList()) << "System Configuration";

    keyToWindow(Qt::Key_Right);
    ASSERT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(fitProblems(area, screen), QStringList()) << "Accounts Configuration";

    keyToWindow(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty()) << "Esc closes the screen";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(ConfigurationScreenFitTest);

} // namespace
} // namespace orvex::test
