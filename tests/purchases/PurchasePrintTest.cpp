/*
 * Checks what the purchase screens send to print, at three depths. Stored documents are shaped
 * into a print job whose design, title, parameters, columns and values are compared; the Print key
 * is pressed and the preview it opens is inspected; and an automatic print is read back from the
 * PDF it produced. storeDocument() gives the screens one set of typed totals, so a single table of
 * expected numbers covers them. Many checks read a value by column position, which makes the
 * column lists at the top part of what is tested.
 */
#include "PaperPrinters.h"
#include "PdfText.h"
#include "PurchaseSession.h"
#include "TradePrintSession.h"

#include "platform/report/PrinterChoice.h"
#include "platform/report/Report.h"
#include "trade/PrintShaper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// Order matters here: the checks read these columns by position from 0, such as 3 for
// BankAccountTitle, 6 for Discount and 11 for ItemName.
const QStringList kInvoiceHead = wordList("VoucherID VoucherDate VoucherNo BankAccountTitle PartyAddress Expense "
                                          "Discount BookedBy DeliveredBy ItemID ItemCode ItemName BatchNo Qty Bonus "
                                          "Rate Amount STaxPercent");
// Follows the 18 head columns and the 3 that vary, so it covers positions 21 to 27, from NetAmount
// to Cash.
const QStringList kInvoiceTail = wordList("NetAmount CompanyLogo Warranty AddLess PrvBalance InUnit Cash");
// The invoice's 19th to 21st columns: the document's tax and invoice
// discount on the invoices, the line's tax and discount on the return.
const QStringList kInvoice = kInvoiceHead + wordList("SaleTax DiscPercent InvDiscount") + kInvoiceTail;
// Built from the two lists above, which have to stay defined before it because objects in one
// source file are initialised in the order they are written.
const QStringList kReturnInvoice = kInvoiceHead + wordList("STaxAmount DiscPercent DiscAmount") + kInvoiceTail;

// Printing the purchase documents in the four purchase styles.
class PurchasePrintTest : public TradePrintSession<PurchaseSession> {
protected:
    void SetUp() override
    {
        TradePrintSession::SetUp();
        // A skip in the base set-up returns from that function only, so it has to be checked here
        // before the database is used.
        if (IsSkipped())
            return;
        db().exec(QStringLiteral("UPDATE Items SET ItemNameUrdu = ? WHERE ItemID = ?"),
                  {QString::fromUtf8("صابن"), m_soap});
        // An earlier balance, which no purchase print shows.
        setOpening(Supplier, sessionId(), -1000);
    }

    // Soap 2 at 50 with 10 % tax and 5 % discount, then oil 3 at 80; expense
    // 20, invoice discount 15, cash 50.
    qint64 storeDocument(const QString& screen)
    {
        // The same typed totals go with every screen, so differences between the expected rows
        // come from the lines and the kind of document.
        trade::TypedTotals typed;
        typed.expense = 20;
        typed.invDiscAmount = 15;
        typed.cash = 50;
        // This screen's line is entered as a typed quantity and a fat figure, and computeLine()
        // fills in the net quantity, which the shaping test expects as 0.32. No tax or line
        // discount is set, so the invoice discount of 15 is the whole discount.
        if (screen == u"frm_PurchaseInvoice3") {
            trade::TradeLine milk;
            milk.itemId = m_milk;
            milk.code = QStringLiteral("9");
            milk.title = QStringLiteral("Milk");
            milk.batchNo = QStringLiteral("M1");
            milk.fQty = 37;
            milk.fat = 4.3;
            milk.rate = 500;
            trade::computeLine(trade::LineModel::Fat14, milk, 2);
            return storeInvoice(screen, {milk}, typed);
        }
        // Matches frm_PurchaseInvoice2 and frm_PurchaseReturn2, the two screens with pack lines.
        if (screen.endsWith(u'2')) {
            // The same goods in cartons of one: the same money on pack lines.
            const auto pack = [](trade::TradeLine l) {
                // With one piece to a pack, the packs equal the quantity and the pack rate equals
                // the rate: soap is 2 packs at 50, still 100. The line is taken by value and
                // computed again under the pack model.
                l.pSize = 1;
                l.packs = l.qty;
                l.packRate = l.rate;
                trade::computeLine(trade::LineModel::PackLoose18, l, 2);
                return l;
            };
            return storeInvoice(screen,
                                {pack(line(m_soap, QStringLiteral("Soap"), 2, 50, 10, 5)),
                                 pack(line(m_oil, QStringLiteral("Oil"), 3, 80))},
                                typed);
        }
        return storeInvoice(
            screen, {line(m_soap, QStringLiteral("Soap"), 2, 50, 10, 5), line(m_oil, QStringLiteral("Oil"), 3, 80)},
            typed);
    }

