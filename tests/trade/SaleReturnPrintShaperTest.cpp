/*
 * Checks how sale returns are shaped for printing by the standard return screen and by the two
 * walk-in ones. SetUp() saves one standard and one walk-in return with the figures of the print
 * fixture's invoice. The tests then pass these to preparePrint() through shapeOn(), for each style
 * and option, and compare the job with tables. The walk-in return is saved once and printed
 * through both walk-in screens, so differences in wording come from the screen, not from the data.
 */
#include "PrintFixture.h"

#include "platform/report/Report.h"
#include "sales/SaleReturnScreens.h"

#include <QLocale>

namespace orvex::test {
namespace {

using namespace trade;

// The 19th to 21st columns: the line's own tax and discount on the standard
// return, the document's tax and invoice discount on the walk-in ones.
const QStringList kLineAmounts = {"BatchNo", "Qty", "Bonus", "Rate", "Amount", "STaxPercent", "STaxAmount",
                                  "DiscPercent", "DiscAmount", "NetAmount", "CompanyLogo", "Warranty"};
// Same positions as kLineAmounts, but SaleTax and InvDiscount stand where the line's STaxAmount
// and DiscAmount would be.
const QStringList kDocumentAmounts = {"BatchNo", "Qty", "Bonus", "Rate", "Amount", "STaxPercent", "SaleTax",
                                      "DiscPercent", "InvDiscount", "NetAmount", "CompanyLogo", "Warranty"};
const QStringList kTailA = {"AddLess", "PrvBalance", "InUnit", "Cash"};
const QStringList kTailB = {"InUnit", "HeaderImage", "AddLess", "PrvBalance", "Cash"};
// Shared by the standard and the walk-in returns, whose Urdu invoices name the customer alike.
const QString kUrduTitle = QString::fromUtf8("\u062C\u0646\u0627\u0628: علی ٹریڈرز - 130101");

// The print fixture's invoice, returned: soap 2 x 50 (batch B1) and oil 3 x
// 100 (B2, 16 % tax, 10 % discount), expense 20, invoice discount 5, Add/Less
// 10, cash 100, on a previous balance of 1000, through each return screen;
// the walk-in returns for patient Asad, father Karim, reference 1017,
// category Lab.
class SaleReturnPrintShaperTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // A skip in the base SetUp() ends only that call, so it is tested again here before the
        // database is used.
        if (IsSkipped())
            return;
        // Registers the return screens before saveReturn() looks them up by name.
        sales::registerSaleReturnConfigs();
        // Has to exist before the walk-in return is saved, because that document refers to it.
        m_lab = addLabCategory();
        m_return = saveReturn(QStringLiteral("frm_SalesReturn"));
        m_walkIn = saveReturn(QStringLiteral("frm_SalesReturn3"));
    }

    qint64 saveReturn(const QString& screen)
    {
        const ScreenConfig& config = screenConfig(screen);
        // A copy, so that setting the decimals does not alter the registered screen.
        TotalsRules rules = config.totals.rules;
        rules.decimals = 2;
        const ScreenSetup s{"return", config.storeConfig(), rules};
        TradeLine soap = line(s, m_soap, 2, 50);
        const TradeLine oil = taxedOil(s);
        TypedTotals typed;
        typed.expense = 20;
        typed.invDiscAmount = 5;
        typed.addLess = 10;
        typed.cash = 100;
        DocumentValue d = document(s, {soap, oil}, Customer, typed);
        d.header.bookedBy = Salesman;
        d.header.deliveredBy = Salesman;
        // Decided by the screen's entry model, not by its name, so the same helper can serve
        // another walk-in screen.
        const bool walkIn = config.store.entryModel == EntryModel::SaleWalkIn;
        // One header field serves two purposes: the transporter on a standard return, the category
        // on a walk-in one. billNo likewise holds either the bill number or the reference.
        d.header.trans = walkIn ? m_lab : Transporter;
        d.header.billNo = walkIn ? QStringLiteral("1017") : QStringLiteral("B7");
        if (walkIn) {
            d.header.customerName = QStringLiteral("Asad");
            d.header.fatherName = QStringLiteral("Karim");
        }
        const qint64 id = DocumentStore(db(), s.store).saveNew(d, context(*s.store.kind)).id;
        // Set directly after saving, so the previous balance does not depend on what the save
        // computed.
        db().exec(QStringLiteral("UPDATE Voucher SET PrvBalance = 1000 WHERE VoucherID = ?"), {id});
        return id;
    }

