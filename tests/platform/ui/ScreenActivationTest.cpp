#include "platform/ui/ScreenActivation.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// A screen that counts how often its activation work ran.
class CountingScreen final : public QWidget {
public:
    int activations = 0;

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        ui::activateFromFirstShow(this, m_shown, [this] { ++activations; });
    }

private:
    bool m_shown = false;
};

// The work runs on the first show and after each later activation of the
// sub-window, never again for a mere show.
TEST(ScreenActivation, RunsOnFirstShowAndOnEachLaterActivation)
{
    QMdiArea area;
    area.resize(900, 600);
    auto* screen = new CountingScreen;
    QMdiSubWindow* sub = area.addSubWindow(screen);
    QMdiSubWindow* other = area.addSubWindow(new QLineEdit);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    area.setActiveSubWindow(other);
    QApplication::processEvents();
    const int afterShow = screen->activations;
    EXPECT_GE(afterShow, 1);

    area.setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_EQ(screen->activations, afterShow + 1);

    screen->hide();
    screen->show();
    QApplication::processEvents();
    EXPECT_EQ(screen->activations, afterShow + 1);
}

} // namespace
} // namespace orvex::test
