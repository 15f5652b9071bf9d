// A trade document in a main window too small for it opens in a scroll area,
// which brings the whole control that takes the focus into view: reached by
// an access key, by Tab, or the first control of the screen as it opens.
#include "ScreenFit.h"
#include "ShopMasterData.h"
#include "TradeMenuSession.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <functional>

namespace orvex::test {
namespace {

class ScrolledScreenFocusTest : public TradeMenuSession {
protected:
    void SetUp() override
    {
        TradeMenuSession::SetUp();
        // A second supplier, so that a typed letter offers a list to choose from.
        addDetailAccount(db(), 230003, QStringLiteral("Khan Brothers"), 230000);
        m_host->main().resize(640, 480);
        QApplication::processEvents();
    }

    // Opens the screen the menu entry opens under the setting, in its scroll area.
    QWidget* openScrolled(const QString& menuKey, const std::function<void(settings::AppSettings&)>& set)
    {
        QWidget* screen = openByMenu(menuKey, set);
        if (!screen)
            return nullptr;
        m_scroll = qobject_cast<QScrollArea*>(ui::subWindowOf(screen)->widget());
        EXPECT_NE(m_scroll, nullptr) << "a 640x480 main window shows the screen in a scroll area";
        return m_scroll ? screen : nullptr;
    }

    // Where `rect` (in the viewport's coordinates) is not in sight; empty when
    // it is whole in the viewport. A control longer than the view shows from
    // its start.
    std::string hidden(const QRect& r) const
    {
        const QRect view = m_scroll->viewport()->rect();
        const bool across = r.width() > view.width() ? r.left() == view.left()
                                                       : r.left() >= view.left() && r.right() <= view.right();
        const bool down = r.height() > view.height() ? r.top() == view.top()
                                                       : r.top() >= view.top() && r.bottom() <= view.bottom();
        if (across && down)
            return {};
        return QStringLiteral("%1,%2 %3x%4 in %5x%6")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(view.width())
            .arg(view.height())
            .toStdString();
    }
    std::string hidden(const QWidget* w) const { return hidden(rectIn(w, m_scroll->viewport())); }

    // Cancels the entry by its button's access key and leaves the screen by Esc.
    void leave(ScriptedMessages& boxes, const QPointer<QWidget>& screen)
    {
        if (QApplication::activePopupWidget())
            QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
        TradeMenuSession::leave(boxes);
        EXPECT_TRUE(!screen || !screen->isVisible()) << "left by Esc";
    }

    QPointer<QScrollArea> m_scroll;
};

// The control a screen opens on is in sight from the first show.
TEST_P(ScrolledScreenFocusTest, TheControlAScreenOpensOnIsInSight)
{
    ScriptedMessages boxes;
    QPointer<QWidget> screen =
        openScrolled(QStringLiteral("mnuSaleInvoice"), [](settings::AppSettings& s) { s.gDefaultSaleVoucher = 2; });
    ASSERT_TRUE(screen) << boxes.lastText().toStdString();
    ASSERT_EQ(screen->objectName(), QStringLiteral("frm_SalesInvoice3"));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && screen->isAncestorOf(focus)) << focused().toStdString();
    EXPECT_EQ(hidden(focus), "") << focused().toStdString();
    leave(boxes, screen);
}

// Alt+I takes the focus to the invoice discount at the right edge; typed in,
// the whole box is in sight.
TEST_P(ScrolledScreenFocusTest, TheInvoiceDiscountReachedByItsAccessKeyIsWhollyInSight)
{
    ScriptedMessages boxes;
    QPointer<QWidget> screen =
        openScrolled(QStringLiteral("mnuSaleInvoice"), [](settings::AppSettings& s) { s.gDefaultSaleVoucher = 2; });
    ASSERT_TRUE(screen) << boxes.lastText().toStdString();
    keyToWindow(Qt::Key_N, Qt::AltModifier);
    waitForButtonClick();
    keyToWindow(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(focused(), QStringLiteral("txt_InvDiscAmount"));
    keyToWindow(Qt::Key_5);
    keyToWindow(Qt::Key_0);
    QApplication::processEvents();
    EXPECT_EQ(hidden(QApplication::focusWidget()), "");
    leave(boxes, screen);
}

// The supplier chooser of the pack purchase return, reached by Tab, is in
// sight whole, and so is the completion list a typed letter opens under it.
TEST_P(ScrolledScreenFocusTest, TheSupplierChooserAndItsCompletionListAreWhollyInSight)
{
    ScriptedMessages boxes;
    QPointer<QWidget> screen = openScrolled(QStringLiteral("mnuPurchaseReturn"),
                                            [](settings::AppSettings& s) { s.gDefaultPurchaseVoucher = 1; });
    ASSERT_TRUE(screen) << boxes.lastText().toStdString();
    ASSERT_EQ(screen->objectName(), QStringLiteral("frm_PurchaseReturn2"));
    keyToWindow(Qt::Key_N, Qt::AltModifier);
    waitForButtonClick();
    for (int i = 0; i < 40 && focused() != u"dbc_Account"; ++i)
        keyToWindow(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("dbc_Account"));
    auto* chooser = screen->findChild<QComboBox*>(QStringLiteral("dbc_Account"));
    EXPECT_EQ(hidden(chooser), "");

    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_K);
    QApplication::processEvents();
    QWidget* list = chooser->completer() ? chooser->completer()->popup() : nullptr;
    ASSERT_TRUE(list && list->isVisible()) << "the completion list offers the suppliers";
    EXPECT_EQ(hidden(chooser), "");
    const QRect listRect(m_scroll->viewport()->mapFromGlobal(list->mapToGlobal(QPoint(0, 0))), list->size());
    const QRect view = m_scroll->viewport()->rect();
    EXPECT_TRUE(listRect.left() >= view.left() && listRect.right() <= view.right())
        << "list across " << listRect.left() << ".." << listRect.right() << " of " << view.width();
    leave(boxes, screen);
}

// Tab through the whole entry of a sale invoice: every stop is in sight whole.
TEST_P(ScrolledScreenFocusTest, EveryTabStopOfANewInvoiceIsWhollyInSight)
{
    ScriptedMessages boxes;
    QPointer<QWidget> screen =
        openScrolled(QStringLiteral("mnuSaleInvoice"), [](settings::AppSettings& s) { s.gDefaultSaleVoucher = 0; });
    ASSERT_TRUE(screen) << boxes.lastText().toStdString();
    keyToWindow(Qt::Key_N, Qt::AltModifier);
    waitForButtonClick();
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    QStringList seen;
    for (int i = 0; i < 60; ++i) {
        QApplication::processEvents();
        QWidget* here = QApplication::focusWidget();
        QWidget* control = ui::controlOf(here);
        // A chooser's list may overlap its box: the box counts.
        EXPECT_EQ(hidden(control), "") << controlName(control).toStdString();
        seen << controlName(control);
        keyToWindow(Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    EXPECT_TRUE(seen.contains(QStringLiteral("cmd_Close"))) << seen.join(u' ').toStdString();
    leave(boxes, screen);
}

ORVEX_DB_TEST(ScrolledScreenFocusTest);

} // namespace
} // namespace orvex::test
