/*
 * Works the two opening balance screens, the grid of detail accounts and the single-account form,
 * with clicks and keys, then checks SessionBalances, the totals, the messages and the printed
 * list. A test sets up its scripted messages, opens a screen with open(), and reaches its controls
 * by name on whatever widget m_screen holds. In the grid, cmd_Edit starts editing, the one editor
 * txt_Grid takes the figures, and cmd_New saves them. SetUp reads the program's session ID into s,
 * which most checks compare against. A derived fixture adds enough accounts to make the grid
 * scroll.
 */
#include "PostingFixture.h"
#include "ScreenDriver.h"
#include "OpenedReports.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"

#include "accounts/frm_AccOpening.h"
#include "accounts/frm_AccountsOpening.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orvex::test {
namespace {

using accounts::frm_AccOpening;
using accounts::frm_AccountsOpening;

class OpeningScreensTest : public PostingTest, protected ScreenDriver {
protected:
    // Looks m_screen up at each call, so the driver follows along when a test replaces one screen
    // with another.
    OpeningScreensTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip in the base SetUp returns only from there; without this check the settings would
        // be loaded from a database that was never prepared.
        if (IsSkipped())
            return;
        settings::loadAppSettings(db());
        captureShownReports();
        s = settings::appSettings().gSessionID;
    }

    void TearDown() override
    {
        // The screen holds on to db(), so it goes first. Reports a test did not collect are then
        // taken and dropped before the base fixture ends.
        m_screen.reset();
        takeShownReports();
        PostingTest::TearDown();
    }

    template <typename Screen>
    Screen* open()
    {
        // The typed pointer is for the caller's convenience; m_screen keeps ownership, so the
        // pointer is good only until m_screen is reset or another screen is opened.
        auto screen = std::make_unique<Screen>(db());
        Screen* raw = screen.get();
        // An earlier screen is destroyed here, after the new one has been built. A test that must
        // not have both alive resets m_screen first.
        m_screen = std::move(screen);
        m_screen->show();
        m_screen->activateWindow();
        // Typed keys and focus need an active window. This is an EXPECT because an ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
        return raw;
    }


    // Opens the cell editor on an account's Debit (col 3) or Credit (col 4) cell.
    QLineEdit* editCell(qint64 account, int col)
    {
        // findRow counts the heading as row 0 while item() does not, hence row - 1 below: grid row
        // 5 is item row 4.
        const int row = grid()->findRow(0, QString::number(account));
        EXPECT_GT(row, 0) << account;
        // The click goes to a point in the viewport, so the cell must be scrolled into view before
        // its rectangle is taken.
        grid()->scrollToItem(grid()->item(row - 1, col));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualItemRect(grid()->item(row - 1, col)).center());
        QLineEdit* editor = box("txt_Grid");
        EXPECT_TRUE(editor->isVisible());
        return editor;
    }

    double column(qint64 account, const char* name)
    {
        // The column name is put into the text because an identifier cannot be bound; the values
        // are bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?")
                               .arg(QLatin1String(name)),
                           {account, s})
            .toDouble();
    }

    qint64 s = 0;
    std::unique_ptr<QWidget> m_screen;
};

