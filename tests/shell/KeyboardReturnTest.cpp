// Several screens open at once, as a clerk keeps them: whatever closes gives
// the keyboard back to the screen that was active before it, the focus where
// it was, and the typing goes on there as it was left.
#include "TradeMenuSession.h"

#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/ScreenFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <functional>

namespace orvex::test {
namespace {

class KeyboardReturnTest : public TradeMenuSession {
protected:
    QWidget* open(const char* menuKey)
    {
        QWidget* screen = openByMenu(QString::fromLatin1(menuKey));
        EXPECT_NE(screen, nullptr) << menuKey;
        return screen;
    }

    QWidget* activeScreen() const { return ui::screenOf(m_host->activeWindow()); }

    // A key that presses a button or closes a screen, sent as the keyboard
    // sends it, then the closed windows gone.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        keyToWindow(key, modifiers);
        waitForButtonClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // New on the screen, then the text typed into the box, reached by Tab.
    void typeNew(const char* box, const QString& text)
    {
        press(Qt::Key_N, Qt::AltModifier);
        for (int i = 0; i < 12 && focused() != QLatin1String(box); ++i)
            keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(focused(), QLatin1String(box));
        typeKeys(text);
    }

    static QString text(QWidget* screen, const char* box)
    {
        auto* line = screen->findChild<QLineEdit*>(QString::fromLatin1(box));
        return line ? line->text() : QStringLiteral("(no %1)").arg(QLatin1String(box));
    }

    // The next modal window that opens (a real message box or lookup list,
    // not a scripted one) is answered by the key once it has the keyboard.
    static void answerNextDialog(Qt::Key key)
    {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, key] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || QApplication::activeWindow() != dialog)
                return;
            poll->deleteLater();
            QTest::keyClick(dialog->windowHandle(), key);
        });
        poll->start(5);
    }

    // Another program's window takes the keyboard, then the main window
    // gets it back.
    void toAnotherProgramAndBack()
    {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        m_host->main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host->main()));
    }

    // Leaves every open screen: an entry is cancelled first.
    void closeAll(ScriptedMessages& boxes)
    {
        for (int left = 12; left > 0 && !m_host->main().mdiArea()->subWindowList().isEmpty(); --left) {
            boxes.answer(true);
            press(Qt::Key_Escape);
        }
        EXPECT_TRUE(m_host->main().mdiArea()->subWindowList().isEmpty());
    }
};

// A voucher, then a region typed in; another screen opened over the region
// and closed by Esc or Ctrl+F4, or left by Ctrl+Tab and come back to: the
// region is active, its title keeps the focus, and typing goes on in it.
TEST_P(KeyboardReturnTest, WhateverClosesGivesTheKeyboardBackToTheScreenActiveBeforeIt)
{
    const struct {
        const char* what;
        const char* menuKey;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"a report screen closed by Esc", "mnuRptAcc_TrialBalance", Qt::Key_Escape, Qt::NoModifier},
        {"a report screen closed by Ctrl+F4", "mnuRptAcc_AccLedgerPartyWise", Qt::Key_F4, Qt::ControlModifier},
        {"a record screen closed by Esc", "mnuCustomerInfo", Qt::Key_Escape, Qt::NoModifier},
        {"a record screen closed by Ctrl+F4", "mnuRegionPrint", Qt::Key_F4, Qt::ControlModifier},
    };
    ScriptedMessages boxes;
    const qint64 regions = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Region")).toLongLong();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* voucher = open("mnuAccCPV");
        ASSERT_NE(voucher, nullptr);
        typeNew("txt_AccountNo", QStringLiteral("23"));
        QWidget* region = open("mnuRegionInfo");
        ASSERT_NE(region, nullptr);
        typeNew("txt_Title", QStringLiteral("Karachi"));

        QWidget* other = open(c.menuKey);
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(activeScreen(), other);
        press(c.key, c.modifiers);
        ASSERT_EQ(m_host->main().mdiArea()->subWindowList().size(), 2) << "it closed";
        EXPECT_EQ(activeScreen(), region) << controlName(activeScreen()).toStdString();
        EXPECT_EQ(focused(), QStringLiteral("txt_Title"));
        typeKeys(QStringLiteral(" East"));
        EXPECT_EQ(text(region, "txt_Title"), QStringLiteral("Karachi East"));
        EXPECT_EQ(text(voucher, "txt_AccountNo"), QStringLiteral("23"));
        closeAll(boxes);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Region")).toLongLong(), regions) << "nothing saved";
}

