/*
 * Plays the keyboard on the sale invoice screen and checks the focused box, the texts, the grid
 * and the stored records. Every test sets up its scripted message boxes, opens the screen and
 * presses Enter on the New button before it touches the entry line. Keys go to whatever holds the
 * focus, so the order of the Enter presses is itself under test, and a focus check often stands
 * before the typing. The grid has one row even without a line, so n lines make n + 1 rows and the
 * first line is row 1.
 */
#include "PackSaleSession.h"

#include "platform/report/Report.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// Adds nothing to its base; the tests use the screen, items and helpers from there under a suite
// name of their own.
class PackSaleInvoiceSessionTest : public PackSaleSession {};

// The counter's day on "Sale Invoice (2)", from the keyboard: two lines by
// barcode in cartons and pieces, one with an expiry, cash capped at the net,
// save, print, a total quantity corrected in the grid, update and delete.
TEST_P(PackSaleInvoiceSessionTest, ScansSavesEditsPrintsAndDeletesAnInvoice)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesInvoice2"), QStringLiteral("mnuSaleInvoice"));
    ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    typeHere(QStringLiteral("130002"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Remarks"));
    EXPECT_TRUE(expiryBox()->isNull()) << "no expiry is made up";

    // Soap by barcode: 2 cartons and 5 pieces at the carton rate.
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("8964000100017"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
    EXPECT_EQ(chooser("dbc_Item")->boundValue().toLongLong(), m_soap);
    EXPECT_EQ(text("txt_PSize"), QStringLiteral("12"));
    EXPECT_EQ(text("txt_PackRate"), QStringLiteral("60"));
    EXPECT_EQ(text("txt_SRate2"), QStringLiteral("5"));
    EXPECT_EQ(text("txt_PRate"), QStringLiteral("48"));
    EXPECT_EQ(text("txt_PRate2"), QStringLiteral("4"));
    // From the batch Enter goes to the expiry and, with none typed, on to the cartons.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Packs"));
    typeHere(QStringLiteral("2"));
    key(Qt::Key_Return);
    typeHere(QStringLiteral("5"));
    // 2 x 12 + 5 = 29 pieces, and 2 x 60 + 5 x 5 = 145.
    EXPECT_EQ(text("txt_Qty"), QStringLiteral("29"));
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("145"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_PackRate"));
    // Enter on the carton rate is what puts the finished line into the grid and empties the entry
    // boxes.
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 2) << boxes.lastText().toStdString();
    EXPECT_EQ(cell(1, 1), QStringLiteral("8964000100017"));
    EXPECT_EQ(cell(1, 4), QString());
    EXPECT_EQ(cell(1, 8), QStringLiteral("29"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    EXPECT_EQ(text("txt_Lose"), QString()) << "the loose units go with the line";

    // Oil with an expiry typed in its day: the loose rate follows the carton rate.
    typeHere(QStringLiteral("8964000100024"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("dtp_ExpDate"));
    // Two digits fill in the day alone; month and year stay those of today, which is how the
    // expected expiry is worked out below. The 15th exists in every month.
    typeHere(QStringLiteral("15"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Packs"));
    typeHere(QStringLiteral("2"));
    key(Qt::Key_Return);
    typeHere(QStringLiteral("5"));
    // 100 / 12 rounded to four places. The line comes to 29 x 8.3333 = 241.6657, shown as 241.67.
    EXPECT_EQ(text("txt_SRate2"), QStringLiteral("8.3333"));
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("241.67"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 3) << boxes.lastText().toStdString();
    const QDate expiry(QDate::currentDate().year(), QDate::currentDate().month(), 15);
    EXPECT_EQ(cell(2, 4), expiry.toString(QStringLiteral("dd-MMM-yyyy")));
    EXPECT_TRUE(expiryBox()->isNull());

    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("386.67"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("386.67"));
    // Cash above the net is capped at it; the balance is what stays unpaid.
    focusOn("txt_CashPaid");
    typeHere(QStringLiteral("500"));
    // The cap takes hold while typing, without Enter.
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("386.67"));
    EXPECT_EQ(text("txt_Balance"), QStringLiteral("0"));
    // Without the selection the new digits would be added to the capped text instead of replacing
    // it.
    box("txt_CashPaid")->selectAll();
    typeHere(QStringLiteral("300"));
    EXPECT_EQ(text("txt_Balance"), QStringLiteral("86.67"));

    alt('s');
    // An empty list shows that saving raised no message; only then is the shown id taken as that
    // of the new invoice.
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    const qint64 id = m_screen->shownId();
    EXPECT_EQ(column(id, "VoucherNo").toString(), QStringLiteral("SI-1"));
    EXPECT_DOUBLE_EQ(column(id, "NetAmount").toDouble(), 386.67);
    EXPECT_DOUBLE_EQ(column(id, "Cash").toDouble(), 300);
    EXPECT_EQ(column(id, "EntryModel").toInt(), 2);
    db::RecordSet lines = itemLines(id);
    ASSERT_EQ(lines.recordCount(), 2);
    // The rate is stored as rounded on the screen, 8.3333, not as 100 / 12. An empty date stands
    // for a line whose expiry must be stored as null.
    const struct {
        qint64 item;
        double qty, rate, pSize, packs, lose, packRate, amount;
        QDate expiry;
    } expected[] = {{m_soap, 29, 5, 12, 2, 5, 60, 145, {}}, {m_oil, 29, 8.3333, 12, 2, 5, 100, 241.67, expiry}};
    for (int r = 0; r < 2; ++r) {
        const auto& e = expected[r];
        EXPECT_EQ(lines.value(r, QStringLiteral("ItemID")).toLongLong(), e.item);
        for (const auto& [name, value] : {std::pair{"Qty", e.qty}, std::pair{"Rate", e.rate},
                                          std::pair{"PSize", e.pSize}, std::pair{"Packs", e.packs},
                                          std::pair{"Lose", e.lose}, std::pair{"PackRate", e.packRate}})
            EXPECT_NEAR(lines.value(r, QString::fromLatin1(name)).toDouble(), value, 1e-9) << name << " row " << r;
        // Compares the size alone, whatever sign the amount is stored with.
        EXPECT_NEAR(std::abs(lines.value(r, QStringLiteral("Amount")).toDouble()), e.amount, 1e-9);
        const QVariant stored = lines.value(r, QStringLiteral("ExpiryDate"));
        if (e.expiry.isValid())
            EXPECT_EQ(stored.toDate(), e.expiry);
        else
            EXPECT_TRUE(stored.isNull()) << "a line with no expiry typed stores none";
    }
    EXPECT_NEAR(imbalance(id), 0, 1e-9);

    // Browsing shows the barcodes and the expiry as stored.
    EXPECT_EQ(cell(1, 1), QStringLiteral("8964000100017"));
    EXPECT_EQ(cell(2, 4), expiry.toString(QStringLiteral("dd-MMM-yyyy")));
    EXPECT_EQ(text("txt_Balance"), QStringLiteral("86.67"));

    // Print invoice A.
    chooseStyle(2);
    alt('p');
    // The reports are held by shown, which has to outlive the reference taken from it below.
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u) << boxes.lastText().toStdString();
    const report::Report& report = *shown.front().report;
    EXPECT_EQ(report.designName(), QStringLiteral("rpt_SaleA"));
    ASSERT_EQ(report.rowCount(), 2);
    // The oil was entered second yet comes first here, so the report does not follow the order of
    // entry.
    EXPECT_EQ(report.data().value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Oil"));

    // Edit: the soap's total quantity in the grid; cartons and pieces follow.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    // Bounded, so that a focus which never reaches the grid ends in the assert after the loop and
    // not in an endless run.
    for (int i = 0; i < 30 && focusedName() != u"Grid"; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("Grid"));
    for (int i = 0; i < 12 && grid()->currentColumn() != 8; ++i)
        key(grid()->currentColumn() < 8 ? Qt::Key_Right : Qt::Key_Left);
    ASSERT_EQ(grid()->currentColumn(), 8);
    ASSERT_EQ(grid()->currentRow(), 0);
    // A digit typed on the cell opens the editor box; its text is then selected so that 30
    // replaces whatever it holds.
    key(Qt::Key_3);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    box("txt_Grid")->selectAll();
    typeHere(QStringLiteral("30"));
    key(Qt::Key_Return);
    // 30 pieces at 12 to the carton split into 2 cartons and 6 pieces; 30 x 5 = 150 raises the net
    // by 5 to 391.67.
    EXPECT_EQ(cell(1, 6), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 7), QStringLiteral("6"));
    EXPECT_EQ(cell(1, 12), QStringLiteral("150"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("391.67"));
    alt('u');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_DOUBLE_EQ(column(id, "NetAmount").toDouble(), 391.67);
    lines = itemLines(id);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Qty")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Packs")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Lose")).toDouble(), 6);
    EXPECT_NEAR(imbalance(id), 0, 1e-9);

    // The answer is put in place before the key, since the question comes up while Alt+D is being
    // handled.
    boxes.answer(true);
    alt('d');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(count("SI-"), 0);
    EXPECT_TRUE(postings(id).empty());
}

// A code that matches no item chooses none and resets the pack size and
// rates; Add then refuses the line and nothing is stored.
TEST_P(PackSaleInvoiceSessionTest, AnUnknownBarcodeChoosesNoItem)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesInvoice2"), QStringLiteral("mnuSaleInvoice"));
    key(Qt::Key_Return);
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("8964000100017"));
    // The item is looked up as the code is typed, before Enter. Starting from a code that matches
    // shows that the extra 9 also clears the pack size and rates already filled in.
    EXPECT_EQ(text("txt_PSize"), QStringLiteral("12"));
    typeHere(QStringLiteral("9"));
    key(Qt::Key_Return);
    EXPECT_FALSE(chooser("dbc_Item")->hasChoice());
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("89640001000179"));
    EXPECT_EQ(text("txt_PSize"), QStringLiteral("1"));
    EXPECT_EQ(text("txt_PackRate"), QStringLiteral("0"));
    EXPECT_EQ(text("txt_SRate2"), QStringLiteral("0"));
    alt('a');
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Product Title is Missing"));
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(count("SI-"), 0);
}

// F1 on the barcode box picks an item from the code list by the item itself,
// and the box shows the item's barcode.
TEST_P(PackSaleInvoiceSessionTest, F1OnTheBarcodeBoxPicksTheItem)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(QStringLiteral("frm_SalesInvoice2"), QStringLiteral("mnuSaleInvoice"));
    key(Qt::Key_Return);
    focusOn("txt_ItemCode");
    // The pick is set before F1, as the list is shown and closed within that key press. The focus
    // then goes on to the batch box as it does after a scan.
    lists.pick(QStringLiteral("Code"), 8);
    key(Qt::Key_F1);
    EXPECT_EQ(chooser("dbc_Item")->boundValue().toLongLong(), m_oil);
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("8964000100024"));
    EXPECT_EQ(text("txt_PackRate"), QStringLiteral("100"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
}

// F1 in the batch box lists the item's batches; closed, it leaves the focus
// where Enter goes on from the batch, never in the total it works out.
TEST_P(PackSaleInvoiceSessionTest, F1OnTheBatchBoxGoesOnAsEnterDoes)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(QStringLiteral("frm_SalesInvoice2"), QStringLiteral("mnuSaleInvoice"));
    key(Qt::Key_Return);
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("8964000100024"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
    // The list is closed without a choice; the count of 1 below shows that it did open.
    lists.close();
    key(Qt::Key_F1);
    EXPECT_EQ(lists.shownCount(), 1);
    EXPECT_EQ(focusedName(), QStringLiteral("dtp_ExpDate"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// A line taken back into the entry line brings its cartons, pieces, rates
// and expiry (none when none was typed); Clear puts it back unchanged.
TEST_P(PackSaleInvoiceSessionTest, ALineTakenBackKeepsItsPacksAndExpiry)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesInvoice2"), QStringLiteral("mnuSaleInvoice"));
    key(Qt::Key_Return);
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    // Cartons and pieces are given but no expiry, so the expiry box must come back empty.
    keyLine(QStringLiteral("8964000100024"), QStringLiteral("2"), QStringLiteral("5"));
    ASSERT_EQ(grid()->rows(), 2) << boxes.lastText().toStdString();
    // Taking a line back removes it from the grid, so until it is put back the entry boxes are
    // where its figures stand.
    takeBackRow(1);
    ASSERT_EQ(grid()->rows(), 1);
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("8964000100024"));
    EXPECT_EQ(text("txt_PSize"), QStringLiteral("12"));
    EXPECT_EQ(text("txt_Packs"), QStringLiteral("2"));
    EXPECT_EQ(text("txt_Lose"), QStringLiteral("5"));
    EXPECT_EQ(text("txt_PackRate"), QStringLiteral("100"));
    EXPECT_EQ(text("txt_SRate2"), QStringLiteral("8.3333"));
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("241.67"));
    EXPECT_TRUE(expiryBox()->isNull()) << "no expiry becomes the invoice date";

    // Alt+R is Clear: with a line in hand it returns that line to the grid, then the boxes go
    // blank and the pack size goes back to 1.
    alt('r');
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, 6), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 7), QStringLiteral("5"));
    EXPECT_EQ(cell(1, 12), QStringLiteral("241.67"));
    EXPECT_EQ(text("txt_Packs"), QString());
    EXPECT_EQ(text("txt_Lose"), QString());
    EXPECT_EQ(text("txt_PSize"), QStringLiteral("1"));
}

