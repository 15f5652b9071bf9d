#include "SaleInvoiceSession.h"

namespace orvex::test {
namespace {

// The entry line of the standard sale invoice as the clerk works it: the
// item fill and reset, the percent boxes, taking a row back and removing
// one by their keys on the grid, Esc in the cell editor, and the three steps
// of Cancel.
class SaleInvoiceEntryLineTest : public SaleInvoiceSession {};

TEST_P(SaleInvoiceEntryLineTest, ChoosingAnItemFillsTheLineAndItsOwnHintLabels)
{
    ScriptedMessages boxes;
    open();
    // Ali bought soap at 45 with 5 % off on an earlier invoice.
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("7"));
    typeInto("txt_Rate", QStringLiteral("45"));
    typeInto("txt_DiscPercent", QStringLiteral("5"));
    key(Qt::Key_Return);
    click("cmd_New");
    ASSERT_EQ(voucherCount(), 1) << boxes.lastText().toStdString();

    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("7"));
    EXPECT_EQ(text("txt_Rate"), QStringLiteral("50"));
    EXPECT_EQ(text("txt_DiscPercent"), QStringLiteral("5")) << "the party's last discount";
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("50"));
    EXPECT_EQ(text("txt_LineTotal"), QStringLiteral("47.5"));
    EXPECT_EQ(label("lbl_StockQty"), QStringLiteral("9"));
    EXPECT_EQ(label("lbl_LastRateHint"), QStringLiteral("Date : 45"));
    EXPECT_EQ(label("lbl_CostHint"), QStringLiteral("Total Amount : 40"));
    // The captions the hints once borrowed keep their own texts.
    EXPECT_EQ(label("lbl_Date"), QStringLiteral("Date :"));
    EXPECT_EQ(label("lbl_txt_TotalAmount"), QStringLiteral("Total Amount :"));

    // Oil was never sold to Ali: no discount, no last rate.
    box("txt_ItemCode")->selectAll();
    typeHere(QStringLiteral("8"));
    EXPECT_EQ(text("txt_Rate"), QStringLiteral("100"));
    EXPECT_EQ(text("txt_DiscPercent"), QString()) << "a last discount of 0 leaves the box empty";
    EXPECT_EQ(label("lbl_LastRateHint"), QStringLiteral("Date : "));

    // A code with leading zeros chooses the item; the box shows its code once left.
    box("txt_ItemCode")->selectAll();
    typeHere(QStringLiteral("007"));
    EXPECT_EQ(chooser("dbc_Item")->boundValue().toLongLong(), m_soap);
    key(Qt::Key_Return);
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("7"));
}

TEST_P(SaleInvoiceEntryLineTest, ACodeThatNamesNoItemResetsTheLineButKeepsWhatIsTyped)
{
    ScriptedMessages boxes;
    open();
    click("cmd_New");
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("7"));
    typeInto("txt_BatchNo", QStringLiteral("B-1"));
    focusOn("txt_ItemCode");
    box("txt_ItemCode")->end(false);
    typeHere(QStringLiteral("1"));   // 71: no such item
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("71"));
    EXPECT_FALSE(chooser("dbc_Item")->hasChoice());
    EXPECT_EQ(text("txt_BatchNo"), QStringLiteral("."));
    EXPECT_EQ(text("txt_Rate"), QStringLiteral("0"));
    EXPECT_EQ(label("lbl_StockQty"), QString());
    EXPECT_EQ(label("lbl_LastRateHint"), QStringLiteral("Date : "));
    EXPECT_EQ(label("lbl_CostHint"), QStringLiteral("Total Amount : "));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_Item")) << "no item: on to the chooser";
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A line of 999,999 at 999,999,999 fits the boxes, but its amount is past
// what the money columns hold to the cent: it is refused when it is added,
// naming the amount, and never reaches the grid or the books.
TEST_P(SaleInvoiceEntryLineTest, ALineTooLargeForTheMoneyColumnsIsRefusedWhenAdded)
{
    ScriptedMessages boxes;
    open();
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("7"));
    typeInto("txt_Qty", QStringLiteral("999999"));
    typeInto("txt_Rate", QStringLiteral("999999999"));
    focusOn("txt_DiscPercent");
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Amount is too large: a figure must be below 1,000,000,000,000."));
    EXPECT_EQ(grid()->rows(), 1) << "the header row only";
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Rate"));

    // Mended, the line goes in and the invoice saves.
    box("txt_Rate")->selectAll();
    typeHere(QStringLiteral("50"));
    focusOn("txt_DiscPercent");
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->rows(), 2);
    click("cmd_New");
    EXPECT_EQ(voucherCount(), 1) << boxes.lastText().toStdString();
}

