/*
 * Drives the sessions entry screen as a user would, with clicks, typed text and keys, and compares
 * what the widgets show, which message boxes appear and what the SessionInfo table holds. open()
 * builds the screen over the test database, so a test writes the rows it wants shown before
 * calling it, and sets up its ScriptedMessages first as well. The helpers then look up widgets in
 * the current m_screen by object name. Two further tests call the text rules and the screen
 * registry directly, without this window.
 */
#include "ButtonClickWait.h"
#include "DbTest.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/db/ProcessConnection.h"
#include "settings/SessionRules.h"
#include "settings/SettingsScreens.h"
#include "settings/frm_SessionInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orvex::test {
namespace {

using settings::frm_SessionInfo;

// ScreenDriver is a protected base, so its click, type, grid and child helpers serve the test
// bodies without becoming part of the fixture's public face.
class SessionInfoScreenTest : public DbTest, protected ScreenDriver {
protected:
    // The driver gets a function and not a pointer because m_screen is still null at this point
    // and one test replaces the screen several times. The function reads m_screen anew at each
    // call.
    SessionInfoScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    // Waits until the window is active, since the focus checks read QApplication::focusWidget(),
    // which is null while the program has no active window. The ASSERT leaves only open() itself:
    // on failure the calling test is marked failed but goes on.
    void open()
    {
        m_screen = std::make_unique<frm_SessionInfo>(db());
        m_screen->show();
        m_screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }


    QLineEdit* code() const { return child<QLineEdit>("txt_Code"); }
    QLineEdit* title() const { return child<QLineEdit>("txt_Title"); }
    QLineEdit* remarks() const { return child<QLineEdit>("txt_Remarks"); }
    // Found by object name, so this spelling has to stay the same as the one the screen gives the
    // box.
    QCheckBox* discontinue() const { return child<QCheckBox>("chk_Discontinoue"); }
    QString status() const { return m_screen->statusText(); }


