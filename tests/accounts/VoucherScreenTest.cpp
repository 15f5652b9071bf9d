/*
 * Drives the voucher entry screen through its widgets, as a clerk would, and checks the status
 * text, message boxes, focus, grid and stored lines that follow. Most tests first save vouchers
 * through the fixture, then open the screen, which starts on the last voucher of its kind. The
 * screen lives in m_screen, so a loop that opens it several times resets it at the end of each
 * pass. Replies to message boxes are set on a ScriptedMessages object before the action that asks,
 * because the question comes up while the click or key is being handled.
 */
#include "ScriptedMessages.h"
#include "VoucherScreenFixture.h"

#include "platform/ui/DataCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <functional>

namespace orvex::test {
namespace {

using namespace accounts;
using Screen = AccountVoucherScreen;

class VoucherScreenBehaviourTest : public VoucherScreenTest {
protected:
    // Saves a balanced journal of two lines, the debit on 410004 first and the credit on 130002
    // second. The tests rely on that order: grid row 1 is the debit, row 2 the credit, and rows()
    // is 3 because the heading counts as a row.
    SavedDocument journal(double amount, const QString& remarks = {})
    {
        return save(VoucherKind::Journal,
                    {row(410004, amount, Side::Dr, QStringLiteral("rent")), row(130002, amount, Side::Cr, QStringLiteral("ali"))},
                    remarks);
    }