// The print preview of a screen, closed by Esc, gives the keyboard back to
// that screen, not to the one opened before it.
TEST_P(KeyboardReturnTest, APreviewClosedByEscGivesTheKeyboardBackToThePrintingScreen)
{
    ScriptedMessages boxes;
    QWidget* voucher = open("mnuAccCPV");
    ASSERT_NE(voucher, nullptr);
    typeNew("txt_AccountNo", QStringLiteral("23"));
    QWidget* chart = open("mnuGeneralCOA");
    ASSERT_NE(chart, nullptr);
    const QString before = focused();
    ASSERT_FALSE(before.isEmpty());

    press(Qt::Key_P, Qt::AltModifier);
    QWidget* preview = activeScreen();
    ASSERT_NE(preview, chart) << boxes.lastText().toStdString();
    ASSERT_EQ(preview->objectName(), QStringLiteral("frm_ReportViewer"));
    press(Qt::Key_Escape);
    ASSERT_EQ(m_host->main().mdiArea()->subWindowList().size(), 2) << "the preview closed";
    EXPECT_EQ(activeScreen(), chart) << controlName(activeScreen()).toStdString();
    EXPECT_EQ(focused(), before);
    EXPECT_TRUE(chart->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(text(voucher, "txt_AccountNo"), QStringLiteral("23"));
    closeAll(boxes);
}

// A report screen open behind a voucher being keyed: a message box over the
// voucher, or its account list closed by Esc, leaves the keyboard with the
// voucher; what is typed next goes into the voucher, not into the report's
// account box.
TEST_P(KeyboardReturnTest, ABoxOrAListOverADocumentLeavesTheKeyboardWithIt)
{
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Qt::Key answer;
        bool focusStays;   // the list's end moves on to the account title
    } cases[] = {
        {"a message box, answered by Enter", Qt::Key_S, Qt::AltModifier, Qt::Key_Return, true},
        {"the account list, closed by Esc", Qt::Key_F1, Qt::NoModifier, Qt::Key_Escape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* ledger = open("mnuRptAcc_AccLedgerPartyWise");
        ASSERT_NE(ledger, nullptr);
        QWidget* voucher = open("mnuAccCPV");
        ASSERT_NE(voucher, nullptr);
        typeNew("txt_AccountNo", QString());

        // The boxes the clerk sees, not scripted ones.
        answerNextDialog(c.answer);
        keyToWindow(c.key, c.modifiers);
        waitForButtonClick();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(activeScreen(), voucher) << controlName(activeScreen()).toStdString();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && voucher->isAncestorOf(focus)) << controlName(focus).toStdString();
        typeKeys(QStringLiteral("777"));
        if (c.focusStays) {
            EXPECT_EQ(focus->objectName(), QStringLiteral("txt_AccountNo"));
            EXPECT_EQ(text(voucher, "txt_AccountNo"), QStringLiteral("777"));
        }
        EXPECT_EQ(text(ledger, "txt_AccountNo"), QString());

        ScriptedMessages boxes;
        closeAll(boxes);
    }
}

// With the screens maximised (as they are once a report screen opened), a
// record being typed is left for a report screen and come back to by Esc,
// Ctrl+F4, Ctrl+Tab and the screen's own menu key: each time the typing goes
// on in the box the clerk left.
TEST_P(KeyboardReturnTest, TypingGoesOnInTheBoxLeftAfterEveryReturnWithTheScreensMaximised)
{
    const struct {
        const char* menuKey;
        const char* box;
        const char* typed;
    } screens[] = {{"mnuCustomerInfo", "txt_CellNo", "0300"}, {"mnuAccCPV", "txt_AccountNo", "23"}};
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } returns[] = {{"Esc", Qt::Key_Escape, Qt::NoModifier},
                   {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier},
                   {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
                   {"Esc again", Qt::Key_Escape, Qt::NoModifier}};
    ScriptedMessages boxes;
    for (const auto& s : screens) {
        SCOPED_TRACE(s.menuKey);
        QWidget* screen = open(s.menuKey);
        ASSERT_NE(screen, nullptr);
        typeNew(s.box, QString::fromLatin1(s.typed));
        QString typed = QString::fromLatin1(s.typed);
        int digit = 5;
        for (const auto& r : returns) {
            SCOPED_TRACE(r.how);
            ASSERT_NE(open("mnuRptAcc_TrialBalance"), nullptr);
            ASSERT_NE(activeScreen(), screen);
            EXPECT_TRUE(m_host->activeWindow()->isMaximized()) << "the report screen is maximised";
            press(r.key, r.modifiers);
            EXPECT_EQ(activeScreen(), screen);
            EXPECT_TRUE(ui::subWindowOf(screen)->isMaximized()) << "and so is every screen activated after it";
            EXPECT_EQ(focused(), QLatin1String(s.box));
            typed += QString::number(digit);
            typeKeys(QString::number(digit++));
            EXPECT_EQ(text(screen, s.box), typed);
        }
        // Back by the screen's own menu key from the report screen.
        ASSERT_NE(open("mnuRptAcc_TrialBalance"), nullptr);
        ASSERT_EQ(open(s.menuKey), screen);
        EXPECT_EQ(focused(), QLatin1String(s.box));
        typeKeys(QStringLiteral("9"));
        EXPECT_EQ(text(screen, s.box), typed + QLatin1Char('9'));
        closeAll(boxes);
    }
}

