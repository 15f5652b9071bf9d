/*
 * Drives the search window as it is opened from the voucher screen: filters are set, the list is
 * shown, and a voucher is chosen or the window cancelled. The opener is disabled while the window
 * is up; afterwards it shows the chosen voucher, or keeps its own if the choice is of another kind
 * or there is none. The window is destroyed by a deferred delete, so the tests hold it in a
 * QPointer and call settle() before checking that it has gone.
 */
#include "ScriptedMessages.h"
#include "VoucherScreenFixture.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"

#include <QLabel>

namespace orvex::test {
namespace {

using namespace accounts;

class VoucherSearchWindowTest : public VoucherScreenTest {
protected:
    void SetUp() override
    {
        VoucherScreenTest::SetUp();
        if (IsSkipped())
            return;
        // Two journals, JV-1 of 500 and JV-2 of 20, and a cash payment CP-1. The journal screen
        // opens on JV-2, so choosing JV-1 is a visible move.
        m_first = save(VoucherKind::Journal, {row(410004, 500, Side::Dr), row(130002, 500, Side::Cr)},
                       QStringLiteral("first"));
        m_second = save(VoucherKind::Journal, {row(410005, 20, Side::Dr), row(130002, 20, Side::Cr)});
        m_payment = save(VoucherKind::CashPayment, {row(410004, 300, Side::Dr), row(410005, 200, Side::Dr)});
    }