    // Finds the row by its title in column 1, scrolls it into view and clicks the middle of its
    // cell. A title that is not in the grid ends the helper at the ASSERT, before an item is
    // looked up.
    void clickGridRow(const QString& sessionTitle)
    {
        const int row = grid()->findRow(1, sessionTitle);
        ASSERT_GT(row, 0) << sessionTitle.toStdString();
        // findRow() counts the header as row 0, while item() starts at the first session, hence
        // the minus one: a title found at row 2 is item 1. The scroll comes first because
        // visualItemRect() gives viewport coordinates, and a point outside the viewport would miss
        // the row.
        grid()->scrollToItem(grid()->item(row - 1, 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualItemRect(grid()->item(row - 1, 1)).center());
    }

    // Counted in the table and not in the grid, so that a refused action is shown to have left the
    // stored rows alone.
    qint64 sessions() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")).toLongLong(); }

    // The prepared database holds one session, titled with the current year, so the expected title
    // is worked out from the clock.
    QString seededTitle() const { return QString::number(QDate::currentDate().year()); }

    // Null until open() has run, so status() and the tests' own uses of m_screen have to come
    // after it.
    std::unique_ptr<frm_SessionInfo> m_screen;
};

TEST_P(SessionInfoScreenTest, OpensOnTheLatestSessionInBrowseMode)
{
    // In place before open(), so that a box raised while the screen is being built would be
    // recorded and caught by the last check.
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Sessions Information"));
    EXPECT_EQ(child<QLabel>("lbl_Caption")->text(), QStringLiteral("Sessions Information"));
    EXPECT_EQ(status(), QStringLiteral("Record(s) : 1/1"));
    EXPECT_EQ(code()->text(), QStringLiteral("1"));
    EXPECT_EQ(title()->text(), seededTitle());
    for (QWidget* box : {static_cast<QWidget*>(code()), static_cast<QWidget*>(title()),
                         static_cast<QWidget*>(remarks()), static_cast<QWidget*>(discontinue())})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&New"));
    EXPECT_EQ(button("cmd_Close")->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
    EXPECT_TRUE(button("cmd_Delete")->isEnabled());
    // The header counts as a row, so one session makes two.
    EXPECT_EQ(grid()->rows(), 2);
    // Column 0 is hidden but not idle: it carries the SessionID, by which the add test below
    // recognises the current row.
    EXPECT_TRUE(grid()->isColumnHidden(0));
    EXPECT_TRUE(grid()->isColumnHidden(2));
    EXPECT_EQ(grid()->textMatrix(0, 1), QStringLiteral("Session Name "));
    EXPECT_EQ(QApplication::focusWidget(), button("cmd_New"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// The user's session: add, a refused duplicate, edit, a refused delete and a
// delete.
TEST_P(SessionInfoScreenTest, AddEditAndDeleteSessions)
{
    ScriptedMessages boxes;
    open();

    // Add.
    click("cmd_New");
    // The same two buttons change their job with the mode. While a record is being added or edited
    // cmd_New saves and cmd_Close cancels, so a click on cmd_New below means New or Save depending
    // on the step before it.
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Save"));
    EXPECT_EQ(button("cmd_Close")->text(), QStringLiteral("&Cancel"));
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_FALSE(code()->isEnabled());
    // The next code is one above the highest in use, here 1 + 1. The status counts the unsaved
    // record too, so one stored session gives 2/2.
    EXPECT_EQ(code()->text(), QStringLiteral("2"));
    EXPECT_EQ(status(), QStringLiteral("New Record:2/2"));
    EXPECT_EQ(QApplication::focusWidget(), title());
    // The outer blanks must be trimmed on saving, while the apostrophe has to reach the table
    // intact.
    type(title(), QStringLiteral("  Year Two's  "));
    // Line breaks are dropped and nothing is put in their place, so this is stored as
    // "pastedremark".
    remarks()->setText(QStringLiteral("pasted\r\nremark"));
    discontinue()->setChecked(true);
    click("cmd_New");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(status(), QStringLiteral("Record(s) : 2/2"));
    EXPECT_EQ(title()->text(), QStringLiteral("Year Two's"));
    EXPECT_FALSE(title()->isEnabled());
    EXPECT_EQ(grid()->rows(), 3);
    const db::RecordSet added = db().query(
        QStringLiteral("SELECT SessionID, SessionCode, SessionTitle, Remarks, Discontinue, CurrentSession, SessionFrom"
                       " FROM SessionInfo WHERE SessionCode = 2"));
    ASSERT_EQ(added.recordCount(), 1);
    EXPECT_EQ(added.field(QStringLiteral("SessionTitle")).toString(), QStringLiteral("Year Two's"));
    EXPECT_EQ(added.field(QStringLiteral("Remarks")).toString(), QStringLiteral("pastedremark"));
    EXPECT_EQ(added.field(QStringLiteral("Discontinue")).toInt(), 1);
    EXPECT_EQ(added.field(QStringLiteral("CurrentSession")).toInt(), 0) << "a new session is not current";
    EXPECT_TRUE(added.field(QStringLiteral("SessionFrom")).isNull());
    EXPECT_EQ(grid()->textMatrix(grid()->row(), 0), added.field(QStringLiteral("SessionID")).toString())
        << "the new session's row is current";

    // A duplicate title, in another letter case and with blanks, is refused.
    click("cmd_New");
    type(title(), QStringLiteral(" YEAR TWO'S "));
    click("cmd_New");
    // The list was not cleared after the add, so a size of one also shows that the steps before
    // raised no box. It is an ASSERT because last() needs a list that is not empty.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().last().text, QStringLiteral("Session Name or Title Already Exists"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Repetation Discouraged"));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);
    EXPECT_EQ(title()->text(), QStringLiteral(" YEAR TWO'S ")) << "the typed values stay";
    EXPECT_EQ(QApplication::focusWidget(), title());
    // A blank title too.
    type(title(), QStringLiteral("   "));
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The Session Title "));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Save Validation"));
    // The seeded session and "Year Two's": neither refused entry was written.
    EXPECT_EQ(sessions(), 2);
    // Closing while adding is refused; Cancel asks first.
    m_screen->close();
    EXPECT_TRUE(m_screen->isVisible());
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Save Validation"));
    // A no leaves the entry open and a yes drops it. The second attempt goes through Escape, which
    // has to end the entry in the same way as the Cancel button.
    boxes.answer(false);
    click("cmd_Close");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Voucher Cancellation"));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);
    boxes.answer(true);
    QTest::keyClick(title(), Qt::Key_Escape);
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(title()->text(), QStringLiteral("Year Two's")) << "the record shown before";
    EXPECT_EQ(QApplication::focusWidget(), button("cmd_New"));

    // Edit: the question first, then the new values.
    boxes.clear();
    // The answer has to be set before the click, because the question is asked while the click is
    // being handled.
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text, QStringLiteral("Are you sure you want to Edit this Record..."));
    EXPECT_EQ(boxes.boxes().first().title, QStringLiteral("Edit Confirmation"));
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Update"));
    EXPECT_EQ(title()->text(), QStringLiteral("Year Two's"));
    // Its own title is no duplicate.
    click("cmd_New");
    // Still only the edit question, so saving the record under its unchanged title raised nothing.
    // A duplicate check that did not leave out the record itself would refuse here.
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    boxes.answer(true);
    click("cmd_Edit");
    type(title(), seededTitle());
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Session Name or Title Already Exists"));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Edit);
    // Code 1 belongs to the seeded session. The title typed next is free, so the refusal can only
    // come from the code.
    code()->setText(QStringLiteral("1"));
    type(title(), QStringLiteral("Second Year"));
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Session Code Already Exists"));
    code()->setText(QStringLiteral("2"));
    type(title(), QStringLiteral("Second Year"));
    discontinue()->setChecked(false);
    click("cmd_New");
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SessionTitle FROM SessionInfo WHERE SessionCode = 2")).toString(),
              QStringLiteral("Second Year"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Discontinue FROM SessionInfo WHERE SessionCode = 2")).toInt(), 0);
    EXPECT_EQ(title()->text(), QStringLiteral("Second Year"));
    // The header is row 0 and the year's digits sort before letters, which puts the seeded session
    // at 1 and this one at 2.
    EXPECT_EQ(grid()->findRow(1, QStringLiteral("Second Year")), 2) << "the grid is refilled by title";

    // The seeded session has opening balances: the delete guard refuses, and
    // the question is not asked.
    clickGridRow(seededTitle());
    EXPECT_EQ(title()->text(), seededTitle());
    // The first number is the position of the record shown and the second the total, so the click
    // on the grid has moved the screen from the second record to the first.
    EXPECT_EQ(status(), QStringLiteral("Record(s) : 1/2"));
    boxes.clear();
    click("cmd_Delete");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().kind, ScriptedMessages::Kind::Critical);
    EXPECT_EQ(boxes.boxes().first().text, QStringLiteral("\r\nThis session has opening balances."));
    EXPECT_EQ(sessions(), 2);

    // The unreferenced session goes, after the question; its neighbour shows.
    clickGridRow(QStringLiteral("Second Year"));
    boxes.clear();
    boxes.answer(true);
    click("cmd_Delete");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text, QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(boxes.boxes().first().title, QStringLiteral("Delete Confirmation"));
    EXPECT_EQ(sessions(), 1);
    EXPECT_EQ(title()->text(), seededTitle());
    EXPECT_EQ(status(), QStringLiteral("Record(s) : 1/1"));
    EXPECT_EQ(grid()->rows(), 2);

    // Browsing, Close closes.
    click("cmd_Close");
    EXPECT_FALSE(m_screen->isVisible());
}

TEST_P(SessionInfoScreenTest, DeleteAnsweredNoKeepsTheSession)
{
    settings::insertSession(db(), {0, 2, QStringLiteral("Spare"), false, QString()});
    ScriptedMessages boxes;
    open();
    // The screen opens on the latest session, so Spare is the one to be deleted. It has no opening
    // balances, and the delete therefore gets as far as the question, where the guard would have
    // stopped the seeded session earlier.
    ASSERT_EQ(title()->text(), QStringLiteral("Spare"));
    boxes.answer(false);
    click("cmd_Delete");
    EXPECT_EQ(sessions(), 2);
    EXPECT_EQ(title()->text(), QStringLiteral("Spare"));
}

TEST_P(SessionInfoScreenTest, AnEmptyTableOffersCodeOne)
{
    // The balances go before the sessions they belong to, so that no balance is left without its
    // session.
    db().exec(QStringLiteral("DELETE FROM SessionBalances"));
    db().exec(QStringLiteral("DELETE FROM SessionInfo"));
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(status(), QStringLiteral("Record(s) : 0/0"));
    EXPECT_TRUE(title()->text().isEmpty());
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    click("cmd_New");
    // With no highest code to add to, numbering starts at 1.
    EXPECT_EQ(code()->text(), QStringLiteral("1"));
    EXPECT_EQ(status(), QStringLiteral("New Record:1/1"));
    type(title(), QStringLiteral("First"));
    // Enter walks from the title to the check box, the remarks and then cmd_New, where one more
    // Enter saves. The whole record can be entered without the mouse.
    QTest::keyClick(title(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), discontinue()) << "Enter moves to the next field";
    QTest::keyClick(discontinue(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), remarks());
    QTest::keyClick(remarks(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), button("cmd_New"));
    QTest::keyClick(button("cmd_New"), Qt::Key_Return);
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(status(), QStringLiteral("Record(s) : 1/1"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_P(SessionInfoScreenTest, AFailedWriteIsReportedAndTheEntryStaysOpen)
{
    ScriptedMessages boxes;
    open();
    click("cmd_New");
    type(title(), QStringLiteral("Kept"));
    // The database refuses the write (here: the table has gone).
    db().exec(QStringLiteral("ALTER TABLE SessionInfo RENAME TO SessionInfoGone"));
    click("cmd_New");
    ASSERT_FALSE(boxes.boxes().isEmpty());
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Error occured"));
    // Never the driver's text alone: what was being saved comes first.
    EXPECT_TRUE(boxes.lastText().startsWith(m_screen->windowTitle().trimmed() +
                                            QStringLiteral(": the record was not saved.\n")))
        << boxes.lastText().toStdString();
    // An empty window title would let the check above pass on a message that names no screen.
    EXPECT_FALSE(m_screen->windowTitle().trimmed().isEmpty());
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);
    EXPECT_EQ(title()->text(), QStringLiteral("Kept"));
    db().exec(QStringLiteral("ALTER TABLE SessionInfoGone RENAME TO SessionInfo"));
    // Nothing is typed again: the second save uses the values the failed one left in the boxes.
    click("cmd_New");
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE SessionTitle = 'Kept'")).toInt(), 1);
}

TEST_P(SessionInfoScreenTest, TextsTheColumnsCannotHoldAreRefusedByTheirCaption)
{
    settings::SessionRecord record;
    record.code = 9;
    // One character more than a title may have. The refusal comes as an exception here because the
    // record goes straight to insertSession(), without the screen.
    record.title = QString(51, QLatin1Char('t'));
    const qint64 before = sessions();
    EXPECT_THROW(settings::insertSession(db(), record), common::TextRefusedError);
    // The title is made valid again so that the next refusal can only be about the remarks, at 151
    // characters against a limit of 150.
    record.title = QStringLiteral("Fine");
    record.remarks = QString(151, QLatin1Char('r'));
    ASSERT_TRUE(settings::sessionTextRefusal(record));
    EXPECT_EQ(settings::sessionTextRefusal(record)->text,
              QStringLiteral("Remarks can hold at most 150 characters; 151 were typed."));
    EXPECT_THROW(settings::insertSession(db(), record), common::TextRefusedError);
    EXPECT_EQ(sessions(), before);

    ScriptedMessages boxes;
    open();
    click("cmd_New");
    type(title(), QStringLiteral("Kept"));
    // 0xDC00 is the second half of a surrogate pair. Without a first half before it, it is no
    // valid Unicode character and has no UTF-8 form. The refusal must also lead the user to the
    // box at fault, hence the focus check.
    remarks()->setText(QStringLiteral("A") + QChar(0xDC00) + QStringLiteral("B"));
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Remarks holds a character that cannot be stored (a NUL or a broken "
                                               "Unicode character). Please type it again."));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);
    EXPECT_EQ(QApplication::focusWidget(), remarks());
    EXPECT_EQ(sessions(), before);
}

TEST_P(SessionInfoScreenTest, RegisteredUnderItsMenuKey)
{
    ui::ScreenRegistry registry;
    settings::registerSettingsScreens(registry);
    ASSERT_TRUE(registry.has(QStringLiteral("frm_SessionInfo")));
    // create() is given only the key, so the screen has to find its database through the process
    // connection. That is set just for this call and taken back at once, so that no later test
    // comes upon it.
    db::setProcessConnection(&db());
    std::unique_ptr<QWidget> screen(registry.create(QStringLiteral("frm_SessionInfo")));
    db::setProcessConnection(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), QStringLiteral("frm_SessionInfo"));
}

TEST(SessionRulesTest, CleansTextAsStored)
{
    // CR and LF vanish first, which joins "a" and "b" and leaves the two blanks around the LF side
    // by side. Then the ends are trimmed, and the inner double blank stays.
    EXPECT_EQ(settings::cleanSessionText(QStringLiteral("  a\r\nb \n c\r ")), QStringLiteral("ab  c"));
    EXPECT_EQ(settings::cleanSessionText(QStringLiteral("Ali's")), QStringLiteral("Ali's"));
}

// The code box holds 5 characters: New offers the next code only when the
// box shows it whole, and a longer code kept from before is shown whole and
// written back unchanged by an edit.
TEST_P(SessionInfoScreenTest, NextCodeFitsTheBoxAndLongCodesAreNeverCut)
{
    // Writes the row by SQL and not through the screen, which would not hand out codes as long as
    // some used here.
    const auto session = [this](qint64 code, const QString& title) {
        db().exec(QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, Discontinue, Remarks)"
                                 " VALUES (?, ?, 0, '')"),
                  {code, title});
    };
    // Presses a button by the underlined letter of its present caption, so cmd_New answers to N, S
    // or U depending on the mode. Qt animates such a press and sends the click a moment later, so
    // the helper waits for it before the test looks at the result.
    const auto key = [this](Qt::Key k) {
        QTest::keyClick(m_screen.get(), k, Qt::AltModifier);
        waitForButtonClick();
    };
    struct Case {
        qint64 highest;
        QString refusal;   // empty: the next code is offered and saved
    };
    // After 99999 comes 100000, six characters for a box of five, so New is refused. After 99998
    // comes 99999, which just fits.
    const Case cases[] = {
        {99999, QStringLiteral("Code is too large: a code must be below 100,000.")},
        {99998, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        // Back to the seeded session alone. Otherwise the 99999 of the first round would still be
        // the highest code in the second.
        db().exec(QStringLiteral("DELETE FROM SessionInfo WHERE SessionCode > 1"));
        session(c.highest, QStringLiteral("Highest"));
        const qint64 before = sessions();
        ScriptedMessages boxes;
        open();
        key(Qt::Key_N);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(boxes.lastText(), c.refusal);
            EXPECT_EQ(m_screen->mode(), frm_SessionInfo::Browse);
            // These are the five characters that a box cutting off 100000 would show.
            EXPECT_NE(code()->text(), QStringLiteral("10000")) << "never a cut code";
            EXPECT_EQ(sessions(), before);
        } else {
            ASSERT_EQ(m_screen->mode(), frm_SessionInfo::Add) << boxes.lastText().toStdString();
            EXPECT_EQ(code()->text(), QString::number(c.highest + 1));
            type(title(), QStringLiteral("Next"));
            key(Qt::Key_S);
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT SessionCode FROM SessionInfo WHERE SessionTitle = 'Next'"))
                          .toLongLong(),
                      c.highest + 1);
        }
        m_screen.reset();
    }

    db().exec(QStringLiteral("DELETE FROM SessionInfo WHERE SessionCode > 1"));
    session(123456, QStringLiteral("Long"));
    ScriptedMessages boxes;
    boxes.answer(true);   // "Are you sure you want to Edit this Record..."
    open();
    EXPECT_EQ(code()->text(), QStringLiteral("123456"));
    key(Qt::Key_E);
    ASSERT_EQ(m_screen->mode(), frm_SessionInfo::Edit) << boxes.lastText().toStdString();
    // Only the remarks change, but the update takes the code from its box as well. If the box had
    // cut it, 12345 would be written back.
    type(remarks(), QStringLiteral("kept"));
    key(Qt::Key_U);
    EXPECT_EQ(m_screen->mode(), frm_SessionInfo::Browse) << boxes.lastText().toStdString();
    // Looked up by the remark and not by the code, so that a changed code would show up as a wrong
    // value.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SessionCode FROM SessionInfo WHERE Remarks = 'kept'")).toLongLong(),
              123456);
}

ORVEX_DB_TEST(SessionInfoScreenTest);

} // namespace
} // namespace orvex::test