    // Looks the screen up by name. It hides the fixture's function of the same name, so the call
    // inside must be qualified with PrintTest to reach the version that takes a configuration.
    PrintJob shapeOn(const QString& screen, qint64 id, int style, bool hideCompany = false, bool hidePrvs = false,
                     int screenWidthTwips = 12000)
    {
        return PrintTest::shapeOn(screenConfig(screen), id, style, hideCompany, hidePrvs, screenWidthTwips);
    }

    qint64 m_lab = 0;
    qint64 m_return = 0;
    // Saved through frm_SalesReturn3 and also printed through frm_SalesReturn4.
    qint64 m_walkIn = 0;
};

struct Options {
    const char* name;
    bool hideCompany;
    bool hidePrvs;
};
// Shared by both table tests. The two flags are never set together, so a difference from "plain"
// has a single cause.
const Options kOptions[] = {{"plain", false, false}, {"hide company", true, false}, {"hide prvs", false, true}};

// The standard return prints the sale styles under its own title, names the
// customer "Mr: ", carries each line's own tax and discount, counts the
// invoice discount into Discount, and has no estimate form: its Hide
// Company changes nothing.
TEST_P(SaleReturnPrintShaperTest, TheStandardReturnInEveryStyleAndOption)
{
    // Styles 2 and 3 differ in the batch alone, "." against "B2", and so do 4 and 5. The invoice
    // columns take kLineAmounts, since this screen prints the amounts of each line.
    const struct {
        int style;
        const char* design;
        QStringList columns;
        const char* firstItem;   // by name: oil first, soap first in Urdu
        const char* batch;       // nullptr: a slip
    } styles[] = {
        {0, "rpt_SlipA", kSlipA, "Oil", nullptr},
        {1, "rpt_SlipB", kSlipB, "کھانے کا تیل", nullptr},
        {2, "rpt_SaleA", kInvoiceHead + QStringList{"ItemName"} + kLineAmounts + kTailA, "Oil", "."},
        {3, "rpt_SaleA", kInvoiceHead + QStringList{"ItemName"} + kLineAmounts + kTailA, "Oil", "B2"},
        {4, "rpt_SaleB", kInvoiceHead + QStringList{"ItemName"} + kLineAmounts + kTailB, "Oil", "."},
        {5, "rpt_SaleB", kInvoiceHead + QStringList{"ItemName"} + kLineAmounts + kTailB, "Oil", "B2"},
        {6, "rpt_SaleC", kInvoiceHead + QStringList{"ItemNameUrdu"} + kLineAmounts + kTailA, "صابن", "."},
    };
    const QString dated = QStringLiteral(" Dated: ") + QLocale::c().toString(m_today, QStringLiteral("dd-MMM-yyyy"));
    // One address serves styles 2 to 6: the return uses the "Lisc.No:" wording on its English
    // invoices too, where the sale invoice shortens it to "Lisc. L-9, Exp.DT:".
    const QString address =
        QStringLiteral("Mall Road\r\n0300-1234567\r\nLisc.No: L-9, Lisc.Exp.Date: 31.01.2027\r\nFast Cargo B7");
    for (const auto& c : styles) {
        for (const Options& o : kOptions) {
            const std::string where = "style " + std::to_string(c.style) + ", " + o.name;
            const PrintJob job =
                shapeOn(QStringLiteral("frm_SalesReturn"), m_return, c.style, o.hideCompany, o.hidePrvs);
            EXPECT_EQ(job.design, QLatin1String(c.design)) << where;
            // Expected without regard to the option, as are the parameters and the logo below,
            // because hiding the company has no effect on this screen.
            EXPECT_EQ(job.title, QStringLiteral("SALE RETURN INVOICE")) << where;
            const bool slip = c.style < 2;
            // A slip has no date parameter, so its footer directly follows the heading.
            const QVariantList parameters =
                slip ? QVariantList{"Star Traders", "Main Bazar, Lahore", 0}
                     : QVariantList{"Star Traders", dated, "Main Bazar, Lahore", 0};
            EXPECT_EQ(job.parameters, parameters) << where;
            ASSERT_EQ(job.rows.recordCount(), 2) << where;
            QStringList columns;
            for (int i = 0; i < job.rows.fieldCount(); ++i)
                columns << job.rows.fieldName(i);
            EXPECT_EQ(columns, c.columns) << where;

            const auto cell = [&](const char* column) { return job.rows.value(0, QString::fromLatin1(column)); };
            const QString item = cell(c.style == 1 || c.style == 6 ? "ItemNameUrdu" : "ItemName").toString();
            EXPECT_EQ(item, QString::fromUtf8(c.firstItem)) << where;
            // 30 on the oil line plus the invoice discount of 5. The English sale invoices show 30
            // here and print the 5 in a column of its own, which this return does not have.
            EXPECT_DOUBLE_EQ(cell("Discount").toDouble(), 35) << "item and invoice discount, " << where;
            EXPECT_EQ(cell("CompanyLogo").toByteArray(), m_logo) << where;
            if (slip) {
                // On a slip the customer stands without "Mr: ", and without the voucher remarks
                // that the sale invoice's slip appends.
                EXPECT_EQ(cell("BankAccountTitle").toString(), QStringLiteral("Ali Traders - 130101")) << where;
                // The remaining columns do not exist on a slip, and its batch in the table is a
                // null pointer.
                continue;
            }
            EXPECT_EQ(cell("BankAccountTitle").toString(),
                      c.style == 6 ? kUrduTitle : QStringLiteral("Mr: Ali Traders - 130101"))
                << where;
            EXPECT_EQ(cell("PartyAddress").toString(), address) << where;
            EXPECT_EQ(cell("BatchNo").toString(), QLatin1String(c.batch)) << where;
            // Tax and discount belong to the oil line, and the Urdu order puts it second, after
            // the soap.
            const int oil = c.style == 6 ? 1 : 0;
            // 16 % of 300 is 48, and the 10 % discount below is 30; both are figures of the oil
            // row, not of the document.
            EXPECT_DOUBLE_EQ(job.rows.value(oil, QStringLiteral("STaxAmount")).toDouble(), 48) << where;
            EXPECT_DOUBLE_EQ(job.rows.value(oil, QStringLiteral("DiscAmount")).toDouble(), 30) << where;
            EXPECT_DOUBLE_EQ(cell("PrvBalance").toDouble(), o.hidePrvs ? 0 : 1000) << where;
            EXPECT_DOUBLE_EQ(cell("AddLess").toDouble(), 10) << where;
            EXPECT_DOUBLE_EQ(cell("Cash").toDouble(), 100) << where;
            if (c.style == 4 || c.style == 5) {
                // Present under each option, whereas the sale invoice empties this picture when
                // the company is hidden.
                EXPECT_EQ(cell("HeaderImage").toByteArray(), m_headerImage) << where;
            }
        }
    }
}

