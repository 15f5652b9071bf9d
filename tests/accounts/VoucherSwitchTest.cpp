#include "ButtonClickWait.h"
#include "ScriptedMessages.h"
#include "VisibleFocus.h"
#include "VoucherMenuFixture.h"

#include "accounts/AccountVoucherScreen.h"
#include "platform/ui/ScreenFrame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>

namespace orvex::test {
namespace {

using accounts::AccountVoucherScreen;

// A clerk keying a voucher goes to another screen and comes back: the
// voucher waits where it was left, and a stray Enter saves nothing.
class VoucherSwitchTest : public VoucherMenuTest {
protected:
    static void type(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        typeOnWindow(focus->window()->windowHandle(), text);
    }

    // One line keyed into the entry line and added by Enter; on the journal
    // voucher Down in the side list makes it a credit.
    static void keyLine(const QString& account, const QString& amount, bool credit)
    {
        ASSERT_EQ(focused(), QStringLiteral("txt_AccountNo"));
        type(account);
        keyToWindow(Qt::Key_Return);
        ASSERT_EQ(focused(), QStringLiteral("txt_Amount"));
        type(amount);
        keyToWindow(Qt::Key_Return);
        if (focused() == QLatin1String("Cbo_DrorCr")) {
            if (credit)
                keyToWindow(Qt::Key_Down);
            keyToWindow(Qt::Key_Return);
        }
        ASSERT_EQ(focused(), QStringLiteral("txt_RemarksDetail"));
        keyToWindow(Qt::Key_Return);
        ASSERT_EQ(focused(), QStringLiteral("txt_AccountNo"));
    }

    qint64 savedVouchers() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toLongLong(); }

};

// Each voucher with whole lines keyed and the next account number typed;
// another voucher opened from the menu, then the first one's menu entry
// again: the focus is back in the account number box, and Enter moves on
// from there rather than pressing Save.
TEST_P(VoucherSwitchTest, ComingBackToAVoucherBeingKeyedLeavesTheFocusWhereItWas)
{
    const struct {
        const char* menuKey;
        const char* otherMenuKey;
        bool balancedPair;   // a journal voucher saves only with a credit to match
    } cases[] = {{"mnuAccCPV", "mnuAccCRV", false}, {"mnuAccCRV", "mnuAccJV", false}, {"mnuAccJV", "mnuAccCPV", true}};
    ScriptedMessages boxes;
    QMdiArea* area = m_menu->main().mdiArea();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuKey);
        auto* screen = openVoucher(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr);
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), AccountVoucherScreen::Add);
        keyLine(QStringLiteral("410004"), QStringLiteral("250"), false);
        if (c.balancedPair)
            keyLine(QStringLiteral("130002"), QStringLiteral("250"), true);
        type(QStringLiteral("410005"));
        ASSERT_EQ(focused(), QStringLiteral("txt_AccountNo"));

        auto* other = openVoucher(QString::fromLatin1(c.otherMenuKey));
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(ui::screenOf(area->activeSubWindow()), other);
        ASSERT_EQ(openVoucher(QString::fromLatin1(c.menuKey)), screen);
        ASSERT_EQ(ui::screenOf(area->activeSubWindow()), screen);
        EXPECT_EQ(focused(), QStringLiteral("txt_AccountNo")) << "the focus is where the clerk left it";
        EXPECT_EQ(screen->findChild<QLineEdit*>(QStringLiteral("txt_AccountNo"))->text(), QStringLiteral("410005"));

        keyToWindow(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(savedVouchers(), 0) << "nothing saved";
        EXPECT_EQ(screen->mode(), AccountVoucherScreen::Add);
        EXPECT_EQ(focused(), QStringLiteral("txt_Amount")) << "Enter moved on from the account number";
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

        // Leave both by Esc: the voucher being keyed asks to cancel first.
        boxes.answer(true);
        press(Qt::Key_Escape);
        ASSERT_EQ(boxes.boxes().size(), 1);
        ASSERT_EQ(screen->mode(), AccountVoucherScreen::Browse);
        boxes.clear();
        press(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(area->subWindowList().size(), 1) << "Esc closes the voucher";
        ASSERT_EQ(ui::screenOf(area->activeSubWindow()), other);
        press(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(area->subWindowList().isEmpty()) << "Esc closes the other voucher";
    }
    EXPECT_EQ(savedVouchers(), 0);
}

ORVEX_DB_TEST(VoucherSwitchTest);

} // namespace
} // namespace orvex::test
