/*
 * Drives one walk-in invoice through a long keyboard session on a real screen and checks what is
 * shown, stored, posted and printed along the way. The two tests differ only in the SessionCase
 * they hand to runSession, one for screen (3) and one for (4), so a change of the common path
 * shows on both. The steps build on one another: the invoice saved early on is later browsed,
 * printed, corrected and deleted, and its id is kept for reading the database. Message boxes and
 * list choices are scripted, and an answer is queued before the key that needs it.
 */
#include "WalkInSession.h"

#include "platform/report/Report.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

class WalkInInvoiceSessionTest : public WalkInSession {
protected:
    // What one walk-in screen shows and books for the session's invoice: soap
    // 2 x 50, oil 3 x 100 with 10 % tax and 5 % discount, an invoice discount of
    // 5 %, the hidden Add/Less preset 5, and on (3) cash 100. After the edit the
    // soap is 4.
    struct SessionCase {
        // Filled by position in the tests below. Neighbouring fields of the same type would swap
        // without a compile error, so keep the order when adding one.
        const char* screen;
        // The name of the box with the line's net, not a value; the two screens call it
        // differently.
        const char* lineTotal;
        const char* costHint;
        QStringList sumBoxes;          // count, amount, tax, item discount
        // Where present, it shows the sum of the line nets: soap 100 and oil 300 + 30 - 15 = 315
        // make 415.
        const char* netSumBox;         // nullptr: none
        // Screen (3) takes the gross before the item discount, 400 + 30 = 430, and (4) after it,
        // 430 - 15 = 415. The differences in discount, net and change follow from this.
        const char* gross;
        const char* invDiscount;
        const char* net;
        const char* change;            // of a 500 note
        bool cashBox;
        double storedGross, storedInvDiscount, storedNet, storedCash;
        std::vector<Posted> postings;
        // After the soap goes from 2 to 4 the gross grows by 100 while the discount amount stays,
        // so the percent is worked back: 21.5 of 530 is 4.06, and 20.75 of 515 is 4.03.
        double editedGross, editedPercent, editedNet;
        const char* address;           // on invoice print A
    };

    void SetUp() override
    {
        WalkInSession::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it is asked for here
        // before any setting is touched.
        if (IsSkipped())
            return;
        // Two decimals let 20.75 and 4.06 survive rounding. gAddLess becomes the hidden 5 that
        // enters the net and gets its own posting, and the margin of 720, at 20 twips to the
        // point, is the 36 the printed report must show.
        setting([](settings::AppSettings& s) {
            s.gDecimal = 2;
            s.gAddLess = 5;
            s.gCheckStockQTY = 1;
            s.gLabReportTopMargin = 720;
        });
    }