// The walk-in returns print the walk-in invoices' way under the return's
// title, with "ESTIMATE RETURN INVOICE" under Hide Company; screen 4 names
// the consignment on every style but the Urdu invoice.
TEST_P(SaleReturnPrintShaperTest, TheWalkInReturnsInEveryStyleAndOption)
{
    // The captions each screen puts before the same two stored names: screen 3 prints "Patient:
    // Asad" and screen 4 "MS: Asad".
    const struct {
        const char* screen;
        const char* name;
        const char* father;
    } screens[] = {{"frm_SalesReturn3", "Patient: ", "Father: "}, {"frm_SalesReturn4", "MS: ", "VEH: "}};
    struct Style {
        int style;
        const char* design;
        QStringList columns;
        bool longAddress;   // reference, names and category
        bool salesmen;      // the salesmen's own names, else reference and category
        double discount;
    };
    // An extra last column on styles 2 to 5; the Urdu invoice and the slips do without it.
    const QStringList walkInTail = {"InvDiscPercent"};
    const QStringList invoiceA = kInvoiceHead + QStringList{"ItemName"} + kDocumentAmounts + kTailA + walkInTail;
    const QStringList invoiceB = kInvoiceHead + QStringList{"ItemName"} + kDocumentAmounts + kTailB + walkInTail;
    // Style 2 has a design of its own here, rpt_SaleD, where the standard return uses rpt_SaleA. A
    // short address goes with the reference and category in the salesmen's columns, so on styles 2
    // to 6 these two are printed one way or the other.
    const Style styles[] = {
        {0, "rpt_SlipA", kSlipA, false, false, 35},
        {1, "rpt_SlipB", kSlipB, false, false, 35},
        {2, "rpt_SaleD", invoiceA, false, false, 30},
        {3, "rpt_SaleA", invoiceA, true, true, 30},
        {4, "rpt_SaleB", invoiceB, true, true, 30},
        {5, "rpt_SaleB", invoiceB, true, true, 30},
        {6, "rpt_SaleC", kInvoiceHead + QStringList{"ItemNameUrdu"} + kDocumentAmounts + kTailA, false, false, 35},
    };
    for (const auto& screen : screens) {
        const QString name = QString::fromLatin1(screen.screen);
        for (const auto& c : styles) {
            for (const Options& o : kOptions) {
                const std::string where = std::string(screen.screen) + ", style " + std::to_string(c.style) + ", " +
                                          o.name;
                // Two screens, seven styles and three options make 42 jobs from the same saved
                // return.
                const PrintJob job = shapeOn(name, m_walkIn, c.style, o.hideCompany, o.hidePrvs);
                EXPECT_EQ(job.design, QLatin1String(c.design)) << where;
                EXPECT_EQ(job.title, o.hideCompany ? QString() : QStringLiteral("SALE RETURN INVOICE")) << where;
                EXPECT_EQ(job.parameters.value(0).toString(),
                          o.hideCompany ? QStringLiteral("ESTIMATE RETURN INVOICE") : QStringLiteral("Star Traders"))
                    << where;
                // The footer is parameter 1 on a slip and 2 on an invoice, where the date comes
                // before it.
                EXPECT_EQ(job.parameters.value(c.style < 2 ? 1 : 2).toString(),
                          o.hideCompany ? QString() : QStringLiteral("Main Bazar, Lahore"))
                    << where;
                ASSERT_EQ(job.rows.recordCount(), 2) << where;
                QStringList columns;
                for (int i = 0; i < job.rows.fieldCount(); ++i)
                    columns << job.rows.fieldName(i);
                EXPECT_EQ(columns, c.columns) << where;

                // In the order entered: soap first.
                const auto cell = [&](const char* column) { return job.rows.value(0, QString::fromLatin1(column)); };
                // The order of entry holds for the slips and the Urdu invoice as well, so row 0 is
                // the soap throughout.
                EXPECT_EQ(cell("ItemID").toLongLong(), m_soap) << where;
                // The soap line itself has no discount, so this figure belongs to the whole
                // document: the item discount of 30, with the invoice discount of 5 added on the
                // slips and the Urdu invoice.
                EXPECT_DOUBLE_EQ(cell("Discount").toDouble(), c.discount) << where;
                EXPECT_EQ(cell("CompanyLogo").toByteArray(), o.hideCompany ? QByteArray() : m_logo) << where;
                // Slips lack the address, salesman, batch and balance columns checked below.
                if (c.style < 2)
                    continue;
                const bool urdu = c.style == 6;
                // The Urdu invoice uses the patient wording on both screens, so screen 4's own
                // captions do not appear there.
                const QString names = QLatin1String(urdu ? "Patient: " : screen.name) + QStringLiteral("Asad\r\n") +
                                      QLatin1String(urdu ? "Father: " : screen.father) + QStringLiteral("Karim");
                // The long form for screen 3 reads "Ref.No: 1017", "Patient: Asad", "Father:
                // Karim", "Category: Lab", one to a line; the short form keeps the two names only.
                const QString address =
                    c.longAddress ? QStringLiteral("Ref.No: 1017\r\n") + names + QStringLiteral("\r\nCategory: Lab")
                                  : names;
                EXPECT_EQ(cell("PartyAddress").toString(), address) << where;
                const QString salesman = QStringLiteral("Saleem");
                // Where the salesmen are left out, BookedByName carries the reference and
                // DeliveredByName the category. The salesman is printed by name only, without the
                // phone number the sale invoice adds.
                EXPECT_EQ(cell("BookedByName").toString(), c.salesmen ? salesman : QStringLiteral("1017")) << where;
                EXPECT_EQ(cell("DeliveredByName").toString(), c.salesmen ? salesman : QStringLiteral("Lab")) << where;
                // Only the Urdu invoice hides the batch; styles 2 and 4, which print a dot on the
                // standard return, show it here.
                EXPECT_EQ(cell("BatchNo").toString(), urdu ? QStringLiteral(".") : QStringLiteral("B1")) << where;
                // The document's tax, shown on the soap row although only the oil was taxed.
                EXPECT_DOUBLE_EQ(cell("SaleTax").toDouble(), 48) << where;
                EXPECT_DOUBLE_EQ(cell("InvDiscount").toDouble(), 5) << where;
                EXPECT_DOUBLE_EQ(cell("PrvBalance").toDouble(), o.hidePrvs ? 0 : 1000) << where;
                const QString title = urdu ? kUrduTitle : QStringLiteral("Ali Traders - 130101");
                EXPECT_EQ(cell("BankAccountTitle").toString(), title) << where;
            }
        }
    }
}