// A return is no arrival: a title half typed, left for another screen, for
// another program's window or for the menu, and come back to, keeps its text
// and caret, and the next key goes on after it.
TEST_P(KeyboardReturnTest, AReturnKeepsTheTextAndTheCaretAsTheyWere)
{
    const struct {
        const char* how;
        std::function<void()> awayAndBack;
    } ways[] = {
        {"Ctrl+Tab, Ctrl+Tab",
         [] {
             keyToWindow(Qt::Key_Tab, Qt::ControlModifier);
             keyToWindow(Qt::Key_Tab, Qt::ControlModifier);
         }},
        {"another program's window and back",
         [this] { toAnotherProgramAndBack(); }},
        {"the menu opened and closed",
         [] {
             keyToWindow(Qt::Key_G, Qt::AltModifier);
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
             if (QApplication::activePopupWidget())
                 QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
             keyToWindow(Qt::Key_Escape);
         }},
    };
    ScriptedMessages boxes;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        QWidget* voucher = open("mnuAccCPV");
        ASSERT_NE(voucher, nullptr);
        QWidget* region = open("mnuRegionInfo");
        ASSERT_NE(region, nullptr);
        typeNew("txt_Title", QStringLiteral("Karachi"));

        w.awayAndBack();
        QApplication::processEvents();
        EXPECT_EQ(activeScreen(), region);
        EXPECT_EQ(focused(), QStringLiteral("txt_Title"));
        auto* title = region->findChild<QLineEdit*>(QStringLiteral("txt_Title"));
        EXPECT_FALSE(title->hasSelectedText()) << title->selectedText().toStdString();
        typeKeys(QStringLiteral(" East"));
        EXPECT_EQ(title->text(), QStringLiteral("Karachi East"));
        closeAll(boxes);
    }
}

// A chooser half typed with a text that names none of its rows keeps it
// while the clerk is away (another screen, another program, the window menu)
// and comes back; left by Tab for another control of its screen, it is
// emptied, as it never holds a choice it does not show.
TEST_P(KeyboardReturnTest, AChooserHalfTypedKeepsItsTextOverAReturnAndLosesItWhenLeftByTab)
{
    const struct {
        const char* menuKey;
        const char* chooser;
        bool startsNew;
    } cases[] = {
        {"mnuRegionPrint", "dbc_AccountTitle", false},   // a party list under an account number
        {"mnuCustomerInfo", "dbc_Area", true},
        {"mnuSaleInvoice", "dbc_BookedBy", true},
        {"mnuSaleInvoice", "dbc_Item", true},
    };
    ScriptedMessages boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuKey);
        ASSERT_NE(open("mnuGeneralCOA"), nullptr);
        QWidget* screen = open(c.menuKey);
        ASSERT_NE(screen, nullptr);
        if (c.startsNew)
            press(Qt::Key_N, Qt::AltModifier);
        for (int i = 0; i < 30 && focused() != QLatin1String(c.chooser); ++i)
            keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(focused(), QLatin1String(c.chooser));
        auto* chooser = screen->findChild<QComboBox*>(QString::fromLatin1(c.chooser));
        ASSERT_NE(chooser, nullptr);
        // In place of a choice it holds, or after it: a text that names no row.
        typeKeys(QStringLiteral("Zq"));
        const QString typed = chooser->currentText();
        ASSERT_TRUE(typed.endsWith(QStringLiteral("Zq"))) << typed.toStdString();

        keyToWindow(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_NE(activeScreen(), screen);
        keyToWindow(Qt::Key_Tab, Qt::ControlModifier);
        toAnotherProgramAndBack();
        keyToWindow(Qt::Key_Minus, Qt::AltModifier);
        if (QWidget* menu = QApplication::activePopupWidget())
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(activeScreen(), screen);
        EXPECT_EQ(focused(), QLatin1String(c.chooser));
        EXPECT_EQ(chooser->currentText(), typed);
        typeKeys(QStringLiteral("x"));
        EXPECT_EQ(chooser->currentText(), typed + QLatin1Char('x')) << "the typing goes on";

        keyToWindow(Qt::Key_Tab);
        EXPECT_NE(focused(), QLatin1String(c.chooser));
        EXPECT_EQ(chooser->currentText(), QString()) << "left for another control";
        if (c.startsNew)
            leave(boxes);
        closeAll(boxes);
    }
}