    // The clerk's whole day with one invoice, from the keyboard: enter it,
    // save it, browse and print it, correct a quantity in the grid, update,
    // start the next visit with the same reference number, cancel it, and
    // delete the invoice.
    void runSession(const SessionCase& c)
    {
        ScriptedMessages boxes;
        ScriptedSearchList lists;
        open(QString::fromLatin1(c.screen));
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        // The box is hidden but holds the preset, so the 5 counts in the net although the clerk
        // doesn't see it.
        EXPECT_EQ(text("txt_AddLess"), QStringLiteral("5"));
        EXPECT_FALSE(box("txt_AddLess")->isVisible());

        // The header in the walk-in order: party, date, reference, names, category.
        ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        typeHere(QStringLiteral("130002"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("dtp_Date"));
        EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130002);
        EXPECT_EQ(label("lbl_Balance"), QStringLiteral("0"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BillNo"));
        typeHere(QStringLiteral("1017"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_CustomerName"));
        typeHere(QStringLiteral("Asad Ali"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_FatherName"));
        typeHere(QStringLiteral("Karim Bux"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("dbc_Cat"));
        lists.pick(QStringLiteral("ComboID"), m_lab);
        key(Qt::Key_F1);
        EXPECT_EQ(chooser("dbc_Cat")->boundValue().toLongLong(), m_lab);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

        // Soap by its code at the preset rate, with the cost and last-rate hints.
        typeHere(QStringLiteral("7"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        typeHere(QStringLiteral("2"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        EXPECT_EQ(text("txt_Rate"), QStringLiteral("50"));
        EXPECT_EQ(label("lbl_CostHint"), QString::fromLatin1(c.costHint));
        EXPECT_EQ(label("lbl_SaleRateHint"), QStringLiteral("Total Amount : "));
        // Return in the rate box adds the line. rows() counts the caption row as well, so one line
        // makes 2.
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->rows(), 2);

        // Oil with tax and discount percentages.
        keyOilWithTaxAndDiscount(c.lineTotal);
        ASSERT_EQ(grid()->rows(), 3);
        keyInvoiceDiscountPercent(c.invDiscount);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_NetAmount")) << "a read-only stop";
        key(Qt::Key_Tab);
        if (c.cashBox) {
            EXPECT_EQ(focusedName(), QStringLiteral("txt_CashPaid"));
            typeHere(QStringLiteral("100"));
            key(Qt::Key_Tab);
        } else {
            EXPECT_FALSE(box("txt_CashPaid")->isVisible());
        }
        EXPECT_EQ(focusedName(), QStringLiteral("txt_Currency"));
        typeHere(QStringLiteral("500"));
        // The change is the note less the net, 500 - 398.5 = 101.5 on (3); the cash of 100 typed
        // there doesn't enter it.
        EXPECT_EQ(label("lbl_Currency"), QString::fromLatin1(c.change));
        // The same on both screens. The 2 counts lines, not the 5 pieces sold; 30 and 15 are 10 %
        // and 5 % of the oil's 300.
        const QStringList sums{QStringLiteral("2"), QStringLiteral("400"), QStringLiteral("30"), QStringLiteral("15")};
        for (int i = 0; i < sums.size(); ++i)
            EXPECT_EQ(box(c.sumBoxes[i].toLatin1().constData())->text(), sums[i]) << c.sumBoxes[i].toStdString();
        if (c.netSumBox) {
            EXPECT_EQ(text(c.netSumBox), QStringLiteral("415"));
        }
        EXPECT_EQ(text("txt_GrossAmount"), QString::fromLatin1(c.gross));
        EXPECT_EQ(text("txt_NetAmount"), QString::fromLatin1(c.net));

        alt('s');
        ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
        // Kept for the rest of the session: the edit must leave the id as it is, and the delete
        // must empty the postings under it.
        const qint64 id = m_screen->shownId();
        // The typed reference, names and category land in BillNo, CustomerName, FatherName and
        // TransID. Remarks holds a generated text, as the screen has no box for it, and EntryModel
        // is 1 on either screen.
        const struct {
            const char* column;
            QVariant value;
        } columns[] = {{"VoucherNo", "SI-1"},          {"Remarks", "SI.No. 1"},
                       {"CustomerName", "Asad Ali"},    {"FatherName", "Karim Bux"},
                       {"BillNo", "1017"},              {"BankAccountID", 130002},
                       {"BookedByID", 240001},          {"DeliveredByID", 240001},
                       {"TransID", m_lab},              {"Amount", 400},
                       {"SaleTax", 30},                 {"TotalAmount", c.storedGross},
                       {"Discount", 15},                {"InvDiscPercent", 5},
                       {"InvDiscount", c.storedInvDiscount}, {"NetAmount", c.storedNet},
                       {"Cash", c.storedCash},          {"AddLess", 5},
                       {"PrvBalance", 0},               {"EntryModel", 1}};
        // Compared as text, so a whole amount matches whether it comes back as an integer or a
        // double: 400 reads 400 either way.
        for (const auto& col : columns)
            EXPECT_EQ(column(id, col.column).toString(), col.value.toString()) << col.column;
        // The order of the postings counts here: item lines, tax, discounts, Add/Less, then the
        // party and any cash. Sales are positive and the party's charge negative, and the sum has
        // to be 0.
        EXPECT_EQ(postings(id), c.postings);
        EXPECT_NEAR(imbalance(id), 0, 1e-9);

        // Browsing shows what was stored.
        EXPECT_EQ(text("txt_CustomerName"), QStringLiteral("Asad Ali"));
        EXPECT_EQ(text("txt_FatherName"), QStringLiteral("Karim Bux"));
        EXPECT_EQ(chooser("dbc_Cat")->boundValue().toLongLong(), m_lab);
        EXPECT_EQ(text("txt_InvDiscPercent"), QStringLiteral("5"));
        EXPECT_EQ(text("txt_NetAmount"), QString::fromLatin1(c.net));
        if (c.netSumBox) {
            EXPECT_EQ(text(c.netSumBox), QStringLiteral("415"));
        }

        // Print: invoice print A of the walk-in counters with the lab's top margin.
        chooseStyle(2);
        alt('p');
        std::vector<ShownReport> shown = takeShownReports();
        ASSERT_EQ(shown.size(), 1u) << boxes.lastText().toStdString();
        const report::Report& report = *shown.front().report;
        EXPECT_EQ(report.designName(), QStringLiteral("rpt_SaleD"));
        EXPECT_EQ(report.reportTitle(), QStringLiteral("SALE INVOICE"));
        EXPECT_DOUBLE_EQ(report.margins().top(), 36);
        ASSERT_EQ(report.rowCount(), 2);
        EXPECT_EQ(report.data().value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Soap"));
        EXPECT_EQ(report.data().value(0, QStringLiteral("PartyAddress")).toString(), QString::fromLatin1(c.address));
        // The walk-in print puts the reference number and the category into the fields named for
        // booking and delivery.
        EXPECT_EQ(report.data().value(0, QStringLiteral("BookedByName")).toString(), QStringLiteral("1017"));
        EXPECT_EQ(report.data().value(0, QStringLiteral("DeliveredByName")).toString(), QStringLiteral("Lab"));
        EXPECT_DOUBLE_EQ(report.data().value(0, QStringLiteral("InvDiscPercent")).toDouble(), 5);

        // Edit: the soap's quantity in the grid's cell editor, then Update.
        boxes.answer(true);
        alt('e');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
        for (int i = 0; i < 12 && focusedName() != u"Grid"; ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), QStringLiteral("Grid"));
        // Column 4 is Qty, and the 12 read further down is Net Amount. currentRow() starts at 0
        // with the soap, while textMatrix counts the caption row and has the soap in row 1.
        for (int i = 0; i < 8 && grid()->currentColumn() != 4; ++i)
            key(grid()->currentColumn() < 4 ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(grid()->currentRow(), 0);
        // The digit opens the cell editor txt_Grid. The 4 typed after it must leave a quantity of
        // 4 and not 44, which the net of 4 x 50 = 200 proves.
        key(Qt::Key_4);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
        typeHere(QStringLiteral("4"));
        key(Qt::Key_Return);
        EXPECT_EQ(grid()->textMatrix(1, 12), QStringLiteral("200"));
        key(Qt::Key_Return);   // the oil's batch
        key(Qt::Key_Return);   // its quantity, then past the end
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
        // Return on cmd_New while editing saves, since the same button starts a document and
        // stores it.
        key(Qt::Key_Return);
        ASSERT_EQ(boxes.boxes().size(), 1) << boxes.lastText().toStdString();
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
        EXPECT_EQ(m_screen->shownId(), id);
        EXPECT_DOUBLE_EQ(column(id, "TotalAmount").toDouble(), c.editedGross);
        EXPECT_DOUBLE_EQ(column(id, "InvDiscount").toDouble(), c.storedInvDiscount) << "the amount stays";
        EXPECT_DOUBLE_EQ(column(id, "InvDiscPercent").toDouble(), c.editedPercent) << "the percent follows";
        EXPECT_DOUBLE_EQ(column(id, "NetAmount").toDouble(), c.editedNet);
        EXPECT_EQ(postings(id).front(), (Posted{310001, 200, QStringLiteral("SI.No. 1, Soap - 4 @ 50")}));
        EXPECT_NEAR(imbalance(id), 0, 1e-9);

        // The next visit of the same patient: New keeps the party and the
        // category, the reference number brings the names back.
        alt('n');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130002"));
        EXPECT_EQ(chooser("dbc_Cat")->boundValue().toLongLong(), m_lab);
        EXPECT_EQ(text("txt_CustomerName"), QString());
        EXPECT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_BillNo"));
        typeHere(QStringLiteral("1017"));
        key(Qt::Key_Return);
        EXPECT_EQ(text("txt_CustomerName"), QStringLiteral("Asad Ali"));
        EXPECT_EQ(text("txt_FatherName"), QStringLiteral("Karim Bux"));
        EXPECT_EQ(focusedName(), QStringLiteral("txt_CustomerName"));

        // Esc takes the focus to the number, which can't be typed over; only
        // Close itself asks to cancel.
        key(Qt::Key_Escape);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_VNo"));
        EXPECT_TRUE(box("txt_VNo")->isReadOnly());
        EXPECT_FALSE(button("cmd_GO")->isEnabled());
        // Still the one question from the edit: Esc itself asked nothing.
        EXPECT_EQ(boxes.boxes().size(), 1);
        boxes.answer(true);
        click("cmd_Close");
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
        // The cancelled visit left no voucher; the 1 is the invoice from the start of the session.
        EXPECT_EQ(voucherCount(), 1);

        boxes.answer(true);
        alt('d');
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
        EXPECT_EQ(voucherCount(), 0);
        EXPECT_TRUE(postings(id).empty());
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
    }
};

// Gross 430, less the item discount 15 and the invoice discount 21.5, plus Add/Less 5 gives the
// net 398.5. The cash of 100 adds a pair of postings, party +100 and cash account -100, which
// leaves the sum at 0.
TEST_P(WalkInInvoiceSessionTest, APatientsInvoiceOnSaleInvoice3)
{
    runSession({"frm_SalesInvoice3",
                "txt_LineTotal",
                "Total Items : 40",
                {QStringLiteral("txt_NetQty"), QStringLiteral("txt_TotalAmount"), QStringLiteral("txt_STaxAmount"),
                 QStringLiteral("txt_ItemDiscount")},
                nullptr,
                "430",
                "21.5",
                "398.5",
                "101.5",
                true,
                430,
                21.5,
                398.5,
                100,
                {{310001, 100, QStringLiteral("SI.No. 1, Soap - 2 @ 50")},
                 {310001, 300, QStringLiteral("SI.No. 1, Oil - 3 @ 100")},
                 {210001, 30, QStringLiteral("SI.No. 1")},
                 {420001, -15, QStringLiteral("SI.No. 1")},
                 {420002, -21.5, QStringLiteral("SI.No. 1")},
                 {310002, 5, QStringLiteral("SI.No. 1, Add/Less")},
                 {130002, -398.5, QStringLiteral("SI.No. 1")},
                 {130002, 100, QStringLiteral("SI.No. 1, Cash Received")},
                 {110001, -100, QStringLiteral("SI.No. 1, Cash Received")}},
                530,
                4.06,
                498.5,
                "Patient: Asad Ali\r\nFather: Karim Bux"});
}

// The gross already has the item discount taken off: 415 - 20.75 + 5 = 399.25. Without a visible
// cash box the stored cash is 0 and there is no cash pair among the postings. The names print
// after MS and VEH instead of Patient and Father.
TEST_P(WalkInInvoiceSessionTest, AConsignmentsInvoiceOnSaleInvoice4)
{
    runSession({"frm_SalesInvoice4",
                "txt_NetTotal",
                "Net Total : 40",
                {QStringLiteral("txt_SUMQty"), QStringLiteral("txt_SumAmount"), QStringLiteral("txt_SumTax"),
                 QStringLiteral("txt_SumItemDisc")},
                "txt_SUMNetTotal",
                "415",
                "20.75",
                "399.25",
                "100.75",
                false,
                415,
                20.75,
                399.25,
                0,
                {{310001, 100, QStringLiteral("SI.No. 1, Soap - 2 @ 50")},
                 {310001, 300, QStringLiteral("SI.No. 1, Oil - 3 @ 100")},
                 {210001, 30, QStringLiteral("SI.No. 1")},
                 {420001, -15, QStringLiteral("SI.No. 1")},
                 {420002, -20.75, QStringLiteral("SI.No. 1")},
                 {310002, 5, QStringLiteral("SI.No. 1, Add/Less")},
                 {130002, -399.25, QStringLiteral("SI.No. 1")}},
                515,
                4.03,
                499.25,
                "MS: Asad Ali\r\nVEH: Karim Bux"});
}

ORVEX_DB_TEST(WalkInInvoiceSessionTest);

} // namespace
} // namespace orvex::test
