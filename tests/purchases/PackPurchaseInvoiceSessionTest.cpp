#include "PackPurchaseSession.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/NumberText.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

class PackPurchaseInvoiceSessionTest : public PackPurchaseSession {
protected:
    void SetUp() override
    {
        PackPurchaseSession::SetUp();
        if (IsSkipped())
            return;
        open(QStringLiteral("frm_PurchaseInvoice2"));
    }

    // New, then the supplier by its number through the party's access key;
    // Enter goes on past the remarks to the code box.
    void keyNewInvoice()
    {
        keyNew();
        ASSERT_EQ(focusedName(), QStringLiteral("dbc_Item"));
        alt('m');
        ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        typeHere(QString::number(Supplier));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Remarks"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    }

    // A scanned barcode with its Enter goes straight to the packs.
    void scan(const char* barcode)
    {
        ASSERT_TRUE(tabTo(QStringLiteral("txt_ItemCode")));
        typeHere(QString::fromLatin1(barcode));
        key(Qt::Key_Return);
    }
};

// A whole invoice from the keyboard: soap scanned, priced from its carton
// rate with tax and discount; oil picked by name with F1 at a new carton
// rate; a 10 % invoice discount and cash above the net, which is capped.
// The save stores the pack columns and the invoice discount percentage,
// balances, and sets both items' pack and loose purchase rates.
TEST_P(PackPurchaseInvoiceSessionTest, KeysAWholeInvoiceAndSetsTheItemsPurchaseRates)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    keyNewInvoice();
    EXPECT_EQ(text("txt_Remarks"), QStringLiteral("PI.No. 1"));
    EXPECT_TRUE(child<ui::DateEdit>("dtp_ExpDate")->isNull()) << "no invented expiry";