// Edit, answered Yes in the box the clerk sees, brings the focus to the
// record's first box anew: its whole text is selected, so what is typed next
// replaces it, though the box has the focus only once the window is active
// again after the box.
TEST_P(KeyboardReturnTest, EditAnsweredInItsBoxSelectsTheTextOfTheBoxItBringsTheFocusTo)
{
    const struct {
        const char* menuKey;
        const char* box;
        const char* shown;
    } screens[] = {{"mnuRegionInfo", "txt_Title", "North"}, {"mnuItemsInfo", "txt_Title", "Soap"}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.menuKey);
        ASSERT_NE(open("mnuAccCPV"), nullptr);
        QWidget* screen = open(s.menuKey);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(text(screen, s.box), QLatin1String(s.shown));

        // The edit question the clerk sees, not a scripted one.
        answerNextDialog(Qt::Key_Return);
        keyToWindow(Qt::Key_E, Qt::AltModifier);
        waitForButtonClick();
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_host->main().isActiveWindow(); }));
        QApplication::processEvents();
        EXPECT_EQ(activeScreen(), screen);
        ASSERT_EQ(focused(), QLatin1String(s.box));
        auto* line = box(screen, s.box);
        EXPECT_EQ(line->selectedText(), QLatin1String(s.shown));
        typeKeys(QStringLiteral("East"));
        EXPECT_EQ(line->text(), QStringLiteral("East"));
        ScriptedMessages boxes;
        closeAll(boxes);
    }
}

// Window > Tile Horizontal by keys while a tall screen has "Half" typed in its
// title, among two other tall screens: each moves into a scroll area, and the
// title keeps the focus, its text and its caret; Tab goes on from the title.
TEST_P(KeyboardReturnTest, ATiledScreenBeingTypedKeepsItsFocusTextAndCaret)
{
    ScriptedMessages boxes;
    ASSERT_NE(open("mnuSupplierInfo"), nullptr);
    QWidget* customer = open("mnuCustomerInfo");
    ASSERT_NE(customer, nullptr);
    typeNew("txt_AccountTitle", QStringLiteral("Half"));
    ASSERT_NE(open("mnuGeneralCOA"), nullptr);
    ASSERT_EQ(open("mnuCustomerInfo"), customer);
    ASSERT_EQ(focused(), QStringLiteral("txt_AccountTitle"));
    auto* title = customer->findChild<QPlainTextEdit*>(QStringLiteral("txt_AccountTitle"));
    ASSERT_NE(title, nullptr);
    QWidget* after = title->nextInFocusChain();
    while (after && !ui::canTakeFocus(after))
        after = after->nextInFocusChain();
    ASSERT_NE(after, nullptr);

    ASSERT_NO_FATAL_FAILURE(runWindowMenuEntry(QStringLiteral("Tile Horizontal")));

    ASSERT_NE(qobject_cast<QScrollArea*>(ui::subWindowOf(customer)->widget()), nullptr)
        << "the squeezed screen scrolls in its window";
    EXPECT_EQ(activeScreen(), customer);
    EXPECT_EQ(QApplication::focusWidget(), title) << controlName(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(title->textCursor().position(), 4);
    typeKeys(QStringLiteral("ed"));
    EXPECT_EQ(title->toPlainText(), QStringLiteral("Halfed"));
    keyToWindow(Qt::Key_Tab);
    EXPECT_EQ(ui::controlOf(QApplication::focusWidget()), ui::controlOf(after))
        << controlName(QApplication::focusWidget()).toStdString();
    closeAll(boxes);
}

ORVEX_DB_TEST(KeyboardReturnTest);

} // namespace
} // namespace orvex::test