// The standard return sets the paper size and opens the viewer at 120; the
// walk-in returns set the lab's top margin and open it at 110.
TEST_P(SaleReturnPrintShaperTest, PageAndZoomFollowTheScreen)
{
    // Both settings are made at once, so each screen shows which of the two it follows and that it
    // ignores the other.
    m_settings.gDefaultPaperSize = 1;
    m_settings.gLabReportTopMargin = 720;
    const PrintJob standard = shapeOn(QStringLiteral("frm_SalesReturn"), m_return, 2);
    EXPECT_EQ(standard.paperSize, report::Report::LetterPaper);
    EXPECT_EQ(standard.topMarginTwips, 0);
    // The same limit as on the sale invoice: 15000 twips still opens at zoom 1, 15001 at the wider
    // zoom.
    EXPECT_EQ(shapeOn(QStringLiteral("frm_SalesReturn"), m_return, 2, false, false, 15000).zoom, 1);
    EXPECT_EQ(shapeOn(QStringLiteral("frm_SalesReturn"), m_return, 2, false, false, 15001).zoom, 120);
    for (const QString& screen : {QStringLiteral("frm_SalesReturn3"), QStringLiteral("frm_SalesReturn4")}) {
        const PrintJob job = shapeOn(screen, m_walkIn, 2);
        // The paper setting asks for Letter, but these screens keep the design's paper and take
        // only the margin.
        EXPECT_EQ(job.paperSize, report::Report::DesignPaper);
        EXPECT_EQ(job.topMarginTwips, 720);
        EXPECT_EQ(shapeOn(screen, m_walkIn, 2, false, false, 15001).zoom, 110);
    }
    // Every return screen prints any return: the standard one on screen 3.
    EXPECT_EQ(shapeOn(QStringLiteral("frm_SalesReturn3"), m_return, 2).rows.recordCount(), 2);
}

ORVEX_DB_TEST(SaleReturnPrintShaperTest);

} // namespace
} // namespace orvex::test
