/*
 * Saves one walk-in sale invoice and checks the print jobs shaped from it for two screens, seven
 * print styles and the options that hide parts. SetUp builds the document with the fixture's line
 * and document helpers, stores it under the SI3 configuration and keeps its id in m_walkIn.
 * shapeOn then turns that voucher into a PrintJob, whose design, columns and first row the tests
 * compare. Changes to the voucher or to m_settings have to be made before shapeOn is called, or
 * the job does not show them.
 */
#include "PrintFixture.h"

#include "platform/report/Report.h"

namespace orvex::test {
namespace {

using namespace trade;

// The lists are compared in order, so two designs with nearly the same columns need a list each: B
// adds HeaderImage and has InUnit ahead of AddLess.
const QStringList kInvoiceA = kInvoiceHead + QStringList{"ItemName"} + kInvoiceLine +
                              QStringList{"AddLess", "PrvBalance", "InUnit", "Cash", "InvDiscPercent"};
const QStringList kInvoiceB = kInvoiceHead + QStringList{"ItemName"} + kInvoiceLine +
                              QStringList{"InUnit", "HeaderImage", "AddLess", "PrvBalance", "Cash", "InvDiscPercent"};
// Has the Urdu item name and no InvDiscPercent column, which is why the style loop checks that
// column only up to style 5.
const QStringList kUrduInvoice = kInvoiceHead + QStringList{"ItemNameUrdu"} + kInvoiceLine +
                                 QStringList{"AddLess", "PrvBalance", "InUnit", "Cash"};

// A walk-in invoice to print: the standard fixture's soap and oil (oil taxed
// and discounted, entered second, "B2"), reference 1017, patient Asad, father
// Karim, category Lab, an invoice discount of 5 %.
class WalkInPrintShaperTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so it has to be tested here
        // before the database is used.
        if (IsSkipped())
            return;
        m_lab = addLabCategory();
        const ScreenSetup s = screenSetup("SI3");
        TradeLine soap = line(s, m_soap, 2, 50);
        const TradeLine oil = taxedOil(s);
        TypedTotals typed;
        typed.invDiscPercent = 5;
        typed.master = DiscountMaster::Percent;
        // Oil goes first although soap has the lower item code, 17 against 18, so a print sorted
        // by item code would fail the check on the first row.
        DocumentValue d = document(s, {oil, soap}, Customer, typed);
        d.header.bookedBy = Salesman;
        d.header.deliveredBy = Salesman;
        d.header.trans = m_lab;
        d.header.billNo = QStringLiteral("1017");
        d.header.customerName = QStringLiteral("Asad");
        d.header.fatherName = QStringLiteral("Karim");
        m_walkIn = DocumentStore(db(), s.store).saveNew(d, context(*s.store.kind)).id;
        // Written straight to the row after the save, so the previous balance to print is 1000
        // whatever the store worked out.
        db().exec(QStringLiteral("UPDATE Voucher SET PrvBalance = 1000 WHERE VoucherID = ?"), {m_walkIn});
    }

    PrintJob shapeOn(const QString& screen, int style, bool hideCompany = false, bool hidePrvs = false,
                     int screenWidthTwips = 12000)
    {
        // The qualified name reaches the base function, which this shapeOn hides.
        return PrintTest::shapeOn(screenConfig(screen), m_walkIn, style, hideCompany, hidePrvs, screenWidthTwips);
    }

    qint64 m_lab = 0;
    qint64 m_walkIn = 0;
};

