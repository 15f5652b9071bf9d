/*
 * Checks what a sale order looks like on paper, from the prepared rows to the printed page. One
 * test stores an order through DocumentStore and has preparePrint shape it for seven styles,
 * another compares the raw order rows with the columns of invoice rows, and the last drives the
 * screen and watches previews and printers. The Urdu names, images and phone number that SetUp
 * writes to the database come back as expected cell values, so the two must change together.
 */
#include "PaperPrinters.h"
#include "PdfText.h"
#include "SaleOrderSession.h"
#include "ShownReports.h"

#include "platform/report/Report.h"
#include "sales/SaleOrderPrint.h"
#include "trade/DocumentStore.h"
#include "trade/PrintShaper.h"
#include "trade/TradePrint.h"
#include "trade/TradePrinting.h"

#include <QCheckBox>
#include <QComboBox>

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// Splits at every single space, so a list that runs over two literals needs a space at the end of
// the first. Without it "Rate " and "Amount" would join into one name, and a doubled space would
// give an empty one.
QStringList names(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); }

// These lists are compared whole, so the order of the names counts as much as the names.
const QStringList kSlipA = names("OrderID OrderDate OrderNo AccountTitle Expense Discount ItemID ItemName Qty Rate "
                                 "Amount CompanyLogo InUnit Warranty SaleTax AddLess");
// Differs from slip A by ItemNameUrdu in the place of ItemName, and by InUnit2 after InUnit.
const QStringList kSlipB = names("OrderID OrderDate OrderNo AccountTitle Expense Discount ItemID ItemNameUrdu Qty Rate "
                                 "Amount CompanyLogo InUnit InUnit2 Warranty SaleTax AddLess");
// kHead and kLine have to stand above the invoice lists, which are built from them: constants of
// one source file are initialised from top to bottom.
const QStringList kHead = names("OrderID OrderDate OrderNo AccountTitle PartyAddress Expense Discount "
                                "BookedByName DeliveredByName ItemID ItemCode");
const QStringList kLine = names("BatchNo Qty Bonus Rate Amount STaxPercent STaxAmount DiscPercent DiscAmount "
                                "NetAmount CompanyLogo Warranty");
const QStringList kInvoiceA = kHead + names("ItemName") + kLine + names("AddLess PrvBalance InUnit Cash");
// InUnit comes right after the line columns here, followed by HeaderImage, while the other two
// invoice lists have InUnit between PrvBalance and Cash.
const QStringList kInvoiceB = kHead + names("ItemName") + kLine + names("InUnit HeaderImage AddLess PrvBalance Cash");
const QStringList kUrduInvoice = kHead + names("ItemNameUrdu") + kLine + names("AddLess PrvBalance InUnit Cash");

// Printing sale orders: the sale invoice designs, fed from VW_Orders with
// the order's own columns and zeros where an order has nothing.
class SaleOrderPrintTest : public SaleOrderSession {
protected:
    void SetUp() override
    {
        SaleOrderSession::SetUp();
        // A skip in the base SetUp returns only from that function, so it is asked again here
        // before the database is touched.
        if (IsSkipped())
            return;
        trade::registerTradePrinting();
        captureShownReports();
        db().exec(QStringLiteral("UPDATE Accounts SET AccountTitleUrdu = ? WHERE AccountNo = 130002"),
                  {QString::fromUtf8("علی ٹریڈرز")});
        // The phone number is expected behind the salesman's name, as in "Saleem, 0301-5".
        db().exec(QStringLiteral("UPDATE Accounts SET AccountTitleUrdu = ?, CellNo = '0301-5'"
                                 " WHERE AccountNo = 240001"),
                  {QString::fromUtf8("سلیم")});
        // In Urdu the soap comes first, in English the oil.
        const QString urduName = QStringLiteral("UPDATE Items SET ItemNameUrdu = ? WHERE ItemID = ?");
        // Alef sorts before te, which puts the soap first in Urdu, while Oil comes before Soap in
        // English. The first row of a print job therefore tells which name it was sorted by.
        db().exec(urduName, {QString::fromUtf8("اجالا صابن"), m_soap});
        db().exec(urduName, {QString::fromUtf8("تیل"), m_oil});
        db().exec(QStringLiteral("UPDATE CompanyInfo SET CompanyLogo = ?, HeaderImage = ?"),
                  {QByteArray("logo"), QByteArray("header")});
        m_settings = settings::appSettings();
        // Only this copy changes, so it has to be handed to preparePrint for these texts to
        // appear.
        m_settings.gCompanyName = QStringLiteral("Star Traders");
        m_settings.gLetterHeadFooter = QStringLiteral("Main Bazar, Lahore");
        m_settings.gWarranty = QStringLiteral("Six months warranty");
    }

