#include "ButtonClickWait.h"
#include "ScreenFit.h"
#include "ScriptedMessages.h"
#include "VisibleFocus.h"
#include "VoucherMenuFixture.h"

#include "accounts/AccountVoucherScreen.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/ScreenFrame.h"

#include <QAbstractItemView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

namespace orvex::test {
namespace {

using accounts::AccountVoucherScreen;

// The three account vouchers in the main window of a 1024x768 display, opened
// by their keys: each shows whole in the work area, browsing and entering.
class VoucherScreenFitTest : public VoucherMenuTest {};

TEST_P(VoucherScreenFitTest, EachVoucherShowsWholeInAMaximisedWindow)
{
    const struct {
        const char* menuKey;
        const char* screen;
    } cases[] = {{"mnuAccCPV", "frm_CashPaymentVoucher"},
                 {"mnuAccCRV", "frm_CashReceiptVoucher"},
                 {"mnuAccJV", "frm_JournalVoucher"}};
    ScriptedMessages boxes;
    QMdiArea* area = m_menu->main().mdiArea();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuKey);
        auto* screen = openVoucher(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QLatin1String(c.screen));
        EXPECT_EQ(fitProblems(area, screen), QStringList()) << "browsing";

        // New shows the entry line above the grid: still whole.
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), AccountVoucherScreen::Add);
        EXPECT_EQ(controlName(QApplication::focusWidget()), QStringLiteral("txt_AccountNo"));
        EXPECT_EQ(fitProblems(area, screen), QStringList()) << "entering";

        // Esc asks to cancel the new voucher, a second Esc leaves the screen.
        boxes.answer(true);
        press(Qt::Key_Escape);
        ASSERT_EQ(screen->mode(), AccountVoucherScreen::Browse);
        press(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area->subWindowList().isEmpty()) << "Esc closes the screen";
    }
    EXPECT_EQ(boxes.boxes().size(), 3) << "only the cancel questions";
}

// In a main window too small for it, the cash payment voucher keeps the size
// at which its grid shows four lines and scrolls in its scroll area instead.
// Opened before the main window's growth reaches the work area, it grows with
// the area: at 800x600 to the whole area, maximised on a 1024x768 display to
// its full size, whole, with no scroll bar. Opened after a growth, it opens at
// its full size at once.
TEST_P(VoucherScreenFitTest, InASmallWindowTheVoucherScrollsAndGrowsWithTheWindow)
{
    ScriptedMessages boxes;
    shell::frm_Main& main = m_menu->main();
    QMdiArea* area = main.mdiArea();
    main.resize(640, 480);
    QApplication::processEvents();
    auto* screen = openVoucher(QStringLiteral("mnuAccCPV"));
    ASSERT_NE(screen, nullptr);
    auto* grid = screen->findChild<QAbstractItemView*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    auto* scroller = qobject_cast<QScrollArea*>(ui::subWindowOf(screen)->widget());
    ASSERT_NE(scroller, nullptr) << "640x480 is too small for the voucher";
    EXPECT_EQ(listsShowingFewLines(screen), QStringList()) << "at 640x480";
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0) << "the voucher scrolls, its grid is not squeezed";

    main.resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(ui::subWindowOf(screen)->geometry(), QRect(QPoint(0, 0), area->maximumViewportSize())) << "at 800x600";
    EXPECT_EQ(listsShowingFewLines(screen), QStringList()) << "at 800x600";

    main.resize(kMaximisedMainWindow);
    QApplication::processEvents();
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << "whole across";
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << "whole down";
    EXPECT_EQ(screen->size(), QSize(ui::twipsToPixels(14880), ui::twipsToPixels(8700)));
    EXPECT_TRUE(QRect(QPoint(0, 0), area->maximumViewportSize()).contains(ui::subWindowOf(screen)->geometry()));
    keyToWindow(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(area->subWindowList().isEmpty()) << "Esc closes the screen";

    // Opened again in the grown window: whole at once.
    main.resize(640, 480);
    QApplication::processEvents();
    main.resize(kMaximisedMainWindow);
    screen = openVoucher(QStringLiteral("mnuAccCPV"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(fitProblems(area, screen), QStringList());
    keyToWindow(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty()) << "Esc closes the screen";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(VoucherScreenFitTest);

} // namespace
} // namespace orvex::test