    // Style -1 stands for no choice and falls back to the configured default. The width matters to
    // the zoom alone in these tests.
    trade::PrintJob shape(const QString& screen, qint64 id, int style, int screenWidth = 15000)
    {
        trade::PrintOptions options;
        options.voucherId = id;
        options.style = style;
        return shapeJob(screen, options, screenWidth);
    }
};

// Runs five screens through four styles. Styles 0 and 1 are slips with their own column lists,
// while 2 and 3 share the full invoice design and differ here in the warranty text.
TEST_P(PurchasePrintTest, EachScreenAndStyleShapesItsDesignTitleParametersAndColumns)
{
    // The C locale keeps the month name in English whatever the machine is set to.
    const QString dated = QStringLiteral(" Dated: ") + QLocale::c().toString(today(), QStringLiteral("dd-MMM-yyyy"));
    // The numbers follow from the stored document. Soap has 10 tax and 5 discount on 100, and the
    // invoice discount is 15, so a slip shows 5 + 15 = 20. The invoices show 5 in Discount and 15
    // in column 21, whereas the returns show the combined 20 in Discount and the line's own 5 in
    // column 21.
    const struct {
        const char* screen;
        const char* title;
        const QStringList& invoiceColumns;
        double discount;      // the invoice's Discount column
        double slipDiscount;  // the slip's: item and invoice discount
        double column19;
        double column21;
        double qty;           // the first row's quantity
        const char* item;
        int rows;
    } screens[] = {
        {"frm_PurchaseInvoice", "PURCHASE INVOICE", kInvoice, 5, 20, 10, 15, 2, "Soap", 2},
        {"frm_PurchaseInvoice3", "PURCHASE INVOICE", kInvoice, 0, 15, 0, 15, 0.32, "Milk", 1},
        {"frm_PurchaseReturn", "PURCHASE RETURN INVOICE", kReturnInvoice, 20, 20, 10, 5, 2, "Soap", 2},
        {"frm_PurchaseInvoice2", "PURCHASE INVOICE", kInvoice, 5, 20, 10, 15, 2, "Soap", 2},
        {"frm_PurchaseReturn2", "PURCHASE RETURN INVOICE", kReturnInvoice, 20, 20, 10, 5, 2, "Soap", 2},
    };
    for (const auto& s : screens) {
        const QString screen = QString::fromLatin1(s.screen);
        const qint64 id = storeDocument(screen);
        for (int style = 0; style < 4; ++style) {
            const std::string where = std::string(s.screen) + " style " + std::to_string(style);
            const trade::PrintJob job = shape(screen, id, style);
            const bool slip = style < 2;
            const char* design = slip ? (style == 0 ? "rpt_SlipA" : "rpt_SlipB") : "rpt_SaleA";
            EXPECT_EQ(job.design, QLatin1String(design)) << where;
            EXPECT_EQ(job.title, QLatin1String(s.title)) << where;
            // The full design takes the dated line as an extra second parameter, which the slips
            // leave out.
            const QVariantList parameters = slip ? QVariantList{"Star Traders", "Main Bazar", 0}
                                                 : QVariantList{"Star Traders", dated, "Main Bazar", 0};
            EXPECT_EQ(job.parameters, parameters) << where;
            ASSERT_EQ(job.rows.recordCount(), s.rows) << where;
            // Compared as an ordered list, so a column that moves fails here as well as one that
            // is renamed.
            QStringList columns;
            for (int i = 0; i < job.rows.fieldCount(); ++i)
                columns << job.rows.fieldName(i);
            QStringList slipColumns = style == 0 ? kSlip : kUrduSlip;
            // The pack-and-loose invoice's slip prices a pack.
            if (screen == u"frm_PurchaseInvoice2")
                slipColumns.replace(slipColumns.indexOf(QStringLiteral("Rate")), QStringLiteral("PackRate"));
            EXPECT_EQ(columns, slip ? slipColumns : s.invoiceColumns) << where;

            // Reads the first row, which holds the first line entered: soap, or milk on the fat
            // screen.
            const auto value = [&](int column) { return job.rows.value(0, column); };
            // Looked up by name, since the slips and the full invoice are checked against
            // different column lists.
            EXPECT_DOUBLE_EQ(value(columns.indexOf(QStringLiteral("Qty"))).toDouble(), s.qty) << where;
            if (slip) {
                EXPECT_EQ(value(3).toString(), QStringLiteral("M/s: Khan Traders - 230002")) << where;
                EXPECT_EQ(value(5).toDouble(), s.slipDiscount) << "item and invoice discount, " << where;
                if (style == 0) {
                    EXPECT_EQ(value(7).toString(), QLatin1String(s.item)) << "in the order entered, " << where;
                }
                // The positions below belong to the full invoice's columns and would read other
                // fields on a slip.
                continue;
            }
            // The full invoice shows the party without the "M/s:" that the slips put before it.
            EXPECT_EQ(value(3).toString(), QStringLiteral("Khan Traders - 230002")) << where;
            EXPECT_EQ(value(4).toString(), QStringLiteral("Mall Road\r\n0300-1")) << where;
            EXPECT_EQ(value(6).toDouble(), s.discount) << where;
            // BookedBy and DeliveredBy both carry the supplier's full account title here, while
            // column 3 has the shorter name with the account number.
            EXPECT_EQ(value(7).toString(), QStringLiteral("Khan Traders Saddar")) << where;
            EXPECT_EQ(value(8).toString(), QStringLiteral("Khan Traders Saddar")) << where;
            EXPECT_EQ(value(11).toString(), QLatin1String(s.item)) << where;
            // The table counts columns from 1 and value() from 0, so column 19 is read at 18 and
            // column 21 at 20.
            EXPECT_EQ(value(18).toDouble(), s.column19) << where;
            EXPECT_EQ(value(20).toDouble(), s.column21) << where;
            EXPECT_EQ(value(23).toString(), style == 3 ? QStringLiteral("Six months") : QString()) << where;
            // The set-up gave the supplier an opening balance of -1000, so a balance that slipped
            // through would show up here.
            EXPECT_EQ(value(25).toDouble(), 0) << "no previous balance on a purchase print, " << where;
            EXPECT_EQ(value(27).toDouble(), 50) << where;
        }
    }
}

