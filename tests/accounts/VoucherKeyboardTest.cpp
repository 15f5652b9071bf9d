/*
 * Sends keys to the voucher screen and checks after each step where the focus went, what the grid
 * and the totals show and, once saved, which lines were stored. typeHere() and key() name no
 * target, so every step relies on the focus the one before it left; that is why many focus checks
 * are ASSERTs. Scripted boxes and search lists answer in place of the clerk. The stored lines are
 * compared as well as the grid, because a cash voucher also stores lines on the cash account that
 * the grid does not show.
 */
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "VoucherScreenFixture.h"

#include "platform/ui/DataCombo.h"

#include <QComboBox>
#include <QLabel>

namespace orvex::test {
namespace {

using namespace accounts;
using Screen = AccountVoucherScreen;

// A clerk keys each kind of voucher from New to Save without the mouse:
// Enter moves on, F1 opens the lookups, access keys press the buttons.
class VoucherKeyboardTest : public VoucherScreenTest {};

// Enters three rows by three routes, by typed number, from the number list and from the title
// list, and saves once debits and credits agree.
TEST_P(VoucherKeyboardTest, AJournalVoucherKeyedFromTheKeyboard)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(VoucherKind::Journal);
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Journal Voucher"));
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
    ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), Screen::Add);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));
    // The remarks in the header and on the line both start from the voucher number. The header
    // text is not touched here, so this default is what gets stored.
    EXPECT_EQ(text("txt_RemarksMaster"), QStringLiteral("JV.No. 1"));
    EXPECT_EQ(text("txt_RemarksDetail"), QStringLiteral("JV.No. 1"));
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));

    // Rent by its number; a point is refused in the account box.
    typeHere(QStringLiteral("410.004"));
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("410004"));
    EXPECT_EQ(child<QLabel>("lbl_Balance")->text(), QStringLiteral("0"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Amount"));
    typeHere(QStringLiteral("250.5"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("Cbo_DrorCr"));
    // Enter leaves the side as it stands, which makes the first row a "Dr" row.
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_RemarksDetail"));
    typeHere(QStringLiteral("rent"));
    key(Qt::Key_Return);
    // rows() counts the heading row too, so one entry gives 2 and the first entry is row 1.
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(gridRow(1), (QStringList{"0", "410004", "Rent", "250.5", "Dr", "rent"}));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("250.5"));
    EXPECT_EQ(text("txt_NetCredit"), QStringLiteral("0"));

    // Electricity from the number list; the side and remarks stay from the last line.
    lists.pick(QStringLiteral("AccountNo"), 410006);
    key(Qt::Key_F1);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Amount"));
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("410006"));
    typeHere(QStringLiteral("100"));
    // The first Enter goes from the amount to the side, the second from the side to the remarks.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(text("txt_RemarksDetail"), QStringLiteral("rent"));
    // The typed text replaces the kept "rent" and is not added to it; the row is stored with
    // "power" alone.
    typeHere(QStringLiteral("power"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 3);

    // Ali by title: Enter with no number goes to the chooser, Enter there opens
    // the title list; the amount is kept to the cent; Down picks "Cr".
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("dbc_AccountTitle"));
    lists.pick(QStringLiteral("AccountNo"), 130002);
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Amount"));
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130002"));
    // 350.504 becomes 350.5, which matches the debits of 250.5 + 100. A fraction of a cent left
    // over would keep the two totals apart.
    typeHere(QStringLiteral("350.504"));
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>("Cbo_DrorCr")->currentText(), QStringLiteral("Cr"));
    key(Qt::Key_Return);
    typeHere(QStringLiteral("paid by Ali"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 4);
    EXPECT_EQ(gridRow(3), (QStringList{"0", "130002", "Ali Traders", "350.5", "Cr", "paid by Ali"}));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("350.5"));
    EXPECT_EQ(text("txt_NetCredit"), QStringLiteral("350.5"));

    // Alt+S saves. The empty box list shows that a balanced voucher is stored without a question
    // or a message.
    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), Screen::Browse);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
    const qint64 id = voucherId(QStringLiteral("JV-1"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(m_screen->shownId(), id);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherID = ?"), {id}).toString(),
              QStringLiteral("JV.No. 1"));
    // A journal voucher gets no line beyond those keyed: three rows give three stored lines, in
    // the order of entry.
    const std::vector<Line> expected{{410004, "Dr", 250.5, "rent"},
                                     {410006, "Dr", 100, "power"},
                                     {130002, "Cr", 350.5, "paid by Ali"}};
    EXPECT_EQ(lines(id), expected);
    EXPECT_EQ(grid()->rows(), 4) << "shown again from the database";
    EXPECT_EQ(gridRow(2), (QStringList{"0", "410006", "Electricity", "100", "Dr", "power"}));
}