TEST_P(OpeningScreensTest, GridEntryIsSavedAndTotalsBalance)
{
    ScriptedMessages boxes;
    auto* screen = open<frm_AccountsOpening>();
    // One row for each detail account, plus the heading. Parent accounts do not appear.
    const int detailAccounts =
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNature = 'Detail'")).toInt();
    EXPECT_EQ(grid()->rows(), detailAccounts + 1);
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_New")->isVisible());
    EXPECT_EQ(screen->statusText(), QStringLiteral("Stock Opening Balance of Current ") +
                                        QString::number(QDate::currentDate().year()));
    // No account has a non-zero balance yet, so the print ends in a message and not in a report.
    click("cmd_Print");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Data Found To Preview Report...."));

    boxes.answer(true);
    click("cmd_Edit");
    EXPECT_EQ(screen->mode(), frm_AccountsOpening::Edit);
    // cmd_New, hidden while browsing, is the Update button during an edit, so the later clicks on
    // it save.
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Update"));
    // The session is fixed while editing, so typed figures cannot end up under another one.
    EXPECT_FALSE(child<ui::DataCombo>("dbc_Session")->isEnabled());

    QLineEdit* editor = editCell(110001, 3);
    // The editor keeps only digits and the point. The letter, minus, comma and space are dropped,
    // leaving 1500.5.
    QTest::keyClicks(editor, QStringLiteral("1a5-0,0 .5"));
    EXPECT_EQ(editor->text(), QStringLiteral("1500.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid()->textMatrix(grid()->findRow(0, QStringLiteral("110001")), 3), QStringLiteral("1500.5"));
    EXPECT_EQ(grid()->currentColumn(), 4) << "Enter moves on to the row's credit";
    // Enter left the editor open on the credit cell. Esc must close that editor alone and not end
    // the edit.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(screen->mode(), frm_AccountsOpening::Edit) << "Esc in the editor is not Cancel";

    // Credits are typed without a sign in their own column; the column decides the side.
    editor = editCell(290001, 4);
    QTest::keyClicks(editor, QStringLiteral("1500.5"));
    QTest::keyClick(editor, Qt::Key_Down);
    // The one debit of 1500.5 now equals the one credit of 1500.5.
    EXPECT_EQ(box("txt_NetDebit")->text(), QStringLiteral("1500.5"));
    EXPECT_EQ(box("txt_NetCredit")->text(), QStringLiteral("1500.5"));

    click("cmd_New");
    EXPECT_EQ(screen->mode(), frm_AccountsOpening::Browse);
    EXPECT_DOUBLE_EQ(column(110001, "OpeningBal"), 1500.5);
    // The grid saves a credit as a negative number in both OpeningBal and CrAmount, and shows it
    // again without the sign in column 4.
    EXPECT_DOUBLE_EQ(column(290001, "OpeningBal"), -1500.5);
    EXPECT_DOUBLE_EQ(column(290001, "CrAmount"), -1500.5);
    EXPECT_EQ(grid()->textMatrix(grid()->findRow(0, QStringLiteral("290001")), 4), QStringLiteral("1500.5"));

    // Both sides on one account: refused, nothing written, still editing.
    boxes.clear();
    boxes.answer(true);
    click("cmd_Edit");
    editor = editCell(410001, 3);
    QTest::keyClicks(editor, QStringLiteral("10"));
    // Enter stores the debit of 10 and moves to the same account's credit, so the 5 typed next
    // gives it both sides.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(box("txt_Grid"), QStringLiteral("5"));
    QTest::keyClick(box("txt_Grid"), Qt::Key_Return);
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Account No 410001 has both a Debit and a Credit Opening Balance. "
                                               "Please Enter Only One of Them..."));
    EXPECT_EQ(screen->mode(), frm_AccountsOpening::Edit);
    // The refusal comes before any write, so the saved balance is still 0.
    EXPECT_DOUBLE_EQ(column(410001, "OpeningBal"), 0);

    // Closing while editing is refused; Cancel asks and drops the edits.
    screen->close();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    boxes.answer(true);
    // During an edit cmd_Close cancels and does not close the screen: after a yes it returns to
    // Browse and the typed 10 is gone.
    click("cmd_Close");
    EXPECT_EQ(screen->mode(), frm_AccountsOpening::Browse);
    EXPECT_EQ(grid()->textMatrix(grid()->findRow(0, QStringLiteral("410001")), 3), QStringLiteral("0"));
}

TEST_P(OpeningScreensTest, ACurrentSessionWithoutRowsIsSeededWhenTheGridOpens)
{
    db().exec(QStringLiteral("DELETE FROM SessionBalances WHERE SessionID = ?"), {s});
    // Another session with a row of its own keeps the table from being empty, so the screen must
    // look for rows of this session in particular.
    const qint64 other = addSession(QStringLiteral("Other"), QDate(2020, 1, 1), QDate(2020, 12, 31));
    setOpening(110001, other, 5);
    ScriptedMessages boxes;
    open<frm_AccountsOpening>();
    // Seeding creates a row for every account, parents included, though the grid lists only the
    // detail ones.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {s}).toInt(),
              db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toInt());
    EXPECT_GT(grid()->rows(), 1);
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
}