    // Qt reports a widget as disabled when one of its parents is disabled too, so false does not
    // prove that the widget itself was switched off.
    bool enabled(const char* name) const { return child<QWidget>(name)->isEnabled(); }
};

// With no voucher of the kind yet, only New (and on the journal voucher
// Search) can be used.
TEST_P(VoucherScreenBehaviourTest, AnEmptyScreenOffersOnlyNew)
{
    ScriptedMessages boxes;
    // The loop ends each pass with a cancelled voucher and a destroyed screen, so nothing is
    // stored and the next kind starts from its own empty screen.
    for (const VoucherKind kind : allVoucherKinds()) {
        open(kind);
        SCOPED_TRACE(m_screen->objectName().toStdString());
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
        for (const char* name : {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "cmd_Edit", "cmd_Delete",
                                 "cmd_Print"})
            EXPECT_FALSE(enabled(name)) << name;
        EXPECT_TRUE(enabled("cmd_New"));
        const bool journalKind = kind == VoucherKind::Journal;
        EXPECT_EQ(enabled("cmd_Search"), journalKind);
        EXPECT_EQ(enabled("chk_AutoPrint"), journalKind);
        EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&New"));
        click("cmd_New");
        // The voucher being keyed is counted in the status before it is stored: Record:0/0 becomes
        // Record:1/1 on New alone.
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
        // One button serves as New, Save and Update, and one as Close and Cancel. The object names
        // stay the same, so the tests click cmd_New to save and cmd_Close to cancel.
        EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Save"));
        EXPECT_EQ(button("cmd_Close")->text(), QStringLiteral("&Cancel"));
        EXPECT_FALSE(enabled("cmd_Search"));
        EXPECT_FALSE(enabled("chk_AutoPrint"));
        EXPECT_FALSE(enabled("txt_VNo"));
        boxes.answer(true);
        click("cmd_Close");
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
        EXPECT_EQ(m_screen->mode(), Screen::Browse);
        m_screen.reset();
    }
}

TEST_P(VoucherScreenBehaviourTest, AJournalThatDoesNotBalanceIsRefused)
{
    ScriptedMessages boxes;
    open(VoucherKind::Journal);
    click("cmd_New");
    type(box("txt_AccountNo"), QStringLiteral("410004"));
    // The two sides differ by a single cent, 100.01 against 100, so a balance check that tolerated
    // a cent would fail here.
    type(box("txt_Amount"), QStringLiteral("100.01"));
    click("cmd_AddEntry");
    type(box("txt_AccountNo"), QStringLiteral("130002"));
    type(box("txt_Amount"), QStringLiteral("100"));
    // The side is chosen only for the credit; the first row was added with the side the entry line
    // offered.
    child<QComboBox>("Cbo_DrorCr")->setCurrentText(QStringLiteral("Cr"));
    click("cmd_AddEntry");
    // Both rows are taken although they do not balance. The totals are compared only when the
    // voucher is saved.
    ASSERT_EQ(grid()->rows(), 3);
    // In Add mode this click is Save.
    click("cmd_New");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Total Debit And Total Credit Amount Must Be Equal..."));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Saving Validation"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    // A refused save must cost the clerk nothing: the mode and both keyed rows stay, and no
    // voucher header has been written.
    EXPECT_EQ(m_screen->mode(), Screen::Add);
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toInt(), 0);
}

// Edit: a row taken back by F4 on the grid comes to the entry line, is
// corrected and added again at the end; Update rewrites the lines.
TEST_P(VoucherScreenBehaviourTest, EditTakesARowBackAndUpdates)
{
    ScriptedMessages boxes;
    const SavedDocument doc = journal(100);
    open(VoucherKind::Journal);
    boxes.answer(true);
    alt('e');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Edit this Record..."));
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Update"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));

    // An amount waiting in the entry line blocks taking a row back, since the row's values would
    // overwrite it. The grid keeps its 3 rows until the entry line has been cleared.
    type(box("txt_Amount"), QStringLiteral("5"));
    takeBackRow(1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("First Clear the above entry...."));
    EXPECT_EQ(grid()->rows(), 3);
    click("cmd_ClearEntry");
    takeBackRow(1);
    // The row leaves the grid while it is held in the entry line, so 3 rows become 2 and every
    // field of the row must show up in the entry boxes.
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("410004"));
    EXPECT_EQ(child<ui::DataCombo>("dbc_AccountTitle")->boundValue().toLongLong(), 410004);
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("100"));
    EXPECT_EQ(text("txt_RemarksDetail"), QStringLiteral("rent"));
    // A held row is not counted in the totals: the debit total falls from 100 to 0 while the
    // credit total stays at 100.
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("0"));
    EXPECT_EQ(text("txt_NetCredit"), QStringLiteral("100"));

    // The debit of 100 is split into 60 and 40, so that it still equals the untouched credit of
    // 100. Only the amount is typed here, as the account and remarks are still in the entry line
    // from the row taken back.
    type(box("txt_Amount"), QStringLiteral("60"));
    click("cmd_AddEntry");
    type(box("txt_AccountNo"), QStringLiteral("410005"));
    type(box("txt_Amount"), QStringLiteral("40"));
    type(box("txt_RemarksDetail"), QStringLiteral("fuel"));
    click("cmd_AddEntry");
    // Alt+U is the mnemonic of cmd_New while it reads &Update.
    alt('u');
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    // The credit now comes first. The old row 1 left the grid and was added again behind it, and
    // the lines are stored in grid order.
    const std::vector<Line> expected{{130002, "Cr", 100, "ali"}, {410004, "Dr", 60, "rent"}, {410005, "Dr", 40, "fuel"}};
    EXPECT_EQ(lines(doc.voucherId), expected);
    // An update keeps the voucher's number.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {doc.voucherId}).toString(),
              QStringLiteral("JV-1"));
}