TEST_P(SaleInvoiceEntryLineTest, PercentBoxesCapAt100AndEmptyWhenNotAbove0)
{
    ScriptedMessages boxes;
    open();
    click("cmd_New");
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("8"));
    typeInto("txt_Qty", QStringLiteral("2"));

    const struct {
        const char* box;
        const char* typed;
        const char* shown;
        const char* lineTotal;
    } cases[] = {
        {"txt_STaxPercent", "150", "100", "400"},
        {"txt_STaxPercent", "0", "", "200"},
        {"txt_STaxPercent", ".", "", "200"},
        {"txt_STaxPercent", "10", "10", "220"},
        {"txt_DiscPercent", "150", "100", "20"},
        {"txt_DiscPercent", "0", "0", "220"},   // the standard screen's discount keeps a typed 0
        {"txt_DiscPercent", "5", "5", "210"},
    };
    for (const auto& c : cases) {
        typeInto(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(c.box), QString::fromLatin1(c.shown)) << c.box << " " << c.typed;
        EXPECT_EQ(text("txt_LineTotal"), QString::fromLatin1(c.lineTotal)) << c.box << " " << c.typed;
    }
    // The discount's 0 stays until the line is computed again.
    typeInto("txt_DiscPercent", QStringLiteral("0"));
    typeInto("txt_Qty", QStringLiteral("3"));
    EXPECT_EQ(text("txt_DiscPercent"), QString());
    EXPECT_EQ(text("txt_LineTotal"), QStringLiteral("330"));
}