TEST_P(OpeningScreensTest, OneAccountsBalanceIsUpdatedAndAMissingRowCreated)
{
    addAccount(110005, 110000);   // no opening row
    ScriptedMessages boxes;
    open<frm_AccOpening>();
    QLineEdit* number = box("txt_AccountNo");
    auto* title = child<ui::DataCombo>("dbc_AccountTitle");

    // Nothing has been chosen yet, so Update only reports that there is nothing to update.
    click("Cmd_Update");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Sorry, No Data Found to update..."));

    number->setFocus();
    // Typing the number is enough to select the matching title; no Enter is needed.
    QTest::keyClicks(number, QStringLiteral("110001"));
    EXPECT_EQ(title->boundValue().toLongLong(), 110001);
    EXPECT_EQ(title->currentText(), QStringLiteral("Cash in Hand"));
    EXPECT_EQ(child<QLabel>("lbl_CurrentBalance")->text(), QStringLiteral("0"));
    QLineEdit* balance = box("txt_Balance");
    balance->setFocus();
    balance->selectAll();
    // Here a minus is allowed, unlike in the grid editor, because one box serves both sides. The
    // letter, comma and dollar sign are dropped, leaving -1500.
    QTest::keyClicks(balance, QStringLiteral("-1a,5$00"));
    EXPECT_EQ(balance->text(), QStringLiteral("-1500"));
    click("Cmd_Update");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Selected Account Opening Balances has been successfully updated...."));
    EXPECT_DOUBLE_EQ(column(110001, "OpeningBal"), -1500);
    EXPECT_DOUBLE_EQ(column(110001, "DrAmount"), 0);
    // This screen stores a credit of 1500 as a positive CrAmount, while the grid stores it
    // negative. Code that reads CrAmount must not take its sign for granted; OpeningBal is
    // negative in both cases.
    EXPECT_DOUBLE_EQ(column(110001, "CrAmount"), 1500);
    // A successful update clears the form, so the next account starts from nothing chosen.
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_FALSE(title->hasChoice());

    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("110005"));
    // An account without a row for the session can still be chosen. The rest depends on that
    // choice, hence the ASSERT.
    ASSERT_TRUE(title->hasChoice());
    balance->setFocus();
    balance->selectAll();
    QTest::keyClicks(balance, QStringLiteral("75"));
    click("Cmd_Update");
    EXPECT_DOUBLE_EQ(column(110005, "OpeningBal"), 75);

    // The print lists the session's non-zero balances; nothing to say then.
    boxes.clear();
    click("Cmd_Print");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

TEST_P(OpeningScreensTest, PrintedOpeningListBalancesBothSides)
{
    // One debit against two credits: 1000.25 + 500.25 = 1500.5, so both sides of the list must
    // agree.
    setOpening(110001, s, 1500.5);
    setOpening(290001, s, -1000.25);
    setOpening(410001, s, -500.25);
    ScriptedMessages boxes;
    open<frm_AccountsOpening>();
    click("cmd_Print");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    auto viewers = takeShownReports();
    ASSERT_EQ(viewers.size(), 1u);
    // Refers into the first viewer, so it must not be used once viewers is cleared below.
    const report::Report& printed = *viewers.front().report;
    EXPECT_EQ(printed.designName(), QStringLiteral("rpt_TrialBalanceReport2"));
    EXPECT_EQ(printed.reportTitle(),
              QStringLiteral("Opening Balances Of ") + child<ui::DataCombo>("dbc_Session")->currentText());
    EXPECT_TRUE(printed.parameter(2).toString().startsWith(QStringLiteral("Dated: ")));
    EXPECT_EQ(printed.rowCount(), 3) << "only the non-zero balances";

    const QStringList lines = printedLines(printed);
    // Opening Dr, Opening Cr, Debit, Credit, Closing Dr, Closing Cr.
    const QList<double> totals = amountsOfLine(lines, QStringLiteral("Total"));
    ASSERT_EQ(totals.size(), 6) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(totals.at(0), 1500.5);
    EXPECT_DOUBLE_EQ(totals.at(1), 1500.5);
    EXPECT_DOUBLE_EQ(totals.at(4), totals.at(5));
    // Only two amounts stand on the line, both without a sign; columns with no amount add nothing
    // to the list.
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("290001")), (QList<double>{1000.25, 1000.25}))
        << "a credit balance prints on the credit side";
    viewers.clear();

    // The single-account screen prints the same list, by title.
    m_screen.reset();
    // The grid screen was released first, so the helpers and the captured report can only concern
    // the new one.
    open<frm_AccOpening>();
    click("Cmd_Print");
    viewers = takeShownReports();
    ASSERT_EQ(viewers.size(), 1u);
    const report::Report& single = *viewers.front().report;
    EXPECT_EQ(single.reportTitle(),
              QStringLiteral("Opening Balances Of ") + settings::appSettings().gSessionTitle.trimmed());
    EXPECT_TRUE(single.parameter(2).toString().startsWith(QStringLiteral("Dated:")));
    // This screen's text has no space after the colon, unlike the grid's; the two checks together
    // pin that difference.
    EXPECT_FALSE(single.parameter(2).toString().startsWith(QStringLiteral("Dated: ")));
    const QStringList singleLines = printedLines(single);
    EXPECT_EQ(amountsOfLine(singleLines, QStringLiteral("Total")), totals);
}