// A voucher stored with amounts beyond the cent (an older one) is updated
// with its rows as stored: only rows keyed again are kept to the cent, and
// the voucher balances to the places an amount is stored with.
TEST_P(VoucherScreenBehaviourTest, AnUpdateKeepsTheStoredAmountsOfRowsNotKeyedAgain)
{
    ScriptedMessages boxes;
    // Folds side and amount into one signed number, debits negative and credits positive, so a
    // line can be compared as a pair. The comparison is exact, which works because 10.125, 5.0625
    // and 15.1875 have exact binary forms.
    const auto amounts = [this](qint64 voucherId) {
        std::vector<std::pair<qint64, double>> out;
        for (const Line& line : lines(voucherId))
            out.emplace_back(line.account, line.side == u"Dr" ? -line.amount : line.amount);
        return out;
    };
    // With this setting off, the cash payment is stored with one cash line for the total, so both
    // kinds end up with the same three-line shape and can share the expected values.
    changeSettings([](settings::AppSettings& s) { s.gAddEachDetailEntryInAccountVouchers = false; });
    const std::vector<std::pair<qint64, double>> older{{410004, -10.125}, {410005, -5.0625}};
    for (const VoucherKind kind : {VoucherKind::Journal, VoucherKind::CashPayment}) {
        SCOPED_TRACE(int(kind));
        // The vouchers are saved with whole amounts and then changed by SQL, so the extra decimal
        // places never pass through the saving code.
        std::vector<VoucherRow> rows{row(410004, 10, Side::Dr), row(410005, 5, Side::Dr)};
        // Only the journal needs a credit row of its own; for the cash payment the credit goes to
        // the account in gCash.
        if (kind == VoucherKind::Journal)
            rows.push_back(row(130002, 15, Side::Cr));
        const SavedDocument doc = save(kind, rows);
        const qint64 credited = kind == VoucherKind::Journal ? 130002 : settings::appSettings().gCash;
        // The list holds signed values, so -amount turns -10.125 back into the positive 10.125
        // that the table stores.
        for (const auto& [account, amount] : older)
            db().exec(QStringLiteral("UPDATE VoucherDetails SET Amount = ? WHERE VoucherID = ? AND AccountNo = ?"),
                      {-amount, doc.voucherId, account});
        // The credit is set to the exact sum of the debits: 10.125 + 5.0625 = 15.1875.
        db().exec(QStringLiteral("UPDATE VoucherDetails SET Amount = 15.1875 WHERE VoucherID = ? AND AccountNo = ?"),
                  {doc.voucherId, credited});
        const std::vector<std::pair<qint64, double>> stored{older[0], older[1], {credited, 15.1875}};
        // Checks the prepared data first, so that a later mismatch can only come from the update.
        ASSERT_EQ(amounts(doc.voucherId), stored);

        open(kind);
        ASSERT_EQ(m_screen->shownId(), doc.voucherId);
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("15.1875"));
        boxes.answer(true);
        alt('e');
        ASSERT_EQ(m_screen->mode(), Screen::Edit);
        // Edit is followed at once by Update with nothing keyed, so every row must come back with
        // its stored places. Rounding each row to the cent would change all three amounts.
        alt('u');
        ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
        EXPECT_EQ(amounts(doc.voucherId), stored);
        m_screen.reset();
    }

    // Rows keyed in the same edit are kept to the cent beside the stored ones.
    const qint64 journal = voucherId(QStringLiteral("JV-1"));
    open(VoucherKind::Journal);
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    // Return steps from the account to the amount, the side and the remarks, and the last Return
    // adds the row. The grid then has the heading, three stored rows and the new one, 5 in all.
    typeHere(QStringLiteral("410006"));
    key(Qt::Key_Return);
    // 1.004 is kept as 1.00. With that the debits are 10.125 + 5.0625 + 1 = 16.1875, equal to the
    // credits of 15.1875 + 1; with 1.004 left as typed they would come to 16.1915 and the update
    // would be refused.
    typeHere(QStringLiteral("1.004"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 5) << boxes.lastText().toStdString();
    typeHere(QStringLiteral("110002"));
    key(Qt::Key_Return);
    typeHere(QStringLiteral("1"));
    key(Qt::Key_Return);
    // Down in the side box moves from Dr to Cr, which makes this row the matching credit.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 6) << boxes.lastText().toStdString();
    alt('u');
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    const std::vector<std::pair<qint64, double>> expected{
        older[0], older[1], {130002, 15.1875}, {410006, -1}, {110002, 1}};
    EXPECT_EQ(amounts(journal), expected);
}