    void TearDown() override
    {
        // The opener is replaced by an empty one, so that the capture begun in SetUp does not
        // outlive the test.
        report::setReportViewerOpener({});
        SaleOrderSession::TearDown();
    }

    const trade::ScreenConfig& orderScreen() const { return trade::screenConfig(QStringLiteral("frm_SalesOrder")); }

    // Soap 2 x 50 and oil 3 x 90, dated 5 March 2024.
    qint64 saveOrder()
    {
        const trade::ScreenConfig& c = orderScreen();
        trade::DocumentValue d;
        d.header.date = QDate(2024, 3, 5);
        d.header.number = QStringLiteral("1");
        d.header.party = 130002;
        d.header.bookedBy = 240001;
        d.header.remarks = QStringLiteral("Sale Order No. 1");
        // The tuples need one common type to form a list, hence 2.0 and not 2. Soap goes in first,
        // the reverse of the English name order.
        for (const auto& [item, qty, rate] : {std::tuple{m_soap, 2.0, 50.0}, std::tuple{m_oil, 3.0, 90.0}}) {
            trade::TradeLine line;
            line.itemId = item;
            line.qty = qty;
            line.rate = rate;
            // Works out the line's amounts, 2 x 50 = 100 and 3 x 90 = 270, and has to run before
            // push_back, which stores a copy.
            trade::computeLine(c.entry.model, line, 2);
            d.lines.push_back(line);
        }
        trade::SaveContext context;
        context.sessionId = sessionId();
        context.workDate = today();
        trade::DocumentStore store(db(), c.storeConfig());
        return store.saveNew(d, context).id;
    }

    settings::AppSettings m_settings;
};