TEST_P(OpeningScreensTest, AnotherSessionIsShownAndPrintedButNotEdited)
{
    // Another workstation has made last year's session the current one while
    // this program still works in its own session: the grid shows that
    // session, which may be printed but not edited here.
    const qint64 past = addSession(QStringLiteral("Last Year"), QDate(2020, 1, 1), QDate(2020, 12, 31));
    // The flag is cleared everywhere before it is set on one row, so exactly one session is
    // current.
    db().exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0"));
    db().exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 1 WHERE SessionID = ?"), {past});
    // Splits the balance as the grid saves it: 250 gives a debit of 250 and a credit of 0, -250
    // gives 0 and -250.
    for (const auto& [account, balance] : {std::pair{110001, 250.0}, std::pair{290001, -250.0}}) {
        db().exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {past, account, balance, std::max(balance, 0.0), std::min(balance, 0.0)});
    }
    ScriptedMessages boxes;
    auto* screen = open<frm_AccountsOpening>();
    ASSERT_EQ(child<ui::DataCombo>("dbc_Session")->boundValue().toLongLong(), past);
    // The heading and the two accounts given rows above; a session that already has rows is shown
    // as it is.
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(box("txt_NetDebit")->text(), QStringLiteral("250"));
    EXPECT_EQ(box("txt_NetCredit")->text(), QStringLiteral("250"));
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    click("cmd_Edit");
    EXPECT_EQ(screen->mode(), frm_AccountsOpening::Browse);

    ASSERT_TRUE(button("cmd_Print")->isEnabled());
    click("cmd_Print");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    auto viewers = takeShownReports();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers.front()->reportTitle(), QStringLiteral("Opening Balances Of Last Year"));
    EXPECT_EQ(viewers.front()->rowCount(), 2);
    EXPECT_FALSE(button("cmd_Edit")->isEnabled()) << "still not editable after the print";
}

// Enough detail accounts with opening rows that the grid scrolls.
class OpeningGridScrollTest : public OpeningScreensTest {
protected:
    void SetUp() override
    {
        OpeningScreensTest::SetUp();
        // The inherited SetUp may have skipped the test, and the accounts below need its database.
        if (IsSkipped())
            return;
        for (qint64 n = 110010; n < 110040; ++n) {
            addAccount(n, 110000);
            setOpening(n, s, 0);
        }
    }
};

