/*
 * Drives the fat-based purchase invoice screen through keystrokes and checks what it shows, stores
 * and allows. The fixture opens the screen, starts a new invoice and leaves the focus on the item
 * code box. From there one test works on the entry line alone, and another takes a two-line
 * invoice through saving, showing, cell editing, updating and taking a line back. The last stores
 * an invoice from the standard screen and opens it here. Expected values are literals worked out
 * by hand, so a change in rounding or column order shows up directly.
 */
#include "PurchaseSession.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// The fat-based purchase invoice: milk bought by quantity and fat, priced,
// stocked and posted by the net quantity fat x quantity / 500.
class FatPurchaseInvoiceTest : public PurchaseSession {
protected:
    // Leaves an invoice in Add mode with the supplier entered and the focus on the code box. A
    // failed ASSERT here returns from this helper only, not from the calling test, so later
    // failures in a test may start here.
    void openNew()
    {
        open(QStringLiteral("frm_PurchaseInvoice3"));
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        typeHere(QString::number(Supplier));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    }
};

TEST_P(FatPurchaseInvoiceTest, TheEntryLineComputesTheNetQuantityAsQuantityFatOrRateIsTyped)
{
    ScriptedMessages boxes;
    openNew();
    // An untouched entry line shows a net quantity of 1 with the fat empty. The net box is
    // disabled because its value is derived, which is also why Enter goes from the fat straight to
    // the rate.
    EXPECT_EQ(text("txt_NetQTY"), QStringLiteral("1"));
    EXPECT_EQ(text("txt_FAT"), QString());
    EXPECT_FALSE(box("txt_NetQTY")->isEnabled());
    typeHere(QStringLiteral("9"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));

    // Typed in the order the Enter key takes: quantity, fat, rate.
    const struct {
        const char* qty;
        const char* fat;
        const char* rate;
        const char* netQty;
        const char* amount;
    } cases[] = {
        {"3", "6.5", "1000", "0.04", "40"},     // 0.039: the amount is of the rounded net quantity
        {"37", "4.3", "500", "0.32", "160"},    // 0.3182
        {"100", "5", "10", "1", "10"},
        {"100", "500", "2", "100", "200"},
        {"1.2345", "", "2", "1.2345", "2.47"},  // no fat: the quantity itself, unrounded
        {"1", "1", "50", "0", "0"},             // 0.002
    };
    // The cases share one entry line, so each starts with the previous case's values still in the
    // boxes and has to replace all three.
    for (const auto& c : cases) {
        focusOn("txt_Qty");
        retype(QString::fromLatin1(c.qty));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_FAT"));
        retype(QString::fromLatin1(c.fat));
        // An empty string types nothing, so a Backspace is needed to remove the 500 left by the
        // case before. If only its last digit went, a fat of 50 would give 1.2345 x 50 / 500 =
        // 0.12 instead of 1.2345.
        if (!*c.fat)
            QTest::keyClick(box("txt_FAT"), Qt::Key_Backspace);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate")) << "past the net quantity";
        retype(QString::fromLatin1(c.rate));
        EXPECT_EQ(text("txt_NetQTY"), QString::fromLatin1(c.netQty)) << c.qty << " x " << c.fat;
        EXPECT_EQ(text("txt_Amount"), QString::fromLatin1(c.amount)) << c.qty << " x " << c.fat;
    }

    // A fat typed after the rate reprices the line at once.
    focusOn("txt_Qty");
    retype(QStringLiteral("3"));
    focusOn("txt_FAT");
    retype(QStringLiteral("6.5"));
    EXPECT_EQ(text("txt_NetQTY"), QStringLiteral("0.04"));
    // The rate is still 50 from the last case, so the rounded net quantity gives 0.04 x 50 = 2;
    // the unrounded 0.039 would give 1.95.
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("2"));
    EXPECT_EQ(text("txt_LineTotal"), QStringLiteral("2"));

    // A net quantity that rounds to nothing posts nothing: the line is refused.
    focusOn("txt_Qty");
    // Quantity, fat and rate are all filled in here, so only the net quantity, 1 x 1 / 500 = 0.002
    // rounded to 0, can cause the refusal.
    retype(QStringLiteral("1"));
    focusOn("txt_FAT");
    retype(QStringLiteral("1"));
    focusOn("txt_Rate");
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Product Quantity is Missing"));
    // The heading counts as a row, so one row means no line was added.
    EXPECT_EQ(grid()->rows(), 1);
}