TEST_P(SaleInvoiceEntryLineTest, F4OnTheGridTakesARowBackAndClearPutsItBack)
{
    ScriptedMessages boxes;
    open();
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    keyLine(QStringLiteral("7"), QStringLiteral("2"));
    keyLine(QStringLiteral("8"), QStringLiteral("3"));
    ASSERT_EQ(grid()->rows(), 3);
    ASSERT_EQ(text("txt_NetAmount"), QStringLiteral("400"));

    takeBackRow(1);
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, 2), QStringLiteral("Oil"));
    EXPECT_EQ(chooser("dbc_Item")->boundValue().toLongLong(), m_soap);
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("7"));
    EXPECT_EQ(text("txt_Qty"), QStringLiteral("2"));
    EXPECT_EQ(text("txt_Rate"), QStringLiteral("50"));
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("100"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("300"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

    // While the line holds it: no second take-back, no save.
    takeBackRow(1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("First Clear the above entry...."));
    EXPECT_EQ(grid()->rows(), 2);
    boxes.clear();
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("First Clear the above entry...."));
    EXPECT_EQ(m_screen->mode(), Screen::Add);
    EXPECT_EQ(voucherCount(), 0);

    // Clear puts the row back where it stood.
    click("cmd_ClearEntry");
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(cell(1, 2), QStringLiteral("Soap"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("2"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("400"));
    EXPECT_EQ(text("txt_ItemCode"), QString());

    // Taken back, corrected (even to another item) and then cleared: the row
    // still comes back as it was.
    takeBackRow(2);
    typeInto("txt_ItemCode", QStringLiteral("7"));
    click("cmd_ClearEntry");
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(cell(2, 2), QStringLiteral("Oil"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("3"));

    // Taken back and added again: it returns as the last row with the change.
    takeBackRow(1);
    typeInto("txt_Qty", QStringLiteral("4"));
    focusOn("txt_Rate");
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(cell(1, 2), QStringLiteral("Oil"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("Soap"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("4"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("500"));

    boxes.clear();
    click("cmd_New");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(voucherCount(), 1);
    EXPECT_EQ(m_screen->mode(), Screen::Browse);

    // Browsing, F4 takes nothing back.
    takeBackRow(1);
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Delete on a grid row removes it once the clerk says yes; the hint under the
// grid names both keys while a document is entered. A row taken back keeps
// its place when a row above it goes.
TEST_P(SaleInvoiceEntryLineTest, DeleteOnTheGridRemovesARowAfterAQuestion)
{
    ScriptedMessages boxes;
    const qint64 rice = addItem(9, QStringLiteral("Rice"), 20);
    buy(rice, 10);
    open();
    auto* hint = child<QLabel>("lbl_GridKeys");
    EXPECT_FALSE(hint->isVisible()) << "browsing: the keys do nothing";
    alt('n');
    ASSERT_EQ(m_screen->mode(), Screen::Add);
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    keyLine(QStringLiteral("7"), QStringLiteral("2"));
    keyLine(QStringLiteral("8"), QStringLiteral("3"));
    keyLine(QStringLiteral("9"), QStringLiteral("5"));
    ASSERT_EQ(gridTitles(), (QStringList{"Soap", "Oil", "Rice"}));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("F4: take the line back     Del: remove the line"));

    boxes.answer(false);
    removeGridRow(2);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Remove the Selected Entry...\n[ Oil ]"));
    EXPECT_EQ(boxes.boxes().last().kind, ScriptedMessages::Kind::Question);
    EXPECT_EQ(gridTitles(), (QStringList{"Soap", "Oil", "Rice"})) << "No keeps the row";

    // Rice taken back, then soap removed above it: Clear puts rice back last.
    takeBackRow(3);
    ASSERT_EQ(gridTitles(), (QStringList{"Soap", "Oil"}));
    boxes.answer(true);
    removeGridRow(1);
    EXPECT_EQ(gridTitles(), QStringList{"Oil"});
    EXPECT_EQ(focusedName(), QStringLiteral("Grid"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("300"));
    alt('r');
    EXPECT_EQ(gridTitles(), (QStringList{"Oil", "Rice"}));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("400"));

    boxes.clear();
    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), Screen::Browse);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE ItemID IS NOT NULL")).toInt(), 2 + 3)
        << "the bought lines and the two saved ones";
    EXPECT_FALSE(hint->isVisible());
}

// Esc in the grid's cell editor drops what was typed there and gives the
// grid the focus; the document stays open.
TEST_P(SaleInvoiceEntryLineTest, EscInTheCellEditorDropsTheTypedValue)
{
    ScriptedMessages boxes;
    open();
    alt('n');
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    keyLine(QStringLiteral("7"), QStringLiteral("2"));
    ASSERT_TRUE(tabToGrid());
    key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 4 && grid()->currentColumn() != 4; ++i)
        key(Qt::Key_Right);
    ASSERT_EQ(grid()->currentColumn(), 4);
    typeHere(QStringLiteral("1"));   // opens the editor on Qty
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    retype(QStringLiteral("9"));
    key(Qt::Key_Escape);
    EXPECT_EQ(cell(1, 4), QStringLiteral("2"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("100"));
    EXPECT_EQ(focusedName(), QStringLiteral("Grid"));
    EXPECT_FALSE(box("txt_Grid")->isVisible());
    EXPECT_EQ(m_screen->mode(), Screen::Add);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    // Nothing typed is written on a later save either.
    alt('s');
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Qty FROM VoucherDetails WHERE ItemID = ? AND VoucherID = ?"),
                          {m_soap, m_screen->shownId()})
                  .toDouble(),
              2);
}

TEST_P(SaleInvoiceEntryLineTest, ATakenBackItemNoLongerListedCanBeAddedAgain)
{
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("2")}});
    ASSERT_EQ(voucherCount(), 1) << boxes.lastText().toStdString();
    db().exec(QStringLiteral("UPDATE Items SET Discontinue = 1 WHERE ItemID = ?"), {m_soap});

    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    takeBackRow(1);
    EXPECT_EQ(chooser("dbc_Item")->currentText(), QStringLiteral("Soap"));
    typeInto("txt_Qty", QStringLiteral("3"));
    focusOn("txt_Rate");
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 2) << boxes.lastText().toStdString();
    EXPECT_EQ(cell(1, 4), QStringLiteral("3"));
    click("cmd_New");
    EXPECT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Qty FROM VoucherDetails WHERE ItemID = ?"), {m_soap}).toDouble(), 3);
}