// One row per style: the design, the order's columns in the design's places,
// and what an order puts in them.
TEST_P(SaleOrderPrintTest, EachStyleShapesTheOrderForItsSaleDesign)
{
    // One saved order serves every style, so a difference between two rows of the table comes from
    // the style alone.
    const qint64 order = saveOrder();
    // Styles 2 and 3 share a design and differ only in the warranty text, and so do 4 and 5. The
    // item names are UTF-8 and must be read with fromUtf8.
    const struct {
        int style;
        const char* design;
        QStringList columns;
        const char* firstItem;
        bool warranty;
    } styles[] = {
        {0, "rpt_SlipA", kSlipA, "Oil", true},
        {1, "rpt_SlipB", kSlipB, "تیل", true},   // the Urdu slip keeps the English order
        {2, "rpt_SaleA", kInvoiceA, "Oil", false},
        {3, "rpt_SaleA", kInvoiceA, "Oil", true},
        {4, "rpt_SaleB", kInvoiceB, "Oil", false},
        {5, "rpt_SaleB", kInvoiceB, "Oil", true},
        {6, "rpt_SaleC", kUrduInvoice, "اجالا صابن", false},
    };
    for (const auto& c : styles) {
        SCOPED_TRACE(c.style);
        trade::PrintOptions options;
        options.voucherId = order;
        options.style = c.style;
        const std::optional<trade::PrintJob> job =
            trade::preparePrint(db(), orderScreen().docKind(), orderScreen().print, options, m_settings, 12000);
        // The job is dereferenced from here on, so an empty one has to end the test.
        ASSERT_TRUE(job.has_value());
        EXPECT_EQ(job->design, QString::fromLatin1(c.design));
        EXPECT_EQ(job->title, QStringLiteral("SALE ORDER INVOICE"));
        const bool slip = c.style < 2;
        // An invoice has the date as an extra parameter in second place. The lists are compared
        // exactly, so the space before "Dated" counts.
        const QVariantList parameters =
            slip ? QVariantList{"Star Traders", "Main Bazar, Lahore", 0}
                 : QVariantList{"Star Traders", " Dated: 05-Mar-2024", "Main Bazar, Lahore", 0};
        EXPECT_EQ(job->parameters, parameters);
        QStringList columns;
        for (int i = 0; i < job->rows.fieldCount(); ++i)
            columns << job->rows.fieldName(i);
        EXPECT_EQ(columns, c.columns);
        ASSERT_EQ(job->rows.recordCount(), 2);

        const auto cell = [&](const char* column) { return job->rows.value(0, QString::fromLatin1(column)); };
        // Style 1 shows Urdu names but keeps the English order, so its first row is oil; style 6
        // is sorted by the Urdu names and starts with soap.
        const bool urduNames = c.style == 1 || c.style == 6;
        EXPECT_EQ(cell(urduNames ? "ItemNameUrdu" : "ItemName").toString(), QString::fromUtf8(c.firstItem));
        EXPECT_EQ(cell("OrderNo").toString(), QStringLiteral("SO-1"));
        EXPECT_EQ(cell("OrderDate").toDate(), QDate(2024, 3, 5));
        // An empty text and a null both equal QString(), so either passes for a style without
        // warranty.
        EXPECT_EQ(cell("Warranty").toString(), c.warranty ? QStringLiteral("Six months warranty") : QString());
        EXPECT_EQ(cell("Expense").toDouble(), 0);
        EXPECT_EQ(cell("Discount").toDouble(), 0);
        EXPECT_EQ(cell("CompanyLogo").toByteArray(), QByteArray("logo"));
        // The first row is oil with 3 x 90 = 270, or for style 6 soap with 2 x 50 = 100. Whole
        // numbers like these can be compared exactly as doubles.
        const double amount = cell("Amount").toDouble();
        EXPECT_EQ(amount, cell("Qty").toDouble() * cell("Rate").toDouble());
        // The slips have no address, batch or net amount columns, so the checks further down apply
        // to the invoices only.
        if (slip) {
            EXPECT_EQ(cell("AccountTitle").toString(), QStringLiteral("Ali Traders - 130002"));
            continue;
        }
        if (c.style == 6) {
            EXPECT_EQ(cell("AccountTitle").toString(), QString::fromUtf8("جناب: علی ٹریڈرز - 130002"));
            EXPECT_EQ(cell("BookedByName").toString(), QString::fromUtf8("سلیم, 0301-5"));
        } else {
            EXPECT_EQ(cell("AccountTitle").toString(), QStringLiteral("Mr: Ali Traders - 130002"));
            EXPECT_EQ(cell("BookedByName").toString(), QStringLiteral("Saleem, 0301-5"));
        }
        EXPECT_EQ(cell("PartyAddress").toString(), QStringLiteral("Mall Road\r\n0300-1 042-7"));
        // A missing deliverer stays null, whereas the missing batch below becomes a dot.
        EXPECT_TRUE(cell("DeliveredByName").isNull());
        EXPECT_EQ(cell("BatchNo").toString(), QStringLiteral("."));
        EXPECT_EQ(cell("NetAmount").toDouble(), amount);
        for (const char* none : {"Bonus", "STaxPercent", "STaxAmount", "DiscPercent", "DiscAmount", "AddLess",
                                 "PrvBalance", "Cash"})
            EXPECT_EQ(cell(none).toDouble(), 0) << none;
        if (c.style == 4 || c.style == 5) {
            EXPECT_EQ(cell("HeaderImage").toByteArray(), QByteArray("header"));
        }
    }
}

