#include "ButtonClickWait.h"
#include "MenuHost.h"
#include "ScreenFit.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"
#include "VoucherFixture.h"

#include "accounts/AccountVoucherScreen.h"
#include "accounts/AccountsScreens.h"
#include "settings/CurrentLogin.h"

#include <QMdiArea>

namespace orvex::test {
namespace {

using accounts::AccountVoucherScreen;

// The three account vouchers in the main window of a 1024x768 display, opened
// by their keys: each shows whole in the work area, browsing and entering.
class VoucherScreenFitTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        if (IsSkipped())
            return;
        signInAsAdministrator(db());
        m_menu = std::make_unique<MenuHost>(db(), &accounts::registerAccountsScreens);
    }
    void TearDown() override
    {
        m_menu.reset();
        settings::clearCurrentLogin();
        VoucherTest::TearDown();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        keyToWindow(key, modifiers);
        waitForButtonClick();
    }

    std::unique_ptr<MenuHost> m_menu;
};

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
        auto* screen = qobject_cast<AccountVoucherScreen*>(m_menu->open(QString::fromLatin1(c.menuKey)));
        ASSERT_NE(screen, nullptr);
        QTest::qWait(20);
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

ORVEX_DB_TEST(VoucherScreenFitTest);

} // namespace
} // namespace orvex::test
