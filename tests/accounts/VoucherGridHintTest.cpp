#include "ButtonClickWait.h"
#include "ScriptedMessages.h"
#include "VisibleFocus.h"
#include "VoucherMenuFixture.h"

#include "accounts/AccountVoucherScreen.h"
#include "platform/ui/FlexGrid.h"

#include <QStatusBar>

namespace orvex::test {
namespace {

using accounts::AccountVoucherScreen;

// The keys of a voucher's lines named in the main window's status line.
class VoucherGridHintTest : public VoucherMenuTest {
protected:
    QString statusLine() const { return m_menu->main().statusBar()->currentMessage(); }
};

// With the pointer resting on a voucher's lines, the status line names their
// keys while they work (a voucher being keyed) and says nothing of them once
// the entry is cancelled, nor before it starts.
TEST_P(VoucherGridHintTest, TheLinesKeysAreNamedOnlyWhileTheyWork)
{
    const QString hint = QStringLiteral("F4: take the line back     Del: remove the line");
    ScriptedMessages boxes;
    for (const char* menuKey : {"mnuAccCPV", "mnuAccJV"}) {
        SCOPED_TRACE(menuKey);
        AccountVoucherScreen* screen = openVoucher(QString::fromLatin1(menuKey));
        ASSERT_NE(screen, nullptr);
        auto* grid = screen->findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
        ASSERT_NE(grid, nullptr);
        // Where the pointer happens to rest while the clerk keys.
        QTest::mouseMove(grid->viewport(), grid->viewport()->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(statusLine(), QString()) << "browsing";

        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), AccountVoucherScreen::Add);
        EXPECT_EQ(statusLine(), hint) << "keying";

        boxes.answer(true);
        press(Qt::Key_Escape);
        ASSERT_EQ(screen->mode(), AccountVoucherScreen::Browse);
        EXPECT_EQ(statusLine(), QString()) << "cancelled";

        press(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(statusLine(), hint) << "keying again";
        boxes.answer(true);
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
        EXPECT_EQ(statusLine(), QString()) << "left";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

ORVEX_DB_TEST(VoucherGridHintTest);

} // namespace
} // namespace orvex::test