TEST_P(WalkInPrintShaperTest, EachStyleOfBothScreensPrintsTheWalkInNames)
{
    struct Screen {
        QString name;
        QString patient;   // the two labels of the walk-in names
        QString father;
    };
    const Screen screens[] = {
        {QStringLiteral("frm_SalesInvoice3"), QStringLiteral("Patient: "), QStringLiteral("Father: ")},
        {QStringLiteral("frm_SalesInvoice4"), QStringLiteral("MS: "), QStringLiteral("VEH: ")},
    };
    // Styles 0 and 1 leave the loop before the batch is compared, so theirs is null. On the Urdu
    // invoice 52.4 is the item discount of 30 plus 22.4 of invoice discount, and the batch is a
    // dot although the line has B2.
    const struct {
        int style;
        const char* design;
        QStringList columns;
        bool longAddress;     // reference, names and category
        bool salesmen;        // the salesmen's own names, else reference and category
        const char* oilBatch;
        double discount;      // item discount, with the invoice discount on the Urdu invoice
    } styles[] = {
        {0, "rpt_SlipA", kSlipA, false, false, nullptr, 52.4},
        {1, "rpt_SlipB", kSlipB, false, false, nullptr, 52.4},
        {2, "rpt_SaleD", kInvoiceA, false, false, "B2", 30},
        {3, "rpt_SaleA", kInvoiceA, true, true, "B2", 30},
        {4, "rpt_SaleB", kInvoiceB, true, true, "B2", 30},
        {5, "rpt_SaleB", kInvoiceB, true, true, "B2", 30},
        {6, "rpt_SaleC", kUrduInvoice, false, false, ".", 52.4},
    };
    struct Options {
        const char* name;
        bool hideCompany;
        bool hidePrvs;
    };
    // Each option is tried alone, which makes 2 screens x 7 styles x 3 options = 42 jobs.
    const Options options[] = {{"plain", false, false}, {"hide company", true, false}, {"hide prvs", false, true}};

    for (const Screen& screen : screens) {
        const QString names = screen.patient + QStringLiteral("Asad\r\n") + screen.father + QStringLiteral("Karim");
        for (const auto& c : styles) {
            for (const Options& o : options) {
                const std::string where =
                    screen.name.toStdString() + ", style " + std::to_string(c.style) + ", " + o.name;
                const PrintJob job = shapeOn(screen.name, c.style, o.hideCompany, o.hidePrvs);
                EXPECT_EQ(job.design, QLatin1String(c.design)) << where;
                EXPECT_EQ(job.title, o.hideCompany ? QString() : QStringLiteral("SALE INVOICE")) << where;
                // Hiding the company empties the title and the logo, and this parameter carries
                // ESTIMATE INVOICE in place of the company name.
                EXPECT_EQ(job.parameters.value(0).toString(),
                          o.hideCompany ? QStringLiteral("ESTIMATE INVOICE") : QStringLiteral("Star Traders"))
                    << where;
                ASSERT_EQ(job.rows.recordCount(), 2) << where;
                QStringList columns;
                for (int i = 0; i < job.rows.fieldCount(); ++i)
                    columns << job.rows.fieldName(i);
                EXPECT_EQ(columns, c.columns) << where;

                // The lines in the order they were entered: oil first.
                const auto cell = [&](const char* column) { return job.rows.value(0, QString::fromLatin1(column)); };
                EXPECT_EQ(cell("ItemID").toLongLong(), m_oil) << where;
                EXPECT_DOUBLE_EQ(cell("Discount").toDouble(), c.discount) << where;
                EXPECT_EQ(cell("CompanyLogo").toByteArray(), o.hideCompany ? QByteArray() : m_logo) << where;
                if (c.style < 2) {
                    EXPECT_EQ(cell("BankAccountTitle").toString(), QStringLiteral("Ali Traders - 130101")) << where;
                    continue;
                }
                // On the first screen the long form has four lines: Ref.No: 1017, Patient: Asad,
                // Father: Karim and Category: Lab. The short form keeps the two in the middle.
                const QString address = c.longAddress ? QStringLiteral("Ref.No: 1017\r\n") + names +
                                                            QStringLiteral("\r\nCategory: Lab")
                                                      : names;
                EXPECT_EQ(cell("PartyAddress").toString(), address) << where;
                const QString salesman = QStringLiteral("Saleem");
                // Styles with the short address carry the reference and the category in the two
                // salesmen's fields instead.
                EXPECT_EQ(cell("BookedByName").toString(), c.salesmen ? salesman : QStringLiteral("1017")) << where;
                EXPECT_EQ(cell("DeliveredByName").toString(), c.salesmen ? salesman : QStringLiteral("Lab")) << where;
                EXPECT_EQ(cell("BatchNo").toString(), QLatin1String(c.oilBatch)) << where;
                EXPECT_DOUBLE_EQ(cell("PrvBalance").toDouble(), o.hidePrvs ? 0 : 1000) << where;
                if (c.style == 6)
                    EXPECT_TRUE(cell("BankAccountTitle").toString().startsWith(urduHonorific())) << where;
                else
                    EXPECT_EQ(cell("BankAccountTitle").toString(), QStringLiteral("Ali Traders - 130101")) << where;
                if (c.style <= 5) {
                    EXPECT_DOUBLE_EQ(cell("InvDiscPercent").toDouble(), 5) << where;
                }
            }
        }
    }
}

