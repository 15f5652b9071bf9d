/*
 * Drives two sale return screens from the keyboard and checks what they show against what reaches
 * the database, the ledger, the stock and the printed report. One long scripted session does most
 * of the work and is run once per screen, with a table of expected figures for the places where
 * the screens differ. Its steps build on each other: the return saved early on is the one later
 * browsed, printed, edited and deleted, so a step can't be moved or dropped alone. A further test
 * stores returns under other screens and checks which of them can be edited here.
 */
#include "SaleReturnSession.h"

#include "platform/report/Report.h"

#include <QCheckBox>

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// The fixture adds an earlier sale to the inherited set-up, so that a return has a reference
// number to look up and a customer who already owes something. runSession holds the shared script;
// the tests supply only the SessionCase.
class WalkInReturnSessionTest : public SaleReturnSession {
protected:
    // What one walk-in return screen shows and books for the session's
    // return: soap 20 x 50, oil 3 x 100 with 10 % tax and 5 % discount, an
    // invoice discount of 5 % and the hidden Add/Less preset 5. After the
    // edit the soap is 10.
    struct SessionCase {
        // The cases are filled by position, so a new field has to go into both initialisers at the
        // same place. Neighbouring doubles, or neighbouring strings, that swap places would still
        // compile.
        const char* screen;
        const char* lineTotal;
        // The order must match the sums list in runSession, which walks both by the same index; a
        // case with fewer than four names would be read past its end.
        QStringList sumBoxes;          // count, amount, tax, item discount
        const char* netSumBox;         // nullptr: none
        // Text as the box displays it. The doubles further down hold the same amounts as the
        // database stores them.
        const char* gross;
        const char* invDiscount;
        const char* net;
        const char* change;            // of a 2000 note
        double storedGross, storedInvDiscount, storedNet;
        double editedGross, editedPercent, editedNet;
        const char* address;           // on invoice print A
    };

    // Runs in a fixed order: the base prepares the customer, the salesman, the items and m_lab,
    // which the visit below refers to.
    void SetUp() override
    {
        SaleReturnSession::SetUp();
        // A skip raised in the base set-up leaves only that function, so it has to be tested here
        // before anything touches the settings or the database.
        if (IsSkipped())
            return;
        setting([](settings::AppSettings& s) {
            s.gAddLess = 5;
            s.gCheckStockQTY = 2;   // a sale would refuse what the shop does not hold
            s.gLabReportTopMargin = 720;
        });
        // The patient's earlier visit: soap sold at 50 under reference 1017.
        trade::DocumentHeaderValue visit;
        // The names, the category and the number set here are what the session expects to get back
        // after typing 1017. The two soaps at 50 make the opening debt of 100.
        visit.party = Customer;
        visit.bookedBy = Salesman;
        visit.trans = m_lab;
        visit.billNo = QStringLiteral("1017");
        visit.customerName = QStringLiteral("Asad Ali");
        visit.fatherName = QStringLiteral("Karim Bux");
        storeDocument(QStringLiteral("frm_SalesInvoice3"), visit, {line(m_soap, 2, 50)});
    }