    // GoogleTest's ASSERT macros work only in functions returning void, so a missing window is
    // reported with EXPECT and null is returned; the callers assert on it. The window is activated
    // because key() goes to the widget with the focus.
    frm_SearchWindowAccounts* openSearch()
    {
        click("cmd_Search");
        frm_SearchWindowAccounts* window = m_screen->searchWindow();
        EXPECT_NE(window, nullptr);
        if (window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }

    // Finds a child at any depth by its exact object name; letter case counts, as in Cmd_Cancel.
    template <typename W>
    static W* in(QWidget* window, const char* name)
    {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // A deferred delete normally waits for the event loop, which does not run between these
    // statements. Sending those events by hand destroys the window now and turns the QPointer
    // null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    SavedDocument m_first;
    SavedDocument m_second;
    SavedDocument m_payment;
};

TEST_P(VoucherSearchWindowTest, FindsAVoucherByKeyboardAndTheOpenerShowsIt)
{
    ScriptedMessages boxes;
    open(VoucherKind::Journal);
    ASSERT_EQ(m_screen->shownId(), m_second.voucherId);
    QPointer<frm_SearchWindowAccounts> window = openSearch();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Search Window - Journal Vouchers"));
    EXPECT_EQ(in<QLabel>(window, "lbl_Caption")->text(), QStringLiteral("Search Window - Journal Vouchers"));
    EXPECT_EQ(in<QLineEdit>(window, "txt_VNo")->text(), QStringLiteral("JV-"));
    // The window starts with the whole current session up to today, not with empty dates.
    EXPECT_EQ(in<ui::DateEdit>(window, "dtp_From")->date(), settings::appSettings().gSessionFrom);
    EXPECT_EQ(in<ui::DateEdit>(window, "dtp_To")->date(), today());
    EXPECT_EQ(in<ui::DataCombo>(window, "dbc_Session")->boundValue().toLongLong(), sessionId());
    EXPECT_EQ(window->statusText(), QStringLiteral("Ready"));
    EXPECT_FALSE(m_screen->isEnabled()) << "the opener waits";

    // Enter in a filter runs Show while it is the default button.
    QLineEdit* number = in<QLineEdit>(window, "txt_refNo");
    number->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(window->statusText(), QStringLiteral("2 Items Found."));
    ui::FlexGrid* results = in<ui::FlexGrid>(window, "Grid");
    // The heading and the two journals; the cash payment is left out by the JV- prefix.
    ASSERT_EQ(results->rows(), 3);
    EXPECT_EQ(focused(), results);
    // Once the list has the focus, Enter has to choose a row, so Show gives up being the default
    // button.
    EXPECT_FALSE(window->showIsDefault());
    QStringList first;
    for (int c = 0; c < results->cols(); ++c)
        first << results->textMatrix(1, c);
    // The columns are voucher id, session title, number, date, amount, company name and remarks.
    // The C locale keeps the month name in English whatever the machine's language.
    EXPECT_EQ(first, (QStringList{QString::number(m_first.voucherId), QString::number(today().year()), "JV-1",
                                  QLocale::c().toString(today(), QStringLiteral("dd-MMM-yyyy")), "500",
                                  settings::appSettings().gCompanyName, "first"}));

    // The first row, chosen with Enter.
    results->setCurrentCell(0, 2);
    key(Qt::Key_Return);
    settle();
    EXPECT_FALSE(window);
    EXPECT_TRUE(m_screen->isEnabled());
    EXPECT_EQ(m_screen->shownId(), m_first.voucherId);
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// With the prefix emptied the window lists every kind; a voucher of another
// kind is not the opener's, which says so and keeps its voucher.
TEST_P(VoucherSearchWindowTest, AVoucherOfAnotherKindLeavesTheOpenerWhereItWas)
{
    ScriptedMessages boxes;
    open(VoucherKind::Journal);
    QPointer<frm_SearchWindowAccounts> window = openSearch();
    ASSERT_TRUE(window);
    in<QLineEdit>(window, "txt_VNo")->clear();
    QTest::mouseClick(in<QPushButton>(window, "cmd_Show"), Qt::LeftButton);
    // Two journals and one cash payment, all in the current session.
    EXPECT_EQ(window->statusText(), QStringLiteral("3 Items Found."));
    ui::FlexGrid* results = in<ui::FlexGrid>(window, "Grid");
    const int row = results->findRow(2, QStringLiteral("CP-1"));
    // Row 0 is the heading, so a real match is above 0. The 1 is then taken off because
    // setCurrentCell does not count the heading.
    ASSERT_GT(row, 0);
    results->setCurrentCell(row - 1, 2);
    // Space chooses the current row just as Enter does.
    QTest::keyClick(results, Qt::Key_Space);
    settle();
    EXPECT_FALSE(window);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Sorry.. Voucher No Not Found..."));
    EXPECT_EQ(m_screen->shownId(), m_second.voucherId);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:2/2"));
}

TEST_P(VoucherSearchWindowTest, FilterChangesEmptyTheListAndClearResetsTheFilters)
{
    ScriptedMessages boxes;
    open(VoucherKind::CashPayment);
    QPointer<frm_SearchWindowAccounts> window = openSearch();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Search Window - Cash Payment Vouchers"));
    QPushButton* show = in<QPushButton>(window, "cmd_Show");
    ui::FlexGrid* results = in<ui::FlexGrid>(window, "Grid");
    QTest::mouseClick(show, Qt::LeftButton);
    ASSERT_EQ(results->rows(), 2);
    // The cash payment lists 300 + 200 = 500.
    EXPECT_EQ(results->textMatrix(1, 4), QStringLiteral("500"));

    QLineEdit* number = in<QLineEdit>(window, "txt_refNo");
    QTest::keyClicks(number, QStringLiteral("1"));
    // One typed character empties the list down to its heading, so rows found with the old filter
    // cannot be chosen under the new one.
    EXPECT_EQ(results->rows(), 1);
    // The grid has had the focus: Enter in a filter now moves on.
    number->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("dtp_From"));
    // Still only the heading: Enter moved the focus and did not run the search.
    EXPECT_EQ(results->rows(), 1);
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_EQ(window->statusText(), QStringLiteral("1 Items Found."));

    QTest::mouseClick(in<QPushButton>(window, "cmd_Clear"), Qt::LeftButton);
    EXPECT_EQ(results->rows(), 1);
    EXPECT_TRUE(number->text().isEmpty());
    // Clear leaves both dates empty instead of restoring the session's range, but puts the prefix
    // of the opener's kind back.
    EXPECT_TRUE(in<ui::DateEdit>(window, "dtp_From")->isNull());
    EXPECT_TRUE(in<ui::DateEdit>(window, "dtp_To")->isNull());
    EXPECT_EQ(in<QLineEdit>(window, "txt_VNo")->text(), QStringLiteral("CP-"));
    EXPECT_EQ(window->statusText(), QStringLiteral("Ready..."));

    // Cancel: nothing chosen, the opener as it was.
    QTest::mouseClick(in<QPushButton>(window, "Cmd_Cancel"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(window);
    EXPECT_TRUE(m_screen->isEnabled());
    EXPECT_EQ(m_screen->shownId(), m_payment.voucherId);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(VoucherSearchWindowTest);

} // namespace
} // namespace orvex::test