// Each shape() call sees the settings as they stand at that moment, so changing one between two
// calls is enough to change the result.
TEST_P(PurchasePrintTest, PageAndZoomFollowTheSettingsAndTheScreen)
{
    const qint64 id = storeDocument(QStringLiteral("frm_PurchaseInvoice"));
    EXPECT_EQ(shape(QStringLiteral("frm_PurchaseInvoice"), id, 2).paperSize, report::Report::DesignPaper);
    EXPECT_EQ(shape(QStringLiteral("frm_PurchaseInvoice"), id, 2, 15000).zoom, 1);
    // The two widths sit on either side of the switch: 15000 still gives 1, and 15015 gives 120.
    EXPECT_EQ(shape(QStringLiteral("frm_PurchaseInvoice"), id, 2, 15015).zoom, 120);
    setting([](settings::AppSettings& s) { s.gDefaultPaperSize = 1; });
    EXPECT_EQ(shape(QStringLiteral("frm_PurchaseInvoice"), id, 2).paperSize, report::Report::LetterPaper);
    // No style chosen: the configured default.
    setting([](settings::AppSettings& s) { s.gDefaultPurchasePrintStyle = 3; });
    EXPECT_EQ(shape(QStringLiteral("frm_PurchaseInvoice"), id, -1).style, 3);
}