// A row taken back and not added again stops the save, as it would be lost;
// Clear puts it back where it stood. Delete on a row removes it once the
// clerk says yes.
TEST_P(VoucherScreenBehaviourTest, AHeldRowStopsTheSaveAndDeleteRemovesARow)
{
    ScriptedMessages boxes;
    const SavedDocument doc = journal(100);
    open(VoucherKind::Journal);
    auto* hint = child<QLabel>("lbl_GridKeys");
    // The key hints belong to keying only: hidden while browsing, shown once Edit has been
    // confirmed.
    EXPECT_FALSE(hint->isVisible());
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("F4: take the line back     Del: remove the line"));

    takeBackRow(1);
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("410004"));
    // Drops the boxes seen so far, so that the text checked next can only come from the Update.
    boxes.clear();
    alt('u');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("First Clear the above entry...."));
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    // Unlike adding, which puts the row at the end, clearing returns it to row 1 and restores both
    // totals to 100.
    alt('r');
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(grid()->textMatrix(1, 1), QStringLiteral("410004"));
    EXPECT_EQ(grid()->textMatrix(1, 3), QStringLiteral("100"));
    EXPECT_EQ(text("txt_AccountNo"), QString());
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("100"));
    EXPECT_EQ(text("txt_NetCredit"), QStringLiteral("100"));

    // With No as the reply the row must stay. The question names the account title and the amount,
    // so the clerk can see which line is meant.
    boxes.answer(false);
    removeGridRow(2);
    EXPECT_EQ(boxes.boxes().last().kind, ScriptedMessages::Kind::Question);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Remove the Selected Entry...\n[ Ali Traders  100 ]"));
    EXPECT_EQ(grid()->rows(), 3);
    boxes.answer(true);
    removeGridRow(2);
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->textMatrix(1, 1), QStringLiteral("410004"));
    // The removed row was the only credit, so the credit total drops to 0 and the voucher could
    // not be saved until a credit is keyed again.
    EXPECT_EQ(text("txt_NetCredit"), QStringLiteral("0"));
    // The focus stays on the grid, so the entry line has to be entered again before key() and
    // typeHere() reach it.
    EXPECT_EQ(focusedName(), QStringLiteral("Grid"));

    // The credit again, keyed anew; the voucher balances and is updated.
    type(box("txt_AccountNo"), QStringLiteral("130002"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Amount"));
    typeHere(QStringLiteral("100"));
    // Tab also moves on from the amount, as Return does. The focus is checked at each stop because
    // the next key goes to whichever widget has it.
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("Cbo_DrorCr"));
    key(Qt::Key_Down);
    ASSERT_EQ(child<QComboBox>("Cbo_DrorCr")->currentText(), QStringLiteral("Cr"));
    key(Qt::Key_Tab);
    typeHere(QStringLiteral("ali again"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 3) << boxes.lastText().toStdString();
    boxes.clear();
    alt('u');
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    // The new credit follows the debit and carries its new remarks, so nothing of the removed line
    // is left.
    const std::vector<Line> expected{{410004, "Dr", 100, "rent"}, {130002, "Cr", 100, "ali again"}};
    EXPECT_EQ(lines(doc.voucherId), expected);
}

// Another workstation deleted the voucher while it was being edited: the
// update is refused, nothing is written and the screen stays in edit mode.
TEST_P(VoucherScreenBehaviourTest, AnUpdateOfAVoucherDeletedMeanwhileIsRefused)
{
    ScriptedMessages boxes;
    const SavedDocument doc = journal(100);
    open(VoucherKind::Journal);
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    // A separate connection is used so that the screen gets no notice of the deletion and still
    // holds the voucher as it was loaded.
    openSecondConnection()->exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {doc.voucherId});
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This document was changed or deleted on another workstation"));
    EXPECT_EQ(m_screen->mode(), Screen::Edit);
    // Only the header was deleted by hand. The count of zero shows that its lines went with it and
    // that the refused update did not write them back.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toInt(), 0);
}