// Ten scans in a row, each the code and Enter, then the packs: ten lines.
TEST_P(PackSaleInvoiceSessionTest, TenScansInARow)
{
    ScriptedMessages boxes;
    setting([](settings::AppSettings& s) { s.gCheckStockQTY = 0; });
    // The codes run from 4700000010 to 4700000019, all of one length, so none is the start of
    // another; that matters because the lookup runs while typing.
    for (int i = 0; i < 10; ++i)
        addPackItem(100 + i, QStringLiteral("47000000%1").arg(10 + i), QStringLiteral("Item %1").arg(i), 6, 30, 5, 24,
                    4);
    open(QStringLiteral("frm_SalesInvoice2"), QStringLiteral("mnuSaleInvoice"));
    key(Qt::Key_Return);
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    for (int i = 0; i < 10; ++i)
        keyLine(QStringLiteral("47000000%1").arg(10 + i), QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_EQ(grid()->rows(), 11) << boxes.lastText().toStdString();
    // Each line is one carton at 30 and two pieces at 5, so 40, and ten of them make 400.
    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("400"));
    alt('s');
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const qint64 id = m_screen->shownId();
    EXPECT_EQ(itemLines(id).recordCount(), 10);
    EXPECT_NEAR(imbalance(id), 0, 1e-9);
}

ORVEX_DB_TEST(PackSaleInvoiceSessionTest);

} // namespace
} // namespace orvex::test