// Print previews the shown document of each screen in the style chosen.
TEST_P(PurchasePrintTest, EachScreenPrintsItsShownDocument)
{
    for (const char* name : {"frm_PurchaseInvoice", "frm_PurchaseInvoice2", "frm_PurchaseInvoice3",
                             "frm_PurchaseReturn", "frm_PurchaseReturn2"}) {
        const QString screen = QString::fromLatin1(name);
        const qint64 id = storeDocument(screen);
        // Created anew for each screen, so the check for no message boxes concerns this screen
        // alone.
        ScriptedMessages boxes;
        open(screen);
        // Print works on the document shown, so the checks below mean something only if the screen
        // opened on the one just stored.
        ASSERT_EQ(m_screen->shownId(), id) << name;
        auto* styles = child<QComboBox>("cbo_PrintStyle");
        EXPECT_EQ(styles->count(), 4) << name;
        EXPECT_EQ(styles->itemText(3), QStringLiteral("Warranty Print")) << name;
        EXPECT_EQ(m_screen->findChild<QCheckBox*>(QStringLiteral("Chk_HideCompany")), nullptr) << name;
        // Index 2 is the full invoice style, which is why the design below is rpt_SaleA and the
        // data is read at the full invoice's positions.
        styles->setCurrentIndex(2);
        alt('p');
        EXPECT_TRUE(boxes.boxes().isEmpty()) << name << ": " << boxes.lastText().toStdString();
        std::vector<ShownReport> shown = takeShownReports();
        // Exactly one preview is expected per screen, so a report left over from an earlier pass
        // would fail here too.
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(shown.front()->designName(), QStringLiteral("rpt_SaleA")) << name;
        EXPECT_EQ(shown.front()->reportTitle(), m_screen->config().docKind().printTitle) << name;
        EXPECT_EQ(shown.front()->data().value(0, 7).toString(), QStringLiteral("Khan Traders Saddar")) << name;
        // Closes this screen before the next one in the list is opened.
        m_screen.reset();
    }
}

TEST_P(PurchasePrintTest, AutoPrintPrintsANewInvoiceAtOnceButNotAnUpdate)
{
    ScriptedMessages boxes;
    PaperPrinters paper;
    open(QStringLiteral("frm_PurchaseInvoice"));
    // Both choices are made while browsing, before New is pressed, and have to hold until the
    // save.
    child<QCheckBox>("chk_AutoPrint")->setChecked(true);
    child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(0);
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    typeHere(QString::number(Supplier));
    keyLine(QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("50"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    // The save alone caused this print; Alt+P was never pressed.
    ASSERT_EQ(paper.printed().size(), 1);
    const QString text = pdfText(paper.opened().front());
    EXPECT_TRUE(text.contains(QStringLiteral("PI-1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("M/s: Khan Traders - 230002"))) << text.toStdString();
    // Automatic printing goes straight to the printer and opens no preview.
    EXPECT_TRUE(takeShownReports().empty());

    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    alt('u');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    // The count covers the whole test, so it stays at the one print made for the new invoice.
    EXPECT_EQ(paper.printed().size(), 1) << "an update prints nothing";
}

ORVEX_DB_TEST(PurchasePrintTest);

} // namespace
} // namespace orvex::test