// Read-only vouchers are locked on any day; vouchers of another day by the
// ModifyBackDateVouchers setting.
TEST_P(VoucherScreenBehaviourTest, EditAndDeleteFollowTheLockRule)
{
    ScriptedMessages boxes;
    const SavedDocument doc = journal(10);
    // Each case gives the age of the voucher in days, its own flag, the setting, and whether Edit
    // and Delete should be on. The read-only flag wins over the setting: a voucher of today with
    // ReadOnly set stays locked even when back dates may be changed.
    struct Case {
        int daysBack;
        bool readOnly;
        bool modifyBackDate;
        bool allowed;
    };
    const Case cases[] = {{0, false, false, true}, {1, false, false, false}, {1, false, true, true},
                          {0, true, true, false},  {1, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.daysBack) + " " + std::to_string(c.readOnly) + " " + std::to_string(c.modifyBackDate));
        // One voucher is reused for all cases. Its date, its flag and the setting are in place
        // before the screen is opened, and the screen is destroyed after each case so that the
        // next one loads them afresh.
        db().exec(QStringLiteral("UPDATE Voucher SET VoucherDate = ?, ReadOnly = ? WHERE VoucherID = ?"),
                  {today().addDays(-c.daysBack), c.readOnly ? 1 : 0, doc.voucherId});
        changeSettings([&](settings::AppSettings& s) { s.gModifyBackDateVouchers = c.modifyBackDate; });
        open(VoucherKind::Journal);
        EXPECT_EQ(enabled("cmd_Edit"), c.allowed);
        EXPECT_EQ(enabled("cmd_Delete"), c.allowed);
        // The lock covers changes only; a locked voucher can still be printed.
        EXPECT_TRUE(enabled("cmd_Print"));
        m_screen.reset();
    }
}

// Edit and Delete follow the lock of each voucher shown, whichever way the
// screen reached it.
TEST_P(VoucherScreenBehaviourTest, EachVoucherShownIsJudgedByItsOwnLock)
{
    ScriptedMessages boxes;
    // The locked voucher is number 1 and the open one number 2, which is why goTo() is given "1"
    // and "2" below.
    const SavedDocument locked = journal(1);
    const SavedDocument open1 = journal(2);
    db().exec(QStringLiteral("UPDATE Voucher SET ReadOnly = 1 WHERE VoucherID = ?"), {locked.voucherId});
    open(VoucherKind::Journal);
    ASSERT_EQ(m_screen->shownId(), open1.voucherId);
    ASSERT_TRUE(enabled("cmd_Edit"));

    const auto goTo = [&](const char* number) {
        type(box("txt_VNo"), QString::fromLatin1(number));
        click("cmd_GO");
    };
    // The moves run in order and each starts where the one before ended: from voucher 2 to 1, 2,
    // 1, 2, 1 and 2. Each one changes the voucher shown, so button states left over from the
    // previous voucher would be noticed. Reordering the entries changes what Next and Previous
    // reach.
    const struct {
        const char* move;
        std::function<void()> run;
        qint64 shown;
    } moves[] = {
        {"First", [&] { click("cmd_First"); }, locked.voucherId},
        {"Next", [&] { click("cmd_Next"); }, open1.voucherId},
        {"Previous", [&] { click("cmd_Previous"); }, locked.voucherId},
        {"Last", [&] { click("cmd_Last"); }, open1.voucherId},
        {"Go to the locked one", [&] { goTo("1"); }, locked.voucherId},
        {"Go to the open one", [&] { goTo("2"); }, open1.voucherId},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        m.run();
        ASSERT_EQ(m_screen->shownId(), m.shown);
        const bool editable = m.shown == open1.voucherId;
        EXPECT_EQ(enabled("cmd_Edit"), editable);
        EXPECT_EQ(enabled("cmd_Delete"), editable);
        EXPECT_TRUE(enabled("cmd_Print"));
    }
    // Edit, then Enter on its question: Yes is the default button.
    boxes.pressEnter();
    // This depends on the last move having ended on the open voucher; on the locked one Edit would
    // be off.
    alt('e');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Edit this Record..."));
    EXPECT_EQ(m_screen->mode(), Screen::Edit);
}