// The order's print rows carry every column a sale invoice's lines are
// fetched with, so that any shaping reads them alike.
TEST_P(SaleOrderPrintTest, OrderRowsHaveTheInvoiceLinesColumnsAndNoneWithoutAnItem)
{
    const qint64 order = saveOrder();
    // The row is written straight to the table to get a line without an item beside the two good
    // ones.
    db().exec(QStringLiteral("INSERT INTO OrderDetails (OrderID, ItemID, QTY, Rate, Amount) VALUES (?, NULL, 1, 1, 1)"),
              {order});
    const db::RecordSet rows = sales::orderPrintRows(db(), order);
    QStringList columns;
    for (int i = 0; i < rows.fieldCount(); ++i)
        columns << rows.fieldName(i);
    EXPECT_EQ(columns, trade::printRowColumns());
    // Only the column names of this result are used, so it does not matter whether voucher 0 has
    // rows.
    const db::RecordSet invoiceRows = trade::fetchPrintRows(db(), 0);
    QStringList invoiceColumns;
    for (int i = 0; i < invoiceRows.fieldCount(); ++i)
        invoiceColumns << invoiceRows.fieldName(i);
    // Letter case is ignored between the two queries, but the order of the columns is not.
    EXPECT_EQ(invoiceColumns.join(QLatin1Char(' ')).toLower(),
              trade::printRowColumns().join(QLatin1Char(' ')).toLower());
    EXPECT_EQ(rows.recordCount(), 2) << "the line without an item is not printed";
    // The rows still have soap first here, while a prepared English design starts with oil, so the
    // sorting by name happens later, in preparePrint.
    EXPECT_EQ(rows.value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Soap")) << "in the order of entry";

    // An order with a header and no lines leaves nothing to print, which must give a message and
    // no preview.
    const qint64 bare = db().insertReturningId(
        QStringLiteral("INSERT INTO Orders (OrderDate, OrderNo, SessionID) VALUES (?, 'SO-9', ?)"),
        {today(), sessionId()}, QStringLiteral("OrderID"));
    ScriptedMessages boxes;
    trade::PrintRequest request;
    request.config = &orderScreen();
    request.voucherId = bare;
    request.style = 2;
    trade::printTradeDocument(db(), request);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Data Found To Preview Report...."));
    EXPECT_EQ(boxes.boxes().back().title, QStringLiteral("Preview Report"));
    EXPECT_TRUE(takeShownReports().empty());
}

// From the screen: Print previews the shown order in the chosen style; with
// Auto Print ticked a new order prints at once when saved, and an update
// does not print.
TEST_P(SaleOrderPrintTest, PrintPreviewsTheShownOrderAndAutoPrintPrintsANewOneOnceSaved)
{
    ScriptedMessages boxes;
    PaperPrinters paper;
    open();
    keySavedOrder({{QStringLiteral("7"), QStringLiteral("2")}});
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_TRUE(paper.asked().isEmpty());

    // The index is the style number of the table in the first test, so 4 stands for rpt_SaleB.
    child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(4);
    alt('p');
    // Taking the reports has to empty the list as well, since the check after the second order
    // expects none.
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->designName(), QStringLiteral("rpt_SaleB"));
    EXPECT_EQ(shown.front()->reportTitle(), QStringLiteral("SALE ORDER INVOICE"));
    EXPECT_EQ(shown.front()->data().value(0, QStringLiteral("OrderNo")).toString(), QStringLiteral("SO-1"));

    // Both choices are made before the order is keyed, because the printing happens within its
    // save.
    child<QCheckBox>("chk_AutoPrint")->setChecked(true);
    child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(2);
    keySavedOrder({{QStringLiteral("8"), QStringLiteral("1")}});
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(paper.printed().size(), 1);
    const QString text = pdfText(paper.opened().front());
    for (const char* expected : {"SALE ORDER INVOICE", "SO-2", "Mr: Ali Traders - 130002", "Oil"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Soap"))) << "the saved order, not the one before";
    EXPECT_TRUE(takeShownReports().empty());

    // The reply is set beforehand for the question that Edit asks.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    alt('u');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    // The one request counted is still that of the new order SO-2.
    EXPECT_EQ(paper.asked().size(), 1) << "an update never prints";
}

// GoogleTest runs TEST_P bodies only for a suite that is instantiated, so a new fixture needs such
// a line too.
ORVEX_DB_TEST(SaleOrderPrintTest);

} // namespace
} // namespace orvex::test