TEST_P(OpeningGridScrollTest, F1FindsTheAccountsRowWhileEditingOnly)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open<frm_AccountsOpening>();
    const int rows = grid()->rows();
    ASSERT_GT(rows, 21);
    // Rows count the heading, so with 40 rows the last is 39 and the top one 20, which leaves 20
    // in view.
    EXPECT_EQ(grid()->topRow(), rows - 20) << "the last 20 accounts are in view";

    // Browsing: F1 opens no list.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_F1);
    EXPECT_EQ(lists.shownCount(), 0);

    boxes.answer(true);
    click("cmd_Edit");
    grid()->setFocus();
    const int wanted = grid()->findRow(0, QStringLiteral("110012"));
    ASSERT_GT(wanted, 0);
    // The choice is scripted before F1, because the list is answered as soon as it is shown.
    lists.pick(QStringLiteral("AccountNo"), 110012);
    QTest::keyClick(grid(), Qt::Key_F1);
    ASSERT_EQ(lists.shownCount(), 1);
    EXPECT_FALSE(lists.column(QStringLiteral("AccountNo")).contains(QVariant(qint64(110000))))
        << "the list offers detail accounts only";
    EXPECT_EQ(grid()->row(), wanted);
    EXPECT_EQ(grid()->topRow(), wanted) << "the found row is scrolled to the top";
    const QList<QTableWidgetSelectionRange> selected = grid()->selectedRanges();
    ASSERT_EQ(selected.size(), 1);
    // Qt's selection ranges do not count the heading, so grid row wanted is range row wanted - 1.
    EXPECT_EQ(selected.front().topRow(), wanted - 1);
    EXPECT_EQ(selected.front().bottomRow(), wanted - 1);
    EXPECT_EQ(selected.front().columnCount(), grid()->cols()) << "the whole row is selected";
    EXPECT_FALSE(box("txt_Grid")->isVisible());

    // The found row is in view, ready for its amounts.
    const QRect debitCell = grid()->visualItemRect(grid()->item(wanted - 1, 3));
    // Checked before editCell, which scrolls by itself and would hide a row left out of view.
    EXPECT_TRUE(grid()->viewport()->rect().contains(debitCell)) << "in view without scrolling";
    QLineEdit* editor = editCell(110012, 3);
    QTest::keyClicks(editor, QStringLiteral("40"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid()->textMatrix(wanted, 3), QStringLiteral("40"));

    // A list closed without a choice brings the last accounts back into view.
    lists.close();
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_F1);
    EXPECT_EQ(lists.shownCount(), 2);
    EXPECT_EQ(grid()->topRow(), rows - 20);
}

TEST_P(OpeningGridScrollTest, AfterUpdateTheGridShowsTheSavedBalancesFromTheEnd)
{
    ScriptedMessages boxes;
    auto* screen = open<frm_AccountsOpening>();
    const int rows = grid()->rows();
    boxes.answer(true);
    click("cmd_Edit");
    // An account near the top, scrolled into view for the click.
    QLineEdit* editor = editCell(110010, 3);
    // Saved to three decimals: 10.12345 becomes 10.123, and the reloaded grid shows the saved
    // figure, not the typed one.
    QTest::keyClicks(editor, QStringLiteral("10.12345"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(box("txt_Grid"), QStringLiteral("0"));
    QTest::keyClick(box("txt_Grid"), Qt::Key_Return);
    editor = box("txt_Grid");
    QTest::keyClicks(editor, QStringLiteral("7"));
    QTest::keyClick(editor, Qt::Key_Escape);   // not written
    click("cmd_New");
    // The single box comes from starting the edit; a successful Update adds no message.
    ASSERT_TRUE(boxes.boxes().size() == 1) << boxes.lastText().toStdString();
    EXPECT_EQ(screen->mode(), frm_AccountsOpening::Browse);
    EXPECT_DOUBLE_EQ(column(110010, "OpeningBal"), 10.123);
    EXPECT_EQ(grid()->rows(), rows);
    EXPECT_EQ(grid()->textMatrix(grid()->findRow(0, QStringLiteral("110010")), 3), QStringLiteral("10.123"));
    EXPECT_EQ(grid()->topRow(), rows - 20) << "reloaded and scrolled to the last accounts";
    EXPECT_FALSE(box("txt_Grid")->isVisible());
    EXPECT_EQ(box("txt_NetDebit")->text(), QStringLiteral("10.123"));
    EXPECT_FALSE(button("cmd_New")->isVisible());
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
}

ORVEX_DB_TEST(OpeningScreensTest);
// A derived fixture does not inherit the TEST_P cases of its base, so each suite is registered on
// its own.
ORVEX_DB_TEST(OpeningGridScrollTest);

} // namespace
} // namespace orvex::test