TEST_P(WalkInPrintShaperTest, MissingWalkInPartsLeaveTheRestOfTheAddress)
{
    // The father's name stays. A missing patient keeps its label with nothing after it, a missing
    // reference prints as a dot, and a missing category prints as nothing.
    db().exec(QStringLiteral("UPDATE Voucher SET CustomerName = NULL, BillNo = NULL, TransID = NULL"
                             " WHERE VoucherID = ?"),
              {m_walkIn});
    const PrintJob a = shapeOn(QStringLiteral("frm_SalesInvoice3"), 2);
    EXPECT_EQ(a.rows.value(0, QStringLiteral("PartyAddress")).toString(), QStringLiteral("Patient: \r\nFather: Karim"));
    EXPECT_EQ(a.rows.value(0, QStringLiteral("BookedByName")).toString(), QStringLiteral("."));
    EXPECT_EQ(a.rows.value(0, QStringLiteral("DeliveredByName")).toString(), QString());
    const PrintJob warranty = shapeOn(QStringLiteral("frm_SalesInvoice4"), 3);
    EXPECT_EQ(warranty.rows.value(0, QStringLiteral("PartyAddress")).toString(),
              QStringLiteral("Ref.No: .\r\nMS: \r\nVEH: Karim\r\nCategory: "));
}

TEST_P(WalkInPrintShaperTest, TheWalkInScreensSetTheTopMarginAndOpenTheViewerAt110)
{
    // Set so that the paper check below can show that the job does not follow it.
    m_settings.gDefaultPaperSize = 1;
    m_settings.gLabReportTopMargin = 720;
    for (const QString& screen : {QStringLiteral("frm_SalesInvoice3"), QStringLiteral("frm_SalesInvoice4")}) {
        const PrintJob job = shapeOn(screen, 2);
        EXPECT_EQ(job.paperSize, report::Report::DesignPaper) << "the paper size setting is the standard screen's";
        EXPECT_EQ(job.topMarginTwips, 720);
        // At 20 twips to the point, 720 twips are 36 points.
        EXPECT_DOUBLE_EQ(makePrintReport(job)->margins().top(), 36);
        // The larger zoom starts only above 15000 twips: 15000 still gives 1, and 15001 gives 110.
        EXPECT_EQ(shapeOn(screen, 2, false, false, 15000).zoom, 1);
        EXPECT_EQ(shapeOn(screen, 2, false, false, 15001).zoom, 110);
    }
    m_settings.gLabReportTopMargin = 0;
    EXPECT_EQ(shapeOn(QStringLiteral("frm_SalesInvoice3"), 2).topMarginTwips, 0);
}

// GoogleTest runs TEST_P cases only for a suite that is instantiated, so the fixture is named here
// once its cases are defined.
ORVEX_DB_TEST(WalkInPrintShaperTest);

} // namespace
} // namespace orvex::test