// A payment has no side to choose: each row is stored as a debit, and a single credit on the cash
// account takes the total, 300 + 200 = 500, with the header remarks.
TEST_P(VoucherKeyboardTest, ACashPaymentKeyedFromTheKeyboard)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(VoucherKind::CashPayment);
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Cash Payment Voucher"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    EXPECT_EQ(text("txt_RemarksMaster"), QStringLiteral("CP.V.No. 1"));

    // The cash account is not one of the accounts a payment is made to.
    typeHere(QStringLiteral("110001"));
    EXPECT_FALSE(child<ui::DataCombo>("dbc_AccountTitle")->hasChoice());
    // A number that matches no allowed account is treated like an empty box: Enter moves to the
    // title chooser.
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_AccountTitle"));
    // Three Tabs lead from the chooser to the add button with no account chosen, so pressing it
    // must bring the message and send the focus back.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("cmd_AddEntry"));
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Account Title is Missing"));
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_AccountTitle"));

    // Rent by number, then the amount and the remarks.
    box("txt_AccountNo")->setFocus();
    // Leaving the box and coming back by Tab selects its text, which setFocus() alone does not do.
    // The next number then replaces the refused 110001.
    key(Qt::Key_Backtab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    typeHere(QStringLiteral("410004"));
    key(Qt::Key_Return);
    typeHere(QStringLiteral("300"));
    key(Qt::Key_Return);
    // Enter on the amount goes straight to the remarks, without the stop at the side that a
    // journal voucher has.
    ASSERT_EQ(focusedName(), QStringLiteral("txt_RemarksDetail"));
    typeHere(QStringLiteral("rent"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(gridRow(1), (QStringList{"410004", "410004", "Rent", "300", "rent"}));

    // Fuel from the number list.
    lists.pick(QStringLiteral("AccountNo"), 410005);
    key(Qt::Key_F1);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Amount"));
    // Rounded to the cent, 199.995 becomes 200, so the total reads 500.
    typeHere(QStringLiteral("199.995"));
    key(Qt::Key_Return);
    typeHere(QStringLiteral("fuel"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("500"));

    alt('s');
    // The one box is the earlier "Account Title is Missing"; saving has added none.
    EXPECT_EQ(boxes.boxes().size(), 1) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), Screen::Browse);
    const qint64 id = voucherId(QStringLiteral("CP-1"));
    const std::vector<Line> expected{{410004, "Dr", 300, "rent"},
                                     {410005, "Dr", 200, "fuel"},
                                     {110001, "Cr", 500, "CP.V.No. 1"}};
    EXPECT_EQ(lines(id), expected);
    EXPECT_EQ(grid()->rows(), 3) << "the cash line is not a row";
    EXPECT_EQ(gridRow(2), (QStringList{"0", "410005", "Fuel", "200", "fuel"}));
    EXPECT_EQ(child<ui::DataCombo>("dbc_BusinessUnit")->currentText(), settings::appSettings().gCompanyName);
}

// With gAddEachDetailEntryInAccountVouchers on, each row is followed by its own cash line of the
// same amount, in place of one total at the end.
TEST_P(VoucherKeyboardTest, ACashReceiptKeyedFromTheKeyboard)
{
    changeSettings([](settings::AppSettings& s) { s.gAddEachDetailEntryInAccountVouchers = true; });
    ScriptedMessages boxes;
    open(VoucherKind::CashReceipt);
    EXPECT_EQ(child<QLabel>("lbl_Caption")->text(), QStringLiteral("Cash Receipt Voucher"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));

    // Back to the header remarks: what is typed there becomes the line remarks.
    key(Qt::Key_Backtab);
    EXPECT_EQ(focusedName(), QStringLiteral("dtp_Date"));
    key(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_RemarksMaster"));
    // The blanks at both ends are deliberate: the header keeps them as typed, while the line
    // remarks taken from it are trimmed. Both forms are checked again in the stored voucher.
    typeHere(QStringLiteral(" daily takings "));
    EXPECT_EQ(text("txt_RemarksDetail"), QStringLiteral("daily takings"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("dtp_Date"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo")) << "the number box and Go are locked";

    // Each pass starts and ends in the account number box. The last two Enters go from the amount
    // to the remarks and then add the row, with the remarks left as they were.
    for (const auto& [account, amount] : {std::pair{"130002", "750"}, std::pair{"110002", "250"}}) {
        typeHere(QString::fromLatin1(account));
        key(Qt::Key_Return);
        typeHere(QString::fromLatin1(amount));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
    }
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("1000"));

    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const qint64 id = voucherId(QStringLiteral("CR-1"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherID = ?"), {id}).toString(),
              QStringLiteral(" daily takings "));
    // Two rows of 750 and 250 become four lines, each credit followed directly by its cash debit,
    // while the grid still shows two entries below its heading.
    const std::vector<Line> expected{{130002, "Cr", 750, "daily takings"},
                                     {110001, "Dr", 750, "daily takings"},
                                     {110002, "Cr", 250, "daily takings"},
                                     {110001, "Dr", 250, "daily takings"}};
    EXPECT_EQ(lines(id), expected);
    EXPECT_EQ(grid()->rows(), 3);
}

ORVEX_DB_TEST(VoucherKeyboardTest);

} // namespace
} // namespace orvex::test
