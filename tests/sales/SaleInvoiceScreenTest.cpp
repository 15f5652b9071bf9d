#include "SaleInvoiceSession.h"

#include "catalogue/ItemQueries.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// Adds nothing to the session; it gives these tests a suite name of their own for the
// instantiation at the end.
class SaleInvoiceScreenTest : public SaleInvoiceSession {};

// Follows one invoice from the keys to the header, the postings, the stock and the party's
// balance. The lines give 100 + 300 = 400, tax of 30 makes 430, and the two discounts of 15 bring
// the net back to 400.
TEST_P(SaleInvoiceScreenTest, AClerkKeysAWholeInvoiceAndItIsInTheBooks)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open();
    keyInvoice(lists);
    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));

    const db::RecordSet header = db().query(QStringLiteral("SELECT * FROM Voucher WHERE VoucherNo = 'SI-1'"));
    ASSERT_EQ(header.recordCount(), 1);
    // Both sides are compared as text, so the column types the database returns do not matter. The
    // column name is printed on a mismatch.
    const struct {
        const char* column;
        QVariant value;
    } columns[] = {{"BankAccountID", 130002}, {"BookedByID", 240001}, {"DeliveredByID", 240001},
                   {"TransID", 250001},       {"BillNo", "B7"},       {"Remarks", "SI.No. 1"},
                   {"Amount", 400},           {"SaleTax", 30},        {"TotalAmount", 430},
                   {"Discount", 15},          {"InvDiscount", 15},    {"NetAmount", 400},
                   {"Cash", 100},             {"AddLess", 0},         {"PrvBalance", 0},
                   {"EntryModel", 0}};
    for (const auto& c : columns)
        EXPECT_EQ(header.field(QString::fromLatin1(c.column)).toString(), c.value.toString()) << c.column;

    const qint64 id = header.field(QStringLiteral("VoucherID")).toLongLong();
    // Debits are negative and credits positive here, and the whole list adds up to zero. The
    // comparison includes the order of the lines: items first, then tax, discounts, the party and
    // the cash.
    const std::vector<Posted> expected{
        {310001, 100, QStringLiteral("SI.No. 1, Soap - 2 @ 50")},
        {310001, 300, QStringLiteral("SI.No. 1, Oil - 3 @ 100")},
        {210001, 30, QStringLiteral("SI.No. 1")},
        {420001, -15, QStringLiteral("SI.No. 1")},
        {420002, -15, QStringLiteral("SI.No. 1")},
        {130002, -400, QStringLiteral("SI.No. 1")},
        {130002, 100, QStringLiteral("SI.No. 1, Cash Received")},
        {110001, -100, QStringLiteral("SI.No. 1, Cash Received")},
    };
    EXPECT_EQ(postings(id), expected);
    const settings::AppSettings& s = settings::appSettings();
    // Ten soaps were in stock and two are sold.
    EXPECT_EQ(catalogue::stockBalance(db(), catalogue::stockSettingsOf(s), s.gSessionID, m_soap, today(), true), 8);
    // Debits count as positive in this query, the reverse of the postings above: 400 for the
    // invoice less 100 cash leaves 300 owed.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END)"
                                         " FROM VoucherDetails WHERE AccountNo = 130002"))
                  .toDouble(),
              300);
}

// Search has no action of its own on the invoice screens; it is enabled while
// browsing once there are invoices, and disabled while one is keyed.
TEST_P(SaleInvoiceScreenTest, SearchIsEnabledWhileBrowsingInvoices)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open();
    EXPECT_FALSE(button("cmd_Search")->isEnabled()) << "no invoice yet";
    keyInvoice(lists);
    EXPECT_FALSE(button("cmd_Search")->isEnabled());
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_TRUE(button("cmd_Search")->isEnabled());
    // Edit asks a question first. Enter takes its default button, which here lets the edit go on,
    // unlike the stock question further down.
    boxes.pressEnter();
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    EXPECT_FALSE(button("cmd_Search")->isEnabled());
}

