/*
 * Drives the sales return screen from the keyboard, once for goods loaded from a known invoice and
 * once for a line keyed by hand. Both tests first make a sale through the same session, because
 * the return draws on it: the first loads that invoice by number, the second picks up the discount
 * it left for the customer. Boxes and grid are checked before saving, then the stored vouchers and
 * postings are read back by the id the screen shows. The message boxes collected along the way
 * show whether a step was refused.
 */
#include "PackSaleSession.h"
#include "ButtonClickWait.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// The empty subclass gives these TEST_P cases a suite name of their own, which is what
// ORVEX_DB_TEST is handed at the end.
class PackSaleReturnSessionTest : public PackSaleSession {};

// A customer brings goods back: the return is loaded from the sale invoice,
// saved with the pack columns and expiry, and deleted.
TEST_P(PackSaleReturnSessionTest, LoadsASaleInvoiceAndSavesTheReturn)
{
    sellOneInvoice();
    // sellOneInvoice types only the day, 15, into the expiry box, so the month and year have to be
    // the current ones here too.
    const QDate expiry(QDate::currentDate().year(), QDate::currentDate().month(), 15);
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesReturn2"), QStringLiteral("mnuSaleReturn"));
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_SVNo"));

    // An invoice number that reads as none is refused.
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("Cmd_GoSV"));
    key(Qt::Key_Return);
    waitForButtonClick();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Invalid or Missing Sales Voucher No..."));

    // The refusal leaves the screen in Add mode, so the same entry goes on with a proper number.
    focusOn("txt_SVNo");
    typeHere(QStringLiteral("1"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    waitForButtonClick();
    // Row 0 is the heading, so the two sold lines make three rows.
    ASSERT_EQ(grid()->rows(), 3) << boxes.lastText().toStdString();
    EXPECT_EQ(grid()->cols(), 18);
    EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130002);
    EXPECT_EQ(cell(1, 1), QStringLiteral("7")) << "the item code, not the barcode";
    EXPECT_EQ(cell(1, 4), expiry.toString(QStringLiteral("dd-MMM-yyyy")));
    EXPECT_EQ(cell(1, 5), QStringLiteral("12"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 7), QStringLiteral("5"));
    EXPECT_EQ(cell(1, 11), QStringLiteral("60"));
    // The oil was sold without an expiry; it has to arrive blank, not as some default date.
    EXPECT_EQ(cell(2, 4), QString());
    EXPECT_EQ(text("txt_InvDiscPercent"), QStringLiteral("10"));
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("200"));
    // Soap gives 2 x 60 + 5 x 5 = 145 and oil 1 x 100, together 245. Ten percent of that is 24.5,
    // the net is 220.5, and the 200 paid leaves 20.5.
    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("245"));
    EXPECT_EQ(text("txt_InvDiscAmount"), QStringLiteral("24.5"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("220.5"));
    EXPECT_EQ(text("txt_Balance"), QStringLiteral("20.5"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

    // Cash paid back above the net stays as typed on a return.
    focusOn("txt_CashPaid");
    box("txt_CashPaid")->selectAll();
    typeHere(QStringLiteral("300"));
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("300"));

    alt('s');
    // The same collector has been listening since the refused number, so a second box here would
    // mean that loading, the 300 in cash or the save raised a message.
    ASSERT_EQ(boxes.boxes().size(), 1) << "only the refused number" << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    const qint64 id = m_screen->shownId();
    EXPECT_EQ(column(id, "VoucherNo").toString(), QStringLiteral("SR-1"));
    EXPECT_EQ(column(id, "SVoucherNo").toString(), QStringLiteral("SI-1"));
    EXPECT_DOUBLE_EQ(column(id, "InvDiscPercent").toDouble(), 10);
    EXPECT_DOUBLE_EQ(column(id, "Cash").toDouble(), 300);
    db::RecordSet lines = itemLines(id);
    ASSERT_EQ(lines.recordCount(), 2);
    // The stored quantity is in pieces: 2 cartons x 12 + 5 loose = 29. Packs and loose units are
    // kept beside it, so both forms must agree.
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Qty")).toDouble(), 29);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Packs")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Lose")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("PackRate")).toDouble(), 60);
    EXPECT_EQ(lines.value(0, QStringLiteral("ExpiryDate")).toDate(), expiry);
    // An expiry left blank is stored as NULL, matching the empty grid cell above.
    EXPECT_TRUE(lines.value(1, QStringLiteral("ExpiryDate")).isNull());
    EXPECT_NEAR(imbalance(id), 0, 1e-9);
    bool cashPaid = false;
    // The remark may be on whichever posting carries the cash, so the loop accepts it from one of
    // them without relying on their order.
    for (const Posted& p : postings(id))
        cashPaid = cashPaid || p.remarks.endsWith(QStringLiteral(", Cash Paid"));
    EXPECT_TRUE(cashPaid);

    // The yes has to be scripted before Alt+D is sent. Afterwards the return is gone while the
    // sale it came from still stands.
    boxes.answer(true);
    alt('d');
    EXPECT_EQ(count("SR-"), 0);
    EXPECT_EQ(count("SI-"), 1);
}