TEST_P(VoucherScreenBehaviourTest, GoAndTheNavigationButtons)
{
    ScriptedMessages boxes;
    std::vector<SavedDocument> saved;
    // Each amount equals the voucher's number, so saved[6] is voucher 7 with an amount of 7.
    for (int i = 1; i <= 8; ++i)
        saved.push_back(journal(i));
    open(VoucherKind::Journal);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:8/8"));
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("8"));

    // Leading zeros do not matter: 007 finds voucher 7, and the box then shows the plain number.
    type(box("txt_VNo"), QStringLiteral("007"));
    click("cmd_GO");
    EXPECT_EQ(m_screen->shownId(), saved[6].voucherId);
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("7"));
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:7/8"));
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));
    // An empty box gets a message of its own. 7.5 must not be rounded or cut to a number that
    // exists, as 7 and 8 both do. After each failure the focus goes back to the box and voucher 7
    // stays on the screen.
    for (const auto& [typed, message] : {std::pair{"", "Invalid Voucher No..."}, std::pair{"7.5", "Sorry.. Voucher No Not Found..."},
                                         std::pair{"99", "Sorry.. Voucher No Not Found..."}}) {
        type(box("txt_VNo"), QString::fromLatin1(typed));
        // With nothing to type, a Backspace is sent as well, so that Go is tried with an empty
        // box.
        if (!*typed)
            QTest::keyClick(box("txt_VNo"), Qt::Key_Backspace);
        click("cmd_GO");
        EXPECT_EQ(boxes.lastText(), QString::fromLatin1(message));
        EXPECT_EQ(focusedName(), QStringLiteral("txt_VNo"));
        EXPECT_EQ(m_screen->shownId(), saved[6].voucherId);
    }
    // Letters, signs and blanks never reach the number box.
    type(box("txt_VNo"), QStringLiteral("-1 a+$,"));
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));

    click("cmd_First");
    EXPECT_EQ(m_screen->shownId(), saved[0].voucherId);
    click("cmd_Previous");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("You are at the First Record..."));
    click("cmd_Last");
    click("cmd_Next");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("You are at the Last Record..."));
    // Previous gives 7/8, which shows that the refused Next before it left the screen on voucher
    // 8.
    click("cmd_Previous");
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:7/8"));
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("7"));
}

// Another workstation saves a voucher while the last one is shown: Next and
// Last reach it, with the count as it is now.
TEST_P(VoucherScreenBehaviourTest, NextAndLastReachAVoucherSavedElsewhere)
{
    ScriptedMessages boxes;
    journal(1);
    journal(2);
    open(VoucherKind::Journal);
    ASSERT_EQ(m_screen->statusText(), QStringLiteral("Record:2/2"));
    auto other = openSecondConnection();
    // Saves through the store on the second connection, so the open screen can learn of the new
    // voucher only by looking in the database again.
    const auto saveElsewhere = [&](double amount) {
        return VoucherStore(*other, voucherKind(VoucherKind::Journal))
            .saveNew(draft({row(410004, amount, Side::Dr), row(130002, amount, Side::Cr)}), context());
    };
    const SavedDocument third = saveElsewhere(3);
    // The screen still says 2/2, yet Next must not answer that this is the last record. It has to
    // look for a later voucher first.
    click("cmd_Next");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->shownId(), third.voucherId);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:3/3"));

    click("cmd_First");
    const SavedDocument fourth = saveElsewhere(4);
    click("cmd_Last");
    EXPECT_EQ(m_screen->shownId(), fourth.voucherId);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:4/4"));
    // This time nothing was saved in between, so the message is right.
    click("cmd_Next");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("You are at the Last Record..."));
}

// A new voucher cancelled shows the voucher shown before, as stored; a
// screen keying a voucher refuses to close.
TEST_P(VoucherScreenBehaviourTest, CancelShowsTheVoucherBeforeAndClosingIsRefusedWhileKeying)
{
    ScriptedMessages boxes;
    journal(1);
    const SavedDocument second = journal(2);
    journal(3);
    open(VoucherKind::Journal);
    // The middle voucher is chosen on purpose: a cancel that merely went to the first or last
    // voucher would show 1 or 3 and fail.
    click("cmd_Previous");
    ASSERT_EQ(m_screen->shownId(), second.voucherId);
    click("cmd_New");
    // Three vouchers are stored and the one being keyed counts as the fourth. After the cancel the
    // status is back to 2/3.
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:4/4"));
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("4"));
    m_screen->close();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    EXPECT_TRUE(m_screen->isVisible());
    boxes.answer(true);
    // Escape works as Cancel here and takes the Yes set on the line before.
    QTest::keyClick(m_screen.get(), Qt::Key_Escape);
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
    EXPECT_EQ(m_screen->shownId(), second.voucherId);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:2/3"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("2"));
}