TEST_P(SaleInvoiceEntryLineTest, CancelClearsTheLineThenMovesToAddLessThenAsks)
{
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("1")}});
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("8"), QStringLiteral("1")}});
    ASSERT_EQ(voucherCount(), 2) << boxes.lastText().toStdString();
    click("cmd_First");
    ASSERT_EQ(m_screen->statusText(), QStringLiteral("Record:1/2"));
    const qint64 first = m_screen->shownId();

    click("cmd_New");
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:3/3"));
    keyLine(QStringLiteral("8"), QStringLiteral("2"));
    // 1. A half-typed line: Esc clears it, nothing is asked.
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("7"));
    typeInto("txt_Qty", QStringLiteral("5"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->mode(), Screen::Add);
    EXPECT_EQ(text("txt_ItemCode"), QString());
    EXPECT_EQ(text("txt_Qty"), QStringLiteral("1"));
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

    // 2. Esc from another control goes to the Add/Less box, nothing is asked;
    // a quantity typed without a code stays.
    typeInto("txt_Qty", QStringLiteral("5"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(focusedName(), QStringLiteral("txt_AddLess"));
    EXPECT_EQ(text("txt_Qty"), QStringLiteral("5"));
    EXPECT_EQ(m_screen->mode(), Screen::Add);
    focusOn("txt_Expense");
    key(Qt::Key_Escape);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_AddLess"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

    // 3. The button itself asks; No keeps everything.
    boxes.answer(false);
    click("cmd_Close");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().last().kind, ScriptedMessages::Kind::Question);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Voucher Cancellation"));
    EXPECT_EQ(m_screen->mode(), Screen::Add);
    EXPECT_EQ(grid()->rows(), 2);

    // Yes: the document shown before New, as stored; nothing written.
    boxes.answer(true);
    click("cmd_Close");
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
    EXPECT_EQ(m_screen->shownId(), first);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/2"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Soap"));
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));
    EXPECT_EQ(voucherCount(), 2);
    EXPECT_FALSE(child<QWidget>("FrameEntry")->isVisible()) << "browsing hides the entry line";
}

TEST_P(SaleInvoiceEntryLineTest, CancellingAnEditShowsTheStoredDocumentAgain)
{
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("2")}});
    const qint64 id = m_screen->shownId();
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Edit this Record..."));
    EXPECT_EQ(boxes.boxes().last().title, QString()) << "the program's own title";
    takeBackRow(1);
    typeInto("txt_Qty", QStringLiteral("6"));
    focusOn("txt_Rate");
    key(Qt::Key_Return);
    typeInto("txt_Expense", QStringLiteral("20"));
    ASSERT_EQ(text("txt_NetAmount"), QStringLiteral("320"));

    boxes.answer(true);
    key(Qt::Key_Escape);   // from the expense box: to Add/Less
    EXPECT_EQ(focusedName(), QStringLiteral("txt_AddLess"));
    click("cmd_Close");
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
    EXPECT_EQ(m_screen->shownId(), id);
    EXPECT_EQ(cell(1, 4), QStringLiteral("2"));
    EXPECT_EQ(text("txt_Expense"), QStringLiteral("0"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("100"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NetAmount FROM Voucher WHERE VoucherID = ?"), {id}).toDouble(), 100);
}

ORVEX_DB_TEST(SaleInvoiceEntryLineTest);

} // namespace
} // namespace orvex::test