TEST_P(FatPurchaseInvoiceTest, AMilkPurchaseIsPostedByItsNetQuantityAndShowsItsFatAgain)
{
    ScriptedMessages boxes;
    openNew();
    keyLine(QStringLiteral("9"), QStringLiteral("37"), QStringLiteral("500"), QStringLiteral("4.3"));
    keyLine(QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("40"), QString());
    ASSERT_EQ(grid()->rows(), 3);
    // Column 4 holds the typed quantity, 5 the fat, 6 the net quantity, 7 the rate and 8 the
    // amount. The cell edit further down relies on these positions.
    const QStringList milkRow = {QString::number(m_milk), "9", "Milk", ".", "37", "4.3", "0.32", "500", "160", "0",
                                 "0", "0", "0", "160"};
    for (int col = 0; col < milkRow.size(); ++col)
        EXPECT_EQ(cell(1, col), milkRow[col]) << "col " << col;
    EXPECT_EQ(cell(2, 4), QStringLiteral("2"));
    EXPECT_EQ(cell(2, 5), QStringLiteral("0"));
    EXPECT_EQ(cell(2, 6), QStringLiteral("2"));
    EXPECT_EQ(text("txt_TotalItems"), QStringLiteral("2"));
    // Milk 0.32 x 500 = 160 plus soap 2 x 40 = 80.
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("240"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const qint64 id = m_screen->shownId();

    const db::RecordSet milk = db().query(
        QStringLiteral("SELECT Qty, FQTY, FAT, Bonus, Rate, Amount, DrOrCr, Remarks FROM VoucherDetails"
                       " WHERE VoucherID = ? AND ItemID = ?"),
        {id, m_milk});
    ASSERT_EQ(milk.recordCount(), 1);
    // Qty stores the net quantity and FQTY the typed one; swapping them would post 37 units
    // instead of 0.32.
    EXPECT_DOUBLE_EQ(milk.field(QStringLiteral("Qty")).toDouble(), 0.32);
    EXPECT_EQ(milk.field(QStringLiteral("FQTY")).toDouble(), 37);
    EXPECT_DOUBLE_EQ(milk.field(QStringLiteral("FAT")).toDouble(), 4.3);
    EXPECT_EQ(milk.field(QStringLiteral("Bonus")).toDouble(), 0);
    EXPECT_EQ(milk.field(QStringLiteral("Amount")).toDouble(), 160);
    EXPECT_EQ(milk.field(QStringLiteral("DrOrCr")).toString(), QStringLiteral("Dr"));
    EXPECT_EQ(milk.field(QStringLiteral("Remarks")).toString(), QStringLiteral("PI.No. 1, Milk - 0.32 @ 500"));
    const db::RecordSet soap =
        db().query(QStringLiteral("SELECT Qty, FQTY, FAT FROM VoucherDetails WHERE VoucherID = ? AND ItemID = ?"),
                   {id, m_soap});
    EXPECT_EQ(soap.field(QStringLiteral("Qty")).toDouble(), 2);
    EXPECT_EQ(soap.field(QStringLiteral("FQTY")).toDouble(), 2) << "no fat: the typed quantity is the net one";
    EXPECT_EQ(soap.field(QStringLiteral("FAT")).toDouble(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EntryModel FROM Voucher WHERE VoucherID = ?"), {id}).toInt(), 4);
    EXPECT_EQ(itemColumn(m_milk, "PRate2"), 500) << "the rate per net unit";
    EXPECT_EQ(itemColumn(m_milk, "PRate"), 500);
    EXPECT_EQ(imbalanceOf(id), 0);

    // Shown again: the typed quantity, the fat and the net quantity.
    alt('f');
    for (int col = 0; col < milkRow.size(); ++col)
        EXPECT_EQ(cell(1, col), milkRow[col]) << "shown, col " << col;

    // The cell editor corrects the typed quantity; the net quantity follows.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    ASSERT_TRUE(tabTo(QStringLiteral("Grid")));
    // Steps towards the typed quantity column from either side; the limit of 8 keeps a stuck
    // cursor from looping forever.
    for (int i = 0; i < 8 && grid()->currentColumn() != 4; ++i)
        key(grid()->currentColumn() < 4 ? Qt::Key_Right : Qt::Key_Left);
    // The grid's current row leaves out the heading, so its row 0 is the line that cell() reads as
    // row 1.
    ASSERT_EQ(grid()->currentRow(), 0);
    key(Qt::Key_1);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    // The digit only opens the editor: the box still holds 37, not 1.
    EXPECT_EQ(text("txt_Grid"), QStringLiteral("37"));
    typeHere(QStringLiteral("100"));
    key(Qt::Key_Return);
    // 100 x 4.3 / 500 = 0.86, times 500 is 430; with the soap's 80 the net is 510.
    EXPECT_EQ(cell(1, 6), QStringLiteral("0.86"));
    EXPECT_EQ(cell(1, 8), QStringLiteral("430"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("510"));
    alt('u');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    const db::RecordSet updated = db().query(
        QStringLiteral("SELECT Qty, FQTY, FAT, Amount FROM VoucherDetails WHERE VoucherID = ? AND ItemID = ?"),
        {id, m_milk});
    EXPECT_DOUBLE_EQ(updated.field(QStringLiteral("Qty")).toDouble(), 0.86);
    EXPECT_EQ(updated.field(QStringLiteral("FQTY")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(updated.field(QStringLiteral("FAT")).toDouble(), 4.3);
    EXPECT_EQ(updated.field(QStringLiteral("Amount")).toDouble(), 430);
    EXPECT_EQ(imbalanceOf(id), 0);

    // Taken back, the line shows its own fat and net quantity.
    boxes.answer(true);
    alt('e');
    takeBackRow(1);
    EXPECT_EQ(text("txt_Qty"), QStringLiteral("100"));
    EXPECT_EQ(text("txt_FAT"), QStringLiteral("4.3"));
    EXPECT_EQ(text("txt_NetQTY"), QStringLiteral("0.86"));
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("430"));
}

// The invoices of every purchase invoice screen share the "PI-" numbers;
// the fat screen shows a standard one but leaves its editing to its own screen.
TEST_P(FatPurchaseInvoiceTest, AStandardInvoiceIsShownButEditedOnlyOnItsOwnScreen)
{
    storeInvoice(QStringLiteral("frm_PurchaseInvoice"), {line(m_soap, QStringLiteral("Soap"), 2, 40)});
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseInvoice3"));
    // A line without fat shows its quantity in both columns.
    EXPECT_EQ(cell(1, 4), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("2"));
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    EXPECT_TRUE(m_screen->statusText().contains(QStringLiteral("Purchase Invoice")))
        << m_screen->statusText().toStdString();
}

ORVEX_DB_TEST(FatPurchaseInvoiceTest);

} // namespace
} // namespace orvex::test