// Delete shows the voucher before the deleted one, the next one when it was
// the lowest, and an empty screen when it was the only one.
TEST_P(VoucherScreenBehaviourTest, DeleteMovesToANeighbour)
{
    ScriptedMessages boxes;
    const SavedDocument first = journal(1);
    const SavedDocument second = journal(2);
    const SavedDocument third = journal(3);
    open(VoucherKind::Journal);
    boxes.answer(true);
    // The screen opened on the third voucher, the highest, so the second is its lower neighbour.
    click("cmd_Delete");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Delete Confirmation"));
    EXPECT_EQ(m_screen->shownId(), second.voucherId);
    EXPECT_TRUE(lines(third.voucherId).empty());
    // The first voucher has none below it, so deleting it must lead upwards to the second.
    click("cmd_First");
    boxes.answer(true);
    click("cmd_Delete");
    EXPECT_EQ(m_screen->shownId(), second.voucherId);
    // Answering No keeps the voucher stored and shown.
    boxes.answer(false);
    click("cmd_Delete");
    EXPECT_EQ(m_screen->shownId(), second.voucherId);
    boxes.answer(true);
    click("cmd_Delete");
    // With no voucher left the shown id is 0, and the lines of the deleted vouchers are gone as
    // well.
    EXPECT_EQ(m_screen->shownId(), 0);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toInt(), 0);
    EXPECT_TRUE(lines(first.voucherId).empty());
}

// The grid keeps the last lines of a long voucher in view: in browse mode
// from the row count less 16, while keying from the row count less 13.
TEST_P(VoucherScreenBehaviourTest, ALongVoucherShowsItsLastLines)
{
    ScriptedMessages boxes;
    std::vector<VoucherRow> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(row(410004, 1, Side::Dr));
        rows.push_back(row(130002, 1, Side::Cr));
    }
    // The rows repeat the same two accounts ten times, so duplicates have to be allowed before the
    // voucher is saved.
    changeSettings([](settings::AppSettings& s) { s.gAllowDuplicateInAccountsVouchers = true; });
    save(VoucherKind::Journal, rows);
    open(VoucherKind::Journal);
    // Twenty lines and the heading make 21 rows, so the top row is 21 - 16 = 5 in browse mode and
    // 21 - 13 = 8 in edit mode.
    ASSERT_EQ(grid()->rows(), 21);
    EXPECT_EQ(grid()->topRow(), 5);
    boxes.answer(true);
    click("cmd_Edit");
    EXPECT_EQ(grid()->topRow(), 8);
}

// A login that may edit but not add: New is off, and Update follows the
// right to edit, so the edit can be saved.
TEST_P(VoucherScreenBehaviourTest, RightsDecideTheButtons)
{
    ScriptedMessages boxes;
    journal(5);
    // The voucher is saved before the restricted login signs in, and the login is in place before
    // the screen opens.
    signInWithLetters(db(), {{QStringLiteral("mnuAccJV"), QLatin1Char('C')}});
    open(VoucherKind::Journal);
    EXPECT_FALSE(enabled("cmd_New"));
    EXPECT_TRUE(enabled("cmd_Edit"));
    EXPECT_FALSE(enabled("cmd_Delete"));
    EXPECT_FALSE(enabled("cmd_Print"));
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    // The button that was off as New is on as Update; otherwise an edit that was allowed to start
    // could not be saved.
    EXPECT_TRUE(enabled("cmd_New"));
    type(box("txt_RemarksMaster"), QStringLiteral("checked"));
    click("cmd_New");
    EXPECT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    // Reading the remarks from the table proves that the update was written, not just that the
    // mode changed.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM Voucher")).toString(), QStringLiteral("checked"));
}

ORVEX_DB_TEST(VoucherScreenBehaviourTest);

} // namespace
} // namespace orvex::test