// Changes the soap quantity, tries a refused value on the oil line, saves and then deletes. The
// voucher must keep its id through the update, and both its header and its postings must go with
// the delete.
TEST_P(SaleInvoiceScreenTest, EditUpdateAndDeleteFromTheKeyboard)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open();
    keyInvoice(lists);
    alt('s');
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const qint64 id = m_screen->shownId();

    // Queued before the key, because Edit asks for confirmation before it changes the mode.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    // The soap line's quantity changes in the cell editor: Tab into the grid,
    // arrows to the quantity cell, a key opens the editor on it.
    for (int i = 0; i < 12 && focusedName() != u"Grid"; ++i)
        key(Qt::Key_Tab);
    // The loop above gives up after twelve Tabs, so a broken tab order fails here instead of
    // hanging.
    ASSERT_EQ(focusedName(), QStringLiteral("Grid"));
    for (int i = 0; i < 8 && grid()->currentColumn() != 4; ++i)
        key(grid()->currentColumn() < 4 ? Qt::Key_Right : Qt::Key_Left);
    // Grid rows count from 0 without the header, while textMatrix() counts the header as row 0.
    // This soap line is therefore row 1 in the checks below.
    ASSERT_EQ(grid()->currentRow(), 0);
    ASSERT_EQ(grid()->currentColumn(), 4);
    key(Qt::Key_4);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    // The key that opens the editor is not taken as input: the old quantity is still there until
    // the new one is typed.
    EXPECT_EQ(box("txt_Grid")->text(), QStringLiteral("2"));
    typeHere(QStringLiteral("4"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->textMatrix(1, 4), QStringLiteral("4"));
    // Column 12 is the line amount, 4 x 50 = 200. That is 100 more than before, so the net goes
    // from 400 to 500.
    EXPECT_EQ(grid()->textMatrix(1, 12), QStringLiteral("200"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("500"));
    // Enter went on to the oil line's batch; Right to its quantity, where 0 is
    // refused and the editor stays.
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    key(Qt::Key_Right);
    EXPECT_EQ(box("txt_Grid")->text(), QStringLiteral("3"));
    typeHere(QStringLiteral("0"));
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Product Quantity is Missing"));
    // The refused 0 never reaches the grid, and the old quantity has to be typed again before
    // Enter moves on.
    EXPECT_EQ(grid()->textMatrix(2, 4), QStringLiteral("3"));
    typeHere(QStringLiteral("3"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New")) << "past the last cell, Update";
    key(Qt::Key_Return);
    // The two boxes are the edit question and the missing quantity, so the update itself raised
    // none.
    EXPECT_EQ(boxes.boxes().size(), 2) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(m_screen->shownId(), id);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NetAmount FROM Voucher WHERE VoucherID = ?"), {id}).toDouble(), 500);
    // The item line was posted anew with the changed quantity, in both its amount and its remark.
    EXPECT_EQ(postings(id).front(), (Posted{310001, 200, QStringLiteral("SI.No. 1, Soap - 4 @ 50")}));

    boxes.answer(true);
    alt('d');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(voucherCount(), 0);
    EXPECT_TRUE(postings(id).empty());
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
}

// The first save fails part way and the second succeeds with nothing typed again.
TEST_P(SaleInvoiceScreenTest, ADatabaseFailureKeepsEverythingTypedAndWritesNothing)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open();
    keyInvoice(lists);
    // Only the detail table is broken, so a header could still be written on its own. The voucher
    // count of 0 below shows that none is left behind.
    db().exec(QStringLiteral("ALTER TABLE VoucherDetails RENAME COLUMN Remarks TO Remarks2"));
    alt('s');
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    // The header row and both item lines are still in the grid.
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("400"));
    EXPECT_EQ(voucherCount(), 0);
    db().exec(QStringLiteral("ALTER TABLE VoucherDetails RENAME COLUMN Remarks2 TO Remarks"));
    alt('s');
    // Still the one box from the failed save, so the retry went through silently.
    EXPECT_EQ(boxes.boxes().size(), 1) << boxes.lastText().toStdString();
    EXPECT_EQ(voucherCount(), 1);
}

TEST_P(SaleInvoiceScreenTest, RightsAreReadAgainWhenSaving)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open();
    keyInvoice(lists);
    // The rights change after the screen is open and the invoice is keyed, so a refusal can only
    // come from reading them again at the save.
    signInWithLetters(db(), {{QStringLiteral("mnuSaleInvoice"), QLatin1Char('V')}});
    alt('s');
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(voucherCount(), 0);
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
}