    // The clerk's return from the keyboard: enter it, save it, browse and
    // print it, correct a quantity in the grid, update, start the next one,
    // cancel it, and delete the return.
    void runSession(const SessionCase& c)
    {
        // Taken after the visit is stored, so the later checks measure the return alone: 20 more
        // after saving, and this same figure again once it is deleted.
        const double soapBefore = stock(m_soap);
        // Collects the message boxes of the whole session. The list isn't cleared between steps,
        // so later counts include whatever came up earlier.
        ScriptedMessages boxes;
        ScriptedSearchList lists;
        open(QString::fromLatin1(c.screen));
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        EXPECT_EQ(text("txt_AddLess"), QStringLiteral("5"));
        EXPECT_FALSE(box("txt_AddLess")->isVisible());
        EXPECT_FALSE(box("txt_CashPaid")->isVisible());

        // The walk-in header: party, date, the reference number, which brings
        // back the names and the category of the visit.
        ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        typeHere(QString::number(Customer));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("dtp_Date"));
        EXPECT_EQ(label("lbl_Balance"), QStringLiteral("100")) << "the visit is owed";
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BillNo"));
        typeHere(QStringLiteral("1017"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_CustomerName"));
        EXPECT_EQ(text("txt_CustomerName"), QStringLiteral("Asad Ali"));
        EXPECT_EQ(text("txt_FatherName"), QStringLiteral("Karim Bux"));
        EXPECT_EQ(bound("dbc_Cat"), m_lab);
        // Two Enters, because the father's name lies between the customer's name and the category.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("dbc_Cat"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

        // Twenty soaps, more than the shop holds: goods coming back are not
        // tested against the stock. The hints show the last sale rate.
        typeHere(QStringLiteral("7"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        typeHere(QStringLiteral("20"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        EXPECT_EQ(label("lbl_LastRateHint"), QStringLiteral("Date : 50"));
        EXPECT_EQ(label("lbl_SaleRateHint"), QStringLiteral("Total Amount : 50"));
        EXPECT_FALSE(child<QLabel>("lbl_CostHint")->isVisible()) << "no cost on a return";
        key(Qt::Key_Return);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        // The row count is one more than the number of item lines, as the first item sits in row
        // 1.
        ASSERT_EQ(grid()->rows(), 2);

        keyOilWithTaxAndDiscount(c.lineTotal);
        // A fatal assertion inside a helper ends only the helper, so the row count is asserted
        // again here before the session goes on.
        ASSERT_EQ(grid()->rows(), 3);
        keyInvoiceDiscountPercent(c.invDiscount);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_NetAmount")) << "a read-only stop";
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_Currency"));
        typeHere(QStringLiteral("2000"));
        // The change is the note less the net: 2000 - 1253.5 = 746.5 on screen 3. The note is only
        // a calculation aid, as Cash is expected to be stored as 0.
        EXPECT_EQ(label("lbl_Currency"), QString::fromLatin1(c.change));
        // Count, amount, tax and item discount. The count is of lines, not pieces: 2, although 23
        // pieces come back. The amount is 20 x 50 + 3 x 100 = 1300, and only the oil's 300 carries
        // the tax of 30 and the discount of 15.
        const QStringList sums{QStringLiteral("2"), QStringLiteral("1300"), QStringLiteral("30"), QStringLiteral("15")};
        for (int i = 0; i < sums.size(); ++i)
            EXPECT_EQ(box(c.sumBoxes[i].toLatin1().constData())->text(), sums[i]) << c.sumBoxes[i].toStdString();
        // Only screen 4 names such a box: 1300 + 30 - 15 = 1315.
        if (c.netSumBox) {
            EXPECT_EQ(text(c.netSumBox), QStringLiteral("1315"));
        }
        EXPECT_EQ(text("txt_GrossAmount"), QString::fromLatin1(c.gross));
        EXPECT_EQ(text("txt_NetAmount"), QString::fromLatin1(c.net));

        alt('s');
        ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
        // The visit is in the same database but isn't counted, being a sale.
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
        // Kept because the update must change this same document and not store a second one.
        const qint64 id = m_screen->shownId();
        const struct {
            const char* column;
            QVariant value;
        } columns[] = {{"VoucherNo", "SR-1"},          {"Remarks", "SR.No. 1"},
                       {"CustomerName", "Asad Ali"},    {"FatherName", "Karim Bux"},
                       {"BillNo", "1017"},              {"BankAccountID", Customer},
                       {"BookedByID", Salesman},        {"DeliveredByID", Salesman},
                       {"TransID", m_lab},              {"Amount", 1300},
                       {"SaleTax", 30},                 {"TotalAmount", c.storedGross},
                       {"Discount", 15},                {"InvDiscPercent", 5},
                       {"InvDiscount", c.storedInvDiscount}, {"NetAmount", c.storedNet},
                       {"Cash", 0},                     {"AddLess", 5},
                       {"PrvBalance", 100},             {"EntryModel", 1}};
        // Compared as text, so that an integer written in the table matches a column that comes
        // back as another numeric type.
        for (const auto& col : columns)
            EXPECT_EQ(column(id, col.column).toString(), col.value.toString()) << col.column;
        EXPECT_TRUE(column(id, "SVoucherNo").isNull());
        // The order matters, since the vectors are compared element by element. The lines must
        // cancel out; on screen 3: -1000 - 300 - 30 + 15 + 66.5 - 5 + 1253.5 = 0. A positive
        // amount on the customer's line lowers what he owes.
        const std::vector<Posted> expected{
            {310001, -1000, QStringLiteral("SR.No. 1, Soap - 20 @ 50")},
            {310001, -300, QStringLiteral("SR.No. 1, Oil - 3 @ 100")},
            {210001, -30, QStringLiteral("SR.No. 1")},
            {420001, 15, QStringLiteral("SR.No. 1")},
            {420002, c.storedInvDiscount, QStringLiteral("SR.No. 1")},
            {310002, -5, QStringLiteral("SR.No. 1, Add/Less")},
            {Customer, c.storedNet, QStringLiteral("SR.No. 1")},
        };
        EXPECT_EQ(postings(id), expected);
        EXPECT_EQ(imbalanceOf(id), 0);
        EXPECT_EQ(stock(m_soap), soapBefore + 20);
        // With screen 3's figures this is 100 - 1253.5 = -1153.5, so the shop now owes the
        // customer.
        EXPECT_EQ(balance(Customer), 100 - c.storedNet);

        // Browsing shows what was stored.
        EXPECT_EQ(text("txt_CustomerName"), QStringLiteral("Asad Ali"));
        EXPECT_EQ(bound("dbc_Cat"), m_lab);
        EXPECT_EQ(text("txt_InvDiscPercent"), QStringLiteral("5"));
        EXPECT_EQ(text("txt_NetAmount"), QString::fromLatin1(c.net));
        // Still the balance from before this return, the figure stored as PrvBalance, although the
        // account itself has moved on.
        EXPECT_EQ(label("lbl_Balance"), QStringLiteral("100"));

        // Print: invoice print A of the walk-in counters, then its estimate.
        chooseStyle(2);
        alt('p');
        std::vector<ShownReport> shown = takeShownReports();
        ASSERT_EQ(shown.size(), 1u) << boxes.lastText().toStdString();
        {
            // The reference points into shown, which is replaced by the second print; the block
            // keeps it from being used after that.
            const report::Report& report = *shown.front().report;
            EXPECT_EQ(report.designName(), QStringLiteral("rpt_SaleD"));
            EXPECT_EQ(report.reportTitle(), QStringLiteral("SALE RETURN INVOICE"));
            // The 720 from SetUp arrives as 36, a twentieth of the setting.
            EXPECT_DOUBLE_EQ(report.margins().top(), 36);
            ASSERT_EQ(report.rowCount(), 2);
            EXPECT_EQ(report.data().value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Soap"));
            EXPECT_EQ(report.data().value(0, QStringLiteral("PartyAddress")).toString(), QLatin1String(c.address));
            // On this print the two name columns carry the reference number and the category, not
            // the salesman who is stored as booking and delivering.
            EXPECT_EQ(report.data().value(0, QStringLiteral("BookedByName")).toString(), QStringLiteral("1017"));
            EXPECT_EQ(report.data().value(0, QStringLiteral("DeliveredByName")).toString(), QStringLiteral("Lab"));
        }
        child<QCheckBox>("Chk_HideCompany")->setChecked(true);
        alt('p');
        shown = takeShownReports();
        // A count of one again shows that taking the reports also empties the list; otherwise the
        // first print would still be in it.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front()->reportTitle(), QString());
        EXPECT_EQ(shown.front()->parameter(1).toString(), QStringLiteral("ESTIMATE RETURN INVOICE"));

        // Edit: the soap's quantity in the grid's cell editor, then Update
        // from the end of the grid.
        boxes.answer(true);
        alt('e');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
        // Row 1 is the soap. Its amount must follow the new quantity at once: 10 x 50 = 500.
        keyGridQty(1, QStringLiteral("10"));
        EXPECT_EQ(cell(1, 12), QStringLiteral("500"));
        key(Qt::Key_Return);   // the oil's batch
        key(Qt::Key_Return);   // its quantity, then past the end
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
        // The same button starts a return while browsing and stores the open one while editing, so
        // Enter here is the update.
        key(Qt::Key_Return);
        // No box had appeared up to the first save, so this one is the question answered above and
        // nothing else has come up.
        ASSERT_EQ(boxes.boxes().size(), 1) << boxes.lastText().toStdString();
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
        EXPECT_EQ(m_screen->shownId(), id);
        // On screen 3 the gross falls to 500 + 300 + 30 = 830 while the discount stays 66.5, so
        // the percent becomes 66.5 / 830 = 8.01 and the net 830 - 15 - 66.5 + 5 = 753.5.
        EXPECT_DOUBLE_EQ(column(id, "TotalAmount").toDouble(), c.editedGross);
        EXPECT_DOUBLE_EQ(column(id, "InvDiscount").toDouble(), c.storedInvDiscount) << "the amount stays";
        EXPECT_DOUBLE_EQ(column(id, "InvDiscPercent").toDouble(), c.editedPercent) << "the percent follows";
        EXPECT_DOUBLE_EQ(column(id, "NetAmount").toDouble(), c.editedNet);
        EXPECT_EQ(column(id, "Remarks").toString(), QStringLiteral("SR.No. 1"));
        EXPECT_EQ(postings(id).front(), (Posted{310001, -500, QStringLiteral("SR.No. 1, Soap - 10 @ 50")}));
        EXPECT_EQ(imbalanceOf(id), 0);

        // The next return: New keeps the party and the category; Esc takes the
        // focus to the number, which can't be typed over; Cancel asks.
        alt('n');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        EXPECT_EQ(text("txt_AccountNo"), QString::number(Customer));
        EXPECT_EQ(bound("dbc_Cat"), m_lab);
        EXPECT_EQ(text("txt_CustomerName"), QString());
        key(Qt::Key_Escape);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_VNo"));
        EXPECT_TRUE(box("txt_VNo")->isReadOnly());
        EXPECT_FALSE(button("cmd_GO")->isEnabled());
        boxes.answer(true);
        click("cmd_Close");
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
        // Still the one saved return: the cancelled one left nothing behind.
        EXPECT_EQ(returnCount(), 1);

        // Deleting asks as well. Afterwards the ledger lines must be gone and the stock back at
        // its starting figure, which also proves that the edit from 20 to 10 was carried into the
        // stock.
        boxes.answer(true);
        alt('d');
        EXPECT_EQ(returnCount(), 0);
        EXPECT_TRUE(postings(id).empty());
        EXPECT_EQ(stock(m_soap), soapBefore);
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
    }
};

TEST_P(WalkInReturnSessionTest, APatientsReturnOnSaleReturn3)
{
    // The gross here leaves the item discount out: 1300 + 30 = 1330, of which 5 % is 66.5. The net
    // then takes off both discounts and adds the preset: 1330 - 15 - 66.5 + 5 = 1253.5.
    runSession({"frm_SalesReturn3",
                "txt_LineTotal",
                {QStringLiteral("txt_NetQty"), QStringLiteral("txt_TotalAmount"), QStringLiteral("txt_STaxAmount"),
                 QStringLiteral("txt_ItemDiscount")},
                nullptr,
                "1330",
                "66.5",
                "1253.5",
                "746.5",
                1330,
                66.5,
                1253.5,
                830,
                8.01,
                753.5,
                "Patient: Asad Ali\r\nFather: Karim Bux"});
}

TEST_P(WalkInReturnSessionTest, AConsignmentsReturnOnSaleReturn4)
{
    // Here the item discount is already inside the gross: 1300 + 30 - 15 = 1315, of which 5 % is
    // 65.75, and the net is 1315 - 65.75 + 5 = 1254.25. After the edit 65.75 / 815 gives 8.07 %.
    // The address prints the same two name fields under other labels.
    runSession({"frm_SalesReturn4",
                "txt_NetTotal",
                {QStringLiteral("txt_SUMQty"), QStringLiteral("txt_SumAmount"), QStringLiteral("txt_SumTax"),
                 QStringLiteral("txt_SumItemDisc")},
                "txt_SUMNetTotal",
                "1315",
                "65.75",
                "1254.25",
                "745.75",
                1315,
                65.75,
                1254.25,
                815,
                8.07,
                754.25,
                "MS: Asad Ali\r\nVEH: Karim Bux"});
}

// Screens 3 and 4 edit each other's returns; a standard return, of last
// year's session too, is shown on them, printed, and edited only on its own
// screen.
TEST_P(WalkInReturnSessionTest, TheWalkInScreensShareTheirReturnsButNotTheStandardOnes)
{
    // Stored first so that it is record 1 of 2; the update then moves it to the other session by
    // changing its SessionID alone.
    const qint64 standard = storeDocument(QStringLiteral("frm_SalesReturn"), saleHeader(), {line(m_soap, 1, 50)});
    const qint64 lastYear = addSession(QStringLiteral("Last year"), today().addYears(-1), today().addDays(-200));
    db().exec(QStringLiteral("UPDATE Voucher SET SessionID = ? WHERE VoucherID = ?"), {lastYear, standard});
    trade::DocumentHeaderValue walkIn = saleHeader();
    walkIn.trans = m_opd;
    walkIn.customerName = QStringLiteral("Asad");
    // Written as screen 3's document but opened on screen 4 below, which is the sharing under
    // test.
    const qint64 three = storeDocument(QStringLiteral("frm_SalesReturn3"), walkIn, {line(m_oil, 1, 100)});
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesReturn4"));
    EXPECT_EQ(m_screen->shownId(), three);
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:2/2"));
    EXPECT_EQ(text("txt_CustomerName"), QStringLiteral("Asad"));
    EXPECT_EQ(bound("dbc_Cat"), m_opd);
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    ASSERT_TRUE(tabTo(QStringLiteral("txt_Expense")));
    typeHere(QStringLiteral("10"));
    alt('u');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    // The expense shows that the edit was stored; the category and the name show that screen 4 did
    // not lose what came with screen 3's return.
    EXPECT_EQ(column(three, "Expense").toDouble(), 10);
    EXPECT_EQ(column(three, "TransID").toLongLong(), m_opd);
    EXPECT_EQ(column(three, "CustomerName").toString(), QStringLiteral("Asad"));

    // Goes to the first record, the standard return. Edit and Delete must be off while Print stays
    // on, and the status line names the screen to use instead.
    alt('f');
    EXPECT_EQ(m_screen->shownId(), standard);
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    EXPECT_TRUE(button("cmd_Print")->isEnabled());
    EXPECT_EQ(m_screen->statusText(),
              QStringLiteral("Record:1/2 This document is edited on the Sales Return Invoice screen."));
}

ORVEX_DB_TEST(WalkInReturnSessionTest);

} // namespace
} // namespace orvex::test
