// A report screen among other screens, as a clerk keeps them: tiled by the
// Window menu's keys or opened beside screens that are not maximised, it
// keeps its layout and scrolls, every control Tab reaches comes into view,
// and its viewer keeps room for the page.
#include "ScreenFit.h"
#include "TradeMenuSession.h"

#include "platform/report/ReportViewerControl.h"
#include "platform/ui/ScreenFrame.h"
#include "reports/ReportScreen.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QTest>

namespace orvex::test {
namespace {

class TiledReportScreenTest : public TradeMenuSession {
protected:
    // Opens the screens of the menu keys in their order; the last is active.
    QList<QWidget*> openAll(const QStringList& menuKeys)
    {
        QList<QWidget*> screens;
        for (const QString& key : menuKeys) {
            QWidget* screen = openByMenu(key);
            EXPECT_NE(screen, nullptr) << key.toStdString();
            screens << screen;
        }
        return screens;
    }

    // The report screen keeps the size its layout needs, in a scroll area of
    // its sub-window.
    QScrollArea* expectScrolls(reports::ReportScreen* screen)
    {
        QMdiSubWindow* sub = ui::subWindowOf(screen);
        EXPECT_NE(sub, nullptr);
        if (!sub)
            return nullptr;
        const QSize least = screen->minimumSizeHint();
        EXPECT_GE(screen->width(), least.width());
        EXPECT_GE(screen->height(), least.height());
        auto* scroller = qobject_cast<QScrollArea*>(sub->widget());
        EXPECT_NE(scroller, nullptr) << "the screen scrolls in its window " << sub->width() << "x" << sub->height();
        return scroller;
    }

    // From the focused control once round the screen's ring by Tab (a date
    // box's sections within one stop): each control that has the focus lies
    // in the scroll area's view, or starts there when longer than the view.
    // The controls reached, by name.
    QStringList expectEachTabStopInView(reports::ReportScreen* screen, QScrollArea* scroller)
    {
        QStringList reached;
        for (int i = 0; i < 60; ++i) {
            QWidget* at = ui::controlOf(QApplication::focusWidget());
            if (!at || !screen->isAncestorOf(at)) {
                ADD_FAILURE() << "Tab left the screen for " << controlName(at).toStdString();
                break;
            }
            if (reached.contains(controlName(at)))
                break;
            reached << controlName(at);
            const QRect view = scroller->viewport()->rect();
            const QRect r(at->mapTo(scroller->viewport(), QPoint(0, 0)), at->size());
            const bool across = r.width() > view.width() ? r.left() == 0 : r.left() >= 0 && r.right() <= view.right();
            const bool down = r.height() > view.height() ? r.top() == 0 : r.top() >= 0 && r.bottom() <= view.bottom();
            EXPECT_TRUE(across && down) << controlName(at).toStdString() << " at " << rectText(r).toStdString()
                                        << " in a view of " << view.width() << "x" << view.height();
            for (int step = 0; step < 5 && ui::controlOf(QApplication::focusWidget()) == at; ++step)
                keyToWindow(Qt::Key_Tab);
            QTest::qWait(5);
        }
        return reached;
    }
};

// Tiled with three other screens (the chart of accounts, the trial balance,
// the customers), side by side or one over another, the ledger keeps its
// panel whole and its viewer room for a page, and scrolls: Tab brings each of
// its controls into view, "Sho&w" and "&Close" included.
TEST_P(TiledReportScreenTest, ATiledReportScreenScrollsEachControlTabReachesIntoView)
{
    ScriptedMessages boxes;
    const QList<QWidget*> screens =
        openAll({QStringLiteral("mnuGeneralCOA"), QStringLiteral("mnuRptAcc_AccLedgerPartyWise"),
                 QStringLiteral("mnuRptAcc_TrialBalance"), QStringLiteral("mnuCustomerInfo")});
    ASSERT_FALSE(screens.contains(nullptr)) << boxes.lastText().toStdString();
    auto* ledger = qobject_cast<reports::ReportScreen*>(screens.at(1));
    ASSERT_NE(ledger, nullptr);
    // Its menu key brings the open ledger to the front.
    ASSERT_EQ(openByMenu(QStringLiteral("mnuRptAcc_AccLedgerPartyWise")), ledger);
    ASSERT_EQ(m_host->activeWindow(), ui::subWindowOf(ledger));
    const int areaWidth = m_host->main().mdiArea()->viewport()->width();
    const int areaHeight = m_host->main().mdiArea()->viewport()->height();

    for (const bool vertical : {true, false}) {
        const QString entry = vertical ? QStringLiteral("Tile Vertical") : QStringLiteral("Tile Horizontal");
        SCOPED_TRACE(entry.toStdString());
        ASSERT_NO_FATAL_FAILURE(runWindowMenuEntry(entry));
        QMdiSubWindow* sub = ui::subWindowOf(ledger);
        ASSERT_NE(sub, nullptr);
        if (vertical)
            ASSERT_LE(sub->width(), areaWidth / 4 + 1) << "tiled";
        else
            ASSERT_LE(sub->height(), areaHeight / 4 + 1) << "tiled";
        QScrollArea* scroller = expectScrolls(ledger);
        ASSERT_NE(scroller, nullptr);
        const QWidget* page = ledger->viewer()->findChild<QWidget*>(QStringLiteral("ReportPreview"));
        ASSERT_NE(page, nullptr);
        EXPECT_GE(page->height(), 150) << "the viewer keeps room for the page";

        ASSERT_EQ(m_host->activeWindow(), sub) << "the ledger stays the active screen";
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && ledger->isAncestorOf(focus)) << controlName(focus).toStdString();
        const QStringList reached = expectEachTabStopInView(ledger, scroller);
        for (const char* name : {"dbc_AccountTitle", "dtp_To", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"})
            EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << ": " << reached.join(u' ').toStdString();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// A report screen among screens that are not maximised, its own window
// restored from maximised by its window menu's keys, lies whole in the work
// area, its style and category lists inside its right edge.
TEST_P(TiledReportScreenTest, AReportScreenNotMaximisedBesideOtherScreensShowsWhole)
{
    ScriptedMessages boxes;
    const QList<QWidget*> screens = openAll({QStringLiteral("mnuRegionInfo"), QStringLiteral("mnuCustomerInfo"),
                                             QStringLiteral("mnuRptSaleSummary")});
    ASSERT_FALSE(screens.contains(nullptr)) << boxes.lastText().toStdString();
    QWidget* summary = screens.last();
    QMdiSubWindow* sub = ui::subWindowOf(summary);
    ASSERT_EQ(m_host->activeWindow(), sub);

    keyToWindow(Qt::Key_Minus, Qt::AltModifier);
    auto* windowMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(windowMenu, nullptr) << "Alt+Minus opened no menu";
    for (int i = 0; i < 10 && !(windowMenu->activeAction() && windowMenu->activeAction()->text() == u"&Restore"); ++i)
        QTest::keyClick(windowMenu, Qt::Key_Down);
    QTest::keyClick(windowMenu, Qt::Key_Return);
    QTest::qWait(20);
    ASSERT_FALSE(sub->isMaximized());

    EXPECT_EQ(notShownWhole(m_host->main().mdiArea(), summary), QStringList());
    EXPECT_EQ(captionsBelowTheirLine(summary), QStringList());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(TiledReportScreenTest);

} // namespace
} // namespace orvex::test