// Enter on the stock question answers No, its default button.
TEST_P(SaleInvoiceScreenTest, ShortStockAsksAndEnterKeepsTheLineOut)
{
    // The settings are copied, changed and put back as a whole, before the screen opens.
    settings::AppSettings s = settings::appSettings();
    s.gCheckStockQTY = 1;
    settings::setAppSettings(s);
    ScriptedMessages boxes;
    open();
    key(Qt::Key_Return);
    box("txt_ItemCode")->setFocus();
    typeHere(QStringLiteral("7"));
    box("txt_Qty")->setFocus();
    box("txt_Qty")->selectAll();
    typeHere(QStringLiteral("10"));
    // The bonus counts against the stock too: 10 sold and 1 free make 11, one more than the 10
    // there are.
    box("txt_Bonus")->setFocus();
    typeHere(QStringLiteral("1"));
    // Has to be set before Return on the rate, since the question comes up while that key is being
    // handled.
    boxes.pressEnter();
    box("txt_Rate")->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("There is InSufficent Stock Qty For This Item [ Soap ] \r\n Do You Want To "
                                               "Stock Out This Product in Negative Stock..."));
    EXPECT_EQ(boxes.boxes().last().defaultButton, ui::DefaultButton::No);
    // Only the header row is left, so the line was not added.
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_Item"));
    box("txt_Bonus")->setFocus();
    box("txt_Bonus")->selectAll();
    // Clearing the bonus brings the need down to 10, equal to the stock, and the line goes in.
    QTest::keyClick(box("txt_Bonus"), Qt::Key_Backspace);
    box("txt_Rate")->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->rows(), 2) << "exactly the stock passes";
}

// Item 8 sells at 100, so a preset of 25 gives a net of 125 and one of -10 gives 90. An addition
// is credited to 310002, a deduction debited to 420002.
TEST_P(SaleInvoiceScreenTest, TheAddLessPresetCountsInTheNetAndIsPosted)
{
    const struct {
        int preset;
        const char* net;
        Posted line;
    } cases[] = {
        {25, "125", {310002, 25, QStringLiteral("SI.No. %1, Add/Less")}},
        {-10, "90", {420002, -10, QStringLiteral("SI.No. %1, Add/Less")}},
    };
    ScriptedMessages boxes;
    open();
    int number = 0;
    for (const auto& c : cases) {
        settings::AppSettings s = settings::appSettings();
        s.gAddLess = c.preset;
        settings::setAppSettings(s);
        // New fills the Add/Less box from the settings, so the preset has to be stored before this
        // click.
        click("cmd_New");
        EXPECT_EQ(text("txt_AddLess"), QString::number(c.preset));
        typeInto("txt_AccountNo", QStringLiteral("130002"));
        keyLine(QStringLiteral("8"), QStringLiteral("1"));
        EXPECT_EQ(text("txt_NetAmount"), QString::fromLatin1(c.net)) << c.preset;
        click("cmd_New");
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
        const std::vector<Posted> lines = postings(m_screen->shownId());
        Posted expected = c.line;
        // Both cases save on the same screen, so the invoice number in the remark goes from 1 to
        // 2.
        expected.remarks = expected.remarks.arg(++number);
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << c.preset;
        double sum = 0;
        for (const Posted& line : lines)
            sum += line.amount;
        // With 25, the credits of 100 and 25 meet a party debit of 125. The tolerance is for
        // summing doubles.
        EXPECT_NEAR(sum, 0, 1e-9) << "the invoice balances with its Add/Less, " << c.preset;
    }
}

TEST_P(SaleInvoiceScreenTest, SaveWritesTheCellStillBeingEdited)
{
    ScriptedMessages boxes;
    open();
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    keyLine(QStringLiteral("7"), QStringLiteral("2"));
    QTableWidgetItem* qty = grid()->item(0, 4);
    // The cell's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the grid itself.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualItemRect(qty).center());
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    typeHere(QStringLiteral("5"));
    // No Return was pressed after the 5, so the new quantity is still only in the cell editor when
    // the save starts.
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Qty FROM VoucherDetails WHERE ItemID = ?"), {m_soap}).toDouble(), 5);
    // Five soaps at 50; a net of 100 would mean the old quantity had been saved.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NetAmount FROM Voucher WHERE VoucherNo = 'SI-1'")).toDouble(), 250);
}

TEST_P(SaleInvoiceScreenTest, StartRefusesWithoutSalesmen)
{
    // Removes every account directly under 240000 before the screen is built, so it finds none
    // when it starts.
    db().exec(QStringLiteral("DELETE FROM Accounts WHERE ParentAccount = 240000"));
    ScriptedMessages boxes;
    m_screen = std::make_unique<TradeDocumentScreen>(db(), trade::screenConfig(QStringLiteral("frm_SalesInvoice")));
    m_screen->show();
    // Runs the event loop briefly, so that a message raised only after show() has returned is
    // caught as well.
    QTest::qWait(10);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Salesman is Defined. Please First Make At least One Salesman."));
}

ORVEX_DB_TEST(SaleInvoiceScreenTest);

} // namespace
} // namespace orvex::test