    scan("8964000100017");
    EXPECT_EQ(chooser("dbc_Item")->boundValue().toLongLong(), m_soap);
    EXPECT_EQ(text("txt_PSize"), QStringLiteral("12"));
    EXPECT_EQ(text("txt_PackRate"), QStringLiteral("120"));
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Packs"));
    retype(QStringLiteral("2"));
    key(Qt::Key_Return);
    retype(QStringLiteral("3"));
    EXPECT_EQ(text("txt_Qty"), QStringLiteral("27"));
    EXPECT_EQ(text("txt_Rate"), QStringLiteral("10"));
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("270"));
    // Tab on to the tax and discount; Enter in the discount adds the line.
    ASSERT_TRUE(tabTo(QStringLiteral("txt_STaxPercent")));
    typeHere(QStringLiteral("10"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_DiscPercent"));
    typeHere(QStringLiteral("5"));
    EXPECT_EQ(text("txt_LineTotal"), QStringLiteral("283.5"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 2) << boxes.lastText().toStdString();
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("8964000100017"));

    // Enter in the empty code box goes to the item list; F1 there picks by name.
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("dbc_Item"));
    lists.pick(QStringLiteral("ItemID"), m_oil);
    key(Qt::Key_F1);
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("8964000100024")) << "the barcode, not the item code";
    keyPacks(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("450"));
    ASSERT_EQ(grid()->rows(), 3) << boxes.lastText().toStdString();
    EXPECT_EQ(cell(2, 10), QStringLiteral("75"));
    EXPECT_EQ(cell(2, 12), QStringLiteral("600"));

    // Gross 870 + 27 tax; 13.5 item discount; 10 % of the gross off.
    // Alt+I reaches the invoice discount; its percentage stands just before it.
    alt('i');
    key(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_InvDiscPercent"));
    typeHere(QStringLiteral("10"));
    EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("897"));
    EXPECT_EQ(text("txt_InvDiscAmount"), QStringLiteral("89.7"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("793.8"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_CashPaid"));
    typeHere(QStringLiteral("900"));
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("793.8")) << "cash paid is capped at the net";
    EXPECT_EQ(text("txt_Balance"), QStringLiteral("0"));

    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    const qint64 id = m_screen->shownId();
    EXPECT_EQ(column(id, "VoucherNo").toString(), QStringLiteral("PI-1"));
    EXPECT_EQ(column(id, "BankAccountID").toLongLong(), Supplier);
    EXPECT_DOUBLE_EQ(column(id, "InvDiscPercent").toDouble(), 10);
    EXPECT_DOUBLE_EQ(column(id, "InvDiscount").toDouble(), 89.7);
    EXPECT_DOUBLE_EQ(column(id, "Cash").toDouble(), 793.8);
    const db::RecordSet lines = itemLines(id);
    ASSERT_EQ(lines.recordCount(), 2);
    const auto number = [&](int row, const char* name) { return lines.value(row, QLatin1String(name)).toDouble(); };
    EXPECT_EQ(number(0, "Qty"), 27);
    EXPECT_EQ(number(0, "Rate"), 10);
    EXPECT_EQ(number(0, "PSize"), 12);
    EXPECT_EQ(number(0, "Packs"), 2);
    EXPECT_EQ(number(0, "Lose"), 3);
    EXPECT_EQ(number(0, "PackRate"), 120);
    EXPECT_EQ(lines.value(0, QStringLiteral("DrOrCr")).toString(), QStringLiteral("Dr"));
    EXPECT_EQ(lines.value(0, QStringLiteral("Remarks")).toString(), QStringLiteral("PI.No. 1, Soap - 27 @ 10"));
    EXPECT_TRUE(lines.value(0, QStringLiteral("ExpiryDate")).isNull());
    EXPECT_EQ(number(1, "Qty"), 8);
    EXPECT_EQ(imbalanceOf(id), 0);
    EXPECT_EQ(itemColumn(m_soap, "PRate"), 120);
    EXPECT_EQ(itemColumn(m_soap, "PRate2"), 10);
    EXPECT_EQ(itemColumn(m_oil, "PRate"), 450);
    EXPECT_EQ(itemColumn(m_oil, "PRate2"), 75);
    // Shown again: the supplier's balance before this invoice, as stored with it.
    const double before = column(id, "PrvBalance").toDouble();
    EXPECT_EQ(label("lbl_Balance"), ui::plainNumber(before));
    EXPECT_EQ(cell(2, 1), QStringLiteral("8964000100024"));

    // Edit: another line at other rates; the update leaves every item's rates alone.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    ASSERT_EQ(focusedName(), QStringLiteral("dbc_Item"));
    db().exec(QStringLiteral("UPDATE Items SET BarCode = '9' WHERE ItemID = ?"), {m_milk});
    key(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    scan("9");
    keyPacks(QStringLiteral("1"), QString(), QStringLiteral("999"));
    ASSERT_EQ(grid()->rows(), 4) << boxes.lastText().toStdString();
    alt('u');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(itemLines(id).recordCount(), 3);
    // The milk is owed now, yet the invoice still shows the balance it was made against.
    EXPECT_NE(supplierBalance(), before);
    EXPECT_EQ(column(id, "PrvBalance").toDouble(), before);
    EXPECT_EQ(label("lbl_Balance"), ui::plainNumber(before));
    EXPECT_EQ(itemColumn(m_milk, "PRate"), 1000) << "an update sets no rate";
    EXPECT_EQ(itemColumn(m_oil, "PRate"), 450);
    EXPECT_EQ(imbalanceOf(id), 0);

    // Delete has no access key here (Alt+D is the date): Tab to it.
    boxes.answer(true);
    ASSERT_TRUE(tabTo(QStringLiteral("cmd_Delete"))) << focusedName().toStdString();
    key(Qt::Key_Space);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(vouchersNumbered("PI-"), 0);
}

// The line checks in their order, with the focus where the clerk mends them;
// a barcode nobody has chooses no item.
TEST_P(PackPurchaseInvoiceSessionTest, RefusedLinesPutTheFocusWhereTheyAreMended)
{
    ScriptedMessages boxes;
    keyNewInvoice();
    scan("8964000100099");
    EXPECT_FALSE(chooser("dbc_Item")->hasChoice());
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_Item"));
    EXPECT_EQ(text("txt_PSize"), QStringLiteral("1"));
    alt('a');
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Product Title is Missing"));

    box("txt_ItemCode")->clear();
    scan("8964000100017");
    key(Qt::Key_Return);   // no packs
    key(Qt::Key_Return);   // no loose units
    alt('a');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Product Quantity is Missing"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Packs"));

    retype(QStringLiteral("1"));
    ASSERT_TRUE(tabTo(QStringLiteral("txt_PackRate")));
    retype(QStringLiteral("0"));
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Product Rate is Missing"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Missing Informtion"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_PackRate"));

    retype(QStringLiteral("120"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 2);
    scan("8964000100017");
    keyPacks(QStringLiteral("1"), QString());
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Product has Been Already Entered..."));
    EXPECT_EQ(grid()->rows(), 2);

    // An item with no pack size counts no packs, so none may be charged.
    db().exec(QStringLiteral("UPDATE Items SET InUnit = 0 WHERE ItemID = ?"), {m_oil});
    alt('r');
    scan("8964000100024");
    EXPECT_EQ(text("txt_PSize"), QStringLiteral("0"));
    keyPacks(QStringLiteral("2"), QStringLiteral("3"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Product has no Pack Size: enter its Quantity in Lose only..."));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Packs"));
    EXPECT_EQ(grid()->rows(), 2);
    retype(QStringLiteral("0"));
    ASSERT_TRUE(tabTo(QStringLiteral("txt_PackRate")));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 3) << boxes.lastText().toStdString();
    EXPECT_EQ(cell(2, 8), QStringLiteral("3")) << "the loose units alone";
    EXPECT_EQ(cell(2, 12), QStringLiteral("240"));
}

// A supplier must be named: a save without one is refused before anything is
// written.
TEST_P(PackPurchaseInvoiceSessionTest, AnInvoiceWithoutASupplierIsRefused)
{
    ScriptedMessages boxes;
    keyNew();
    scan("8964000100017");
    keyPacks(QStringLiteral("1"), QString());
    ASSERT_EQ(grid()->rows(), 2) << boxes.lastText().toStdString();
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please SELECT a Valid Customer Party Name..."));
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    EXPECT_EQ(vouchersNumbered("PI-"), 0);
    EXPECT_EQ(itemColumn(m_soap, "PRate"), 120);
}

ORVEX_DB_TEST(PackPurchaseInvoiceSessionTest);

} // namespace
} // namespace orvex::test