// A line typed by item code fills the pack size, both rates and the party's
// last discount on the item; no stock test. The clerk sees neither the
// item's purchase costs, nor an expiry, nor the loose rate worked out.
TEST_P(PackSaleReturnSessionTest, KeysALineByItemCode)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesInvoice2"), QStringLiteral("mnuSaleInvoice"));
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("8964000100024"));
    typeInto("txt_Packs", QStringLiteral("1"));
    // This 5 % is what the return must find again as the customer's last discount on oil.
    typeInto("txt_DiscPercent", QStringLiteral("5"));
    key(Qt::Key_Return);
    alt('s');
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

    open(QStringLiteral("frm_SalesReturn2"), QStringLiteral("mnuSaleReturn"));
    key(Qt::Key_Return);
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("8"));
    key(Qt::Key_Return);
    EXPECT_EQ(text("txt_DiscPercent"), QStringLiteral("5"));
    // keyLine does not clear the code box itself, so the trial entry is wiped before the real line
    // is keyed.
    box("txt_DiscPercent")->clear();
    box("txt_ItemCode")->clear();
    EXPECT_FALSE(expiryBox()->isVisible());
    EXPECT_TRUE(expiryBox()->isNull());
    // The loose rate box must exist though it is hidden, since the rate worked out there ends up
    // in the grid. The cost boxes below must not exist at all.
    auto* looseRate = m_screen->findChild<QWidget*>(QStringLiteral("txt_Rate"));
    ASSERT_NE(looseRate, nullptr);
    EXPECT_FALSE(looseRate->isVisible());
    for (const char* cost : {"txt_PRate", "txt_PRate2", "txt_SRate2"})
        EXPECT_EQ(m_screen->findChild<QWidget*>(QString::fromLatin1(cost)), nullptr) << cost;
    // Only visible captions count; a hidden label may still carry one of these texts.
    for (const QLabel* caption : m_screen->findChildren<QLabel*>())
        if (caption->isVisible())
            for (const char* hidden : {"Expiry Date", "Lose Rate", "Pack P-Rate", "Lose P-Rate"})
                EXPECT_NE(caption->text(), QLatin1String(hidden));
    // The shop bought 100 pieces of oil and sold 12, so a return of 20 x 12 + 1 = 241 pieces goes
    // far beyond the stock and must still be accepted.
    keyLine(QStringLiteral("8"), QStringLiteral("20"), QStringLiteral("1"));
    ASSERT_EQ(grid()->rows(), 2) << boxes.lastText().toStdString();
    // The rate is the carton price split up, 100 / 12 = 8.3333, not the 9 a piece stored with the
    // item. The amount follows as 20 x 100 + 8.3333 = 2008.33.
    EXPECT_EQ(cell(1, 10), QStringLiteral("8.3333")) << "the loose rate, worked out unseen";
    EXPECT_EQ(cell(1, 1), QStringLiteral("8"));
    EXPECT_EQ(cell(1, 8), QStringLiteral("241"));
    EXPECT_EQ(cell(1, 12), QStringLiteral("2008.33"));
    alt('s');
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(count("SR-"), 1);
    EXPECT_NEAR(imbalance(m_screen->shownId()), 0, 1e-9);
}

ORVEX_DB_TEST(PackSaleReturnSessionTest);

} // namespace
} // namespace orvex::test
