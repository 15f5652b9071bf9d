#include "PackPurchaseSession.h"

#include "platform/ui/NumberText.h"
#include "ButtonClickWait.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

class PackPurchaseReturnSessionTest : public PackPurchaseSession {
protected:
    // PI-1 on the pack-and-loose invoice: soap 2 cartons and 5 pieces at 120
    // a carton with 10 % tax, oil 1 carton at 480; expense 20, an invoice
    // discount of 5 %, cash 100.
    qint64 storeTheInvoice()
    {
        trade::TypedTotals typed;
        typed.expense = 20;
        typed.invDiscPercent = 5;
        typed.master = trade::DiscountMaster::Percent;
        typed.cash = 100;
        std::vector<trade::TradeLine> lines{packLine(m_soap, QStringLiteral("Soap"), 12, 2, 5, 120, 10),
                                            packLine(m_oil, QStringLiteral("Oil"), 6, 1, 0, 480)};
        lines.front().expiry = today().addYears(1);
        return storeInvoice(QStringLiteral("frm_PurchaseInvoice2"), std::move(lines), typed);
    }

    // The invoice number in the PV.No box, Enter to Load, Enter loads.
    void keyLoad(const QString& number)
    {
        ASSERT_EQ(focusedName(), QStringLiteral("txt_SVNo"));
        retype(number);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("Cmd_GoSV"));
        key(Qt::Key_Return);
        waitForButtonClick();
    }

    // The item code, Enter past the batch and the expiry to the packs.
    void keyCode(const QString& code)
    {
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
        typeHere(code);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("dtp_ExpDate"));
        key(Qt::Key_Return);
    }
};

// The worked return: against PI-12, soap 2 cartons and 3 pieces at 120 a
// carton (10 a piece) with 10 % tax and 5 % discount, 100 cash back. Every
// line takes the side opposite to the invoice's and they balance at 397.
TEST_P(PackPurchaseReturnSessionTest, TheWorkedReturnPostsTheMirrorOfAnInvoice)
{
    db().exec(QStringLiteral("UPDATE Items SET PRate = 120, PRate2 = 10 WHERE ItemID = ?"), {m_soap});
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseReturn2"));
    keyNew();
    EXPECT_EQ(text("txt_Remarks"), QStringLiteral("PR.No. 1"));
    ASSERT_EQ(focusedName(), QStringLiteral("txt_SVNo"));
    // Back to the supplier's number, then on to the invoice's number, and Tab
    // past Load (Enter there would load it) to the code box.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    typeHere(QString::number(Supplier));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Remarks"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_SVNo"));
    typeHere(QStringLiteral(" 12 "));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("Cmd_GoSV"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

    keyCode(QStringLiteral("7"));
    EXPECT_EQ(text("txt_PSize"), QStringLiteral("12"));
    EXPECT_EQ(text("txt_PackRate"), QStringLiteral("120"));
    EXPECT_TRUE(box("txt_Rate")->isHidden()) << "the loose rate is worked out but never shown";
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Packs"));
    retype(QStringLiteral("2"));
    key(Qt::Key_Return);
    retype(QStringLiteral("3"));
    EXPECT_EQ(text("txt_Rate"), QStringLiteral("10"));
    ASSERT_TRUE(tabTo(QStringLiteral("txt_STaxPercent")));
    typeHere(QStringLiteral("10"));
    key(Qt::Key_Return);
    typeHere(QStringLiteral("5"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 2) << boxes.lastText().toStdString();
    EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("297"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("283.5"));
    alt('i');
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_CashPaid"));
    typeHere(QStringLiteral("100"));
    EXPECT_EQ(text("txt_Balance"), QStringLiteral("183.5"));

    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    const qint64 id = m_screen->shownId();
    EXPECT_EQ(column(id, "VoucherNo").toString(), QStringLiteral("PR-1"));
    EXPECT_EQ(column(id, "SVoucherNo").toString(), QStringLiteral("PI-12"));
    EXPECT_EQ(text("txt_SVNo"), QStringLiteral("12"));
    const settings::AppSettings& s = settings::appSettings();
    const QString base = QStringLiteral("PR.No. 1");
    const QString cash = base + QStringLiteral(", Cash Received");
    const std::vector<Posted> expected{
        {s.gPurchaseAccount, 270, base + QStringLiteral(", Soap - 27 @ 10")},
        {s.gPurchaeSTaxAccount, 27, base},
        {s.gPurchaseDiscountAccount, -13.5, base},
        {Supplier, -283.5, base},
        {Supplier, 100, cash},
        {s.gCash, -100, cash},
    };
    EXPECT_EQ(postings(id), expected);
    double credits = 0;
    for (const Posted& p : postings(id))
        credits += std::max(p.amount, 0.0);
    EXPECT_DOUBLE_EQ(credits, 397);
    EXPECT_EQ(imbalanceOf(id), 0);
    const db::RecordSet lines = itemLines(id);
    EXPECT_EQ(lines.value(0, QStringLiteral("Packs")).toDouble(), 2);
    EXPECT_EQ(lines.value(0, QStringLiteral("Lose")).toDouble(), 3);
    EXPECT_EQ(lines.value(0, QStringLiteral("PSize")).toDouble(), 12);
    EXPECT_EQ(lines.value(0, QStringLiteral("PackRate")).toDouble(), 120);
    EXPECT_EQ(itemColumn(m_soap, "PRate"), 120);
    EXPECT_EQ(itemColumn(m_soap, "PRate2"), 10);
}

// Loading PI-1: its date, supplier (with the balance refreshed), expense,
// invoice discount and cash come over with its 18-cell lines; the clerk
// takes one line down and saves. No item rate changes; Delete removes it.
TEST_P(PackPurchaseReturnSessionTest, LoadsAnInvoiceEditsItDownAndSaves)
{
    storeTheInvoice();
    db().exec(QStringLiteral("UPDATE Items SET PRate = 1, PRate2 = 2"));
    const double balance = supplierBalance();
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseReturn2"));
    keyNew();
    keyLoad(QStringLiteral("0"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Invalid or Missing Purchase Voucher No..."));
    focusOn("txt_SVNo");
    keyLoad(QStringLiteral("7"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Sorry.. Voucher No Not Found..."));
    EXPECT_EQ(grid()->rows(), 1);
    focusOn("txt_SVNo");
    boxes.clear();
    keyLoad(QStringLiteral("1"));
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    EXPECT_EQ(text("txt_AccountNo"), QString::number(Supplier));
    EXPECT_EQ(label("lbl_Balance"), ui::plainNumber(balance)) << "the loaded party's balance";
    EXPECT_EQ(text("txt_Expense"), QStringLiteral("20"));
    EXPECT_EQ(text("txt_InvDiscPercent"), QStringLiteral("5"));
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("100"));
    ASSERT_EQ(grid()->rows(), 3);
    const QStringList soapRow = {QString::number(m_soap), "7", "Soap", "B1",
                                 today().addYears(1).toString(QStringLiteral("dd-MMM-yyyy")),
                                 "12", "2", "5", "29", "0", "10", "120", "290", "10", "29", "0", "0", "319"};
    for (int col = 0; col < soapRow.size(); ++col)
        EXPECT_EQ(cell(1, col), soapRow[col]) << "col " << col;
    EXPECT_EQ(cell(2, 4), QString()) << "no expiry on the invoice's line";
    EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("819"));

    // Only 10 pieces of soap go back: its total quantity edited in the grid.
    ASSERT_TRUE(tabTo(QStringLiteral("Grid")));
    for (int i = 0; i < 12 && grid()->currentColumn() != 8; ++i)
        key(grid()->currentColumn() < 8 ? Qt::Key_Right : Qt::Key_Left);
    ASSERT_EQ(grid()->currentRow(), 0);
    key(Qt::Key_1);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    box("txt_Grid")->selectAll();
    typeHere(QStringLiteral("10"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, 12), QStringLiteral("100"));
    EXPECT_EQ(cell(1, 17), QStringLiteral("110"));

    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    const qint64 id = m_screen->shownId();
    EXPECT_EQ(column(id, "SVoucherNo").toString(), QStringLiteral("PI-1"));
    // The invoice's discount amount came over and stays; its percentage follows the smaller gross.
    EXPECT_DOUBLE_EQ(column(id, "InvDiscount").toDouble(), 40.95);
    EXPECT_DOUBLE_EQ(column(id, "InvDiscPercent").toDouble(), 6.71);
    EXPECT_DOUBLE_EQ(column(id, "Cash").toDouble(), 100);
    EXPECT_EQ(itemLines(id).value(0, QStringLiteral("Qty")).toDouble(), 10);
    EXPECT_EQ(imbalanceOf(id), 0);
    EXPECT_EQ(itemColumn(m_soap, "PRate"), 1) << "a return sets no rate";
    EXPECT_EQ(itemColumn(m_oil, "PRate2"), 2);

    boxes.answer(true);
    alt('d');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(vouchersNumbered("PR-"), 0);
    EXPECT_EQ(vouchersNumbered("PI-"), 1);
}

// The code box takes item codes only; F1 in the item list picks by name and
// leaves the focus there; a line taken back shows the item's code.
TEST_P(PackPurchaseReturnSessionTest, ItemsAreChosenByTheirCode)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(QStringLiteral("frm_PurchaseReturn2"));
    keyNew();
    ASSERT_TRUE(tabTo(QStringLiteral("txt_ItemCode")));
    typeHere(QStringLiteral("8964000100017"));
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("896400")) << "six digits at most";
    EXPECT_FALSE(chooser("dbc_Item")->hasChoice()) << "a barcode is no item code";
    retype(QStringLiteral("7x"));
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("7"));
    EXPECT_EQ(chooser("dbc_Item")->boundValue().toLongLong(), m_soap);

    box("txt_ItemCode")->clear();
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("dbc_Item"));
    lists.pick(QStringLiteral("ItemID"), m_oil);
    key(Qt::Key_F1);
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_Item"));
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("8"));
    EXPECT_EQ(text("txt_PackRate"), QStringLiteral("480"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    keyPacks(QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_EQ(grid()->rows(), 2) << boxes.lastText().toStdString();
    EXPECT_EQ(cell(1, 12), QStringLiteral("560"));
}

ORVEX_DB_TEST(PackPurchaseReturnSessionTest);

} // namespace
} // namespace orvex::test
