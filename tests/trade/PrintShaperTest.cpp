/*
 * Checks the PrintJob that preparePrint() makes from the saved sale invoice, before any report is
 * drawn: design, title, parameters, column order and cell values. The main test crosses the seven
 * styles with three options, and the others vary one input at a time, such as the party's address,
 * the configured style, the page settings or the screen's print configuration. shape() serves
 * where the standard screen configuration is enough. Tests that alter a PrintConfig, or expect no
 * job, call preparePrint() themselves.
 */
#include "PrintFixture.h"

#include "platform/report/Report.h"

#include <QLocale>

namespace orvex::test {
namespace {

using namespace trade;

// These lists are built from the header's inline lists while the program starts. That works
// because the inline lists are defined earlier in the same translation unit and so are initialized
// first.
const QStringList kInvoiceA = kInvoiceHead + QStringList{"ItemName"} + kInvoiceLine +
                              QStringList{"AddLess", "PrvBalance", "InUnit", "Cash"};
// The same columns as kInvoiceA plus HeaderImage, but with InUnit moved to the front of the tail;
// the order matters, as the lists are compared position by position.
const QStringList kInvoiceB = kInvoiceHead + QStringList{"ItemName"} + kInvoiceLine +
                              QStringList{"InUnit", "HeaderImage", "AddLess", "PrvBalance", "Cash"};
const QStringList kUrduInvoice = kInvoiceHead + QStringList{"ItemNameUrdu"} + kInvoiceLine +
                                 QStringList{"AddLess", "PrvBalance", "InUnit", "Cash"};

// What each style of the standard sale invoice prints, for its first row
// (the item first by name: oil in English, soap in Urdu).
struct StyleCase {
    int style;
    const char* design;
    QStringList columns;
    const char* firstItem;
    const char* batch;        // nullptr: the slip has no batch
    bool warranty;
    // 30 is the item discount alone; 35 adds the invoice discount of 5.
    double discount;
};

// Adds nothing to the fixture, but gives these tests a suite name of their own.
class PrintShaperTest : public PrintTest {};

TEST_P(PrintShaperTest, EachStyleAndOptionShapesItsDesignTitleParametersAndColumns)
{
    // Styles 2 and 3 share a design, as do 4 and 5; in each pair the odd style prints the real
    // batch and the warranty, the even one a dot and no warranty. Slips and the Urdu invoice print
    // the discounts as one sum of 35.
    const std::vector<StyleCase> styles = {
        {0, "rpt_SlipA", kSlipA, "Oil", nullptr, true, 35},
        {1, "rpt_SlipB", kSlipB, "کھانے کا تیل", nullptr, true, 35},   // the slip keeps the English order
        {2, "rpt_SaleA", kInvoiceA, "Oil", ".", false, 30},
        {3, "rpt_SaleA", kInvoiceA, "Oil", "B2", true, 30},
        {4, "rpt_SaleB", kInvoiceB, "Oil", ".", false, 30},
        {5, "rpt_SaleB", kInvoiceB, "Oil", "B2", true, 30},
        {6, "rpt_SaleC", kUrduInvoice, "صابن", ".", false, 35},
    };
    struct Options {
        const char* name;
        bool hideCompany;
        bool hidePrvs;
    };
    const Options options[] = {{"plain", false, false}, {"hide company", true, false}, {"hide prvs", false, true}};
    // Read back from the voucher because the slips append the remarks to the party title.
    const QString remarks =
        db().scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherID = ?"), {m_invoice}).toString();
    // The C locale keeps the month name English on any machine, as in " Dated: 31-Jan-2027"; the
    // leading space is part of the parameter.
    const QString dated = QStringLiteral(" Dated: ") + QLocale::c().toString(m_today, QStringLiteral("dd-MMM-yyyy"));

    for (const StyleCase& c : styles) {
        for (const Options& o : options) {
            const std::string where = "style " + std::to_string(c.style) + ", " + o.name;
            const PrintJob job = shape(c.style, o.hideCompany, o.hidePrvs);
            EXPECT_EQ(job.design, QLatin1String(c.design)) << where;
            EXPECT_EQ(job.title, o.hideCompany ? QString() : QStringLiteral("SALE INVOICE")) << where;
            const QString heading = o.hideCompany ? QStringLiteral("ESTIMATE INVOICE") : QStringLiteral("Star Traders");
            const QString footer = o.hideCompany ? QString() : QStringLiteral("Main Bazar, Lahore");
            const bool slip = c.style < 2;
            // Slips take three parameters and invoices four, since the date is inserted after the
            // heading. The footer therefore sits at index 1 on a slip and at index 2 on an
            // invoice.
            const QVariantList parameters =
                slip ? QVariantList{heading, footer, 0} : QVariantList{heading, dated, footer, 0};
            EXPECT_EQ(job.parameters, parameters) << where;
            ASSERT_EQ(job.rows.recordCount(), 2) << where;
            // Comparing the full list catches a column that is missing, added or out of order.
            QStringList columns;
            for (int i = 0; i < job.rows.fieldCount(); ++i)
                columns << job.rows.fieldName(i);
            EXPECT_EQ(columns, c.columns) << where;

            // Reads the first row only, so the values expected below depend on which item sorts
            // first.
            const auto cell = [&](const char* column) { return job.rows.value(0, QString::fromLatin1(column)); };
            const QString item = cell(c.style == 1 || c.style == 6 ? "ItemNameUrdu" : "ItemName").toString();
            EXPECT_EQ(item, QString::fromUtf8(c.firstItem)) << where;
            EXPECT_DOUBLE_EQ(cell("Discount").toDouble(), c.discount) << where;
            EXPECT_EQ(cell("Warranty").toString(), c.warranty ? QStringLiteral("Six months warranty") : QString())
                << where;
            // Hiding the company empties the logo but keeps its column, as the column check above
            // applies under each option.
            EXPECT_EQ(cell("CompanyLogo").toByteArray(), o.hideCompany ? QByteArray() : m_logo) << where;
            if (slip) {
                EXPECT_EQ(cell("BankAccountTitle").toString(), QStringLiteral("Ali Traders - 130101 - ") + remarks)
                    << where;
                // The oil line's 3 x 100, before its tax and discount.
                EXPECT_DOUBLE_EQ(cell("ActualAmount").toDouble(), 300) << where;
                // Slips have no BatchNo, PrvBalance, InvDiscount, Cash or PartyAddress column, and
                // their batch in the table is a null pointer, so the checks below must not run for
                // them.
                continue;
            }
            EXPECT_EQ(cell("BatchNo").toString(), QLatin1String(c.batch)) << where;
            // Hiding the previous balance prints 0 and leaves the column in place.
            EXPECT_DOUBLE_EQ(cell("PrvBalance").toDouble(), o.hidePrvs ? 0 : 1000) << where;
            // This is the document's tax, not the row's: style 6 starts with the untaxed soap and
            // still shows 48.
            EXPECT_DOUBLE_EQ(cell("SaleTax").toDouble(), 48) << where;
            EXPECT_DOUBLE_EQ(cell("InvDiscount").toDouble(), 5) << where;
            EXPECT_DOUBLE_EQ(cell("AddLess").toDouble(), 10) << where;
            EXPECT_DOUBLE_EQ(cell("Cash").toDouble(), 100) << where;
            if (c.style == 4 || c.style == 5) {
                // Only styles 4 and 5 have this column.
                EXPECT_EQ(cell("HeaderImage").toByteArray(), o.hideCompany ? QByteArray() : m_headerImage) << where;
            }
            if (c.style == 6) {
                // The Urdu invoice puts a form of address before the customer's Urdu name.
                EXPECT_EQ(cell("BankAccountTitle").toString(),
                          QString::fromUtf8("\u062C\u0646\u0627\u0628: ") + QString::fromUtf8("علی ٹریڈرز - 130101"))
                    << where;
                EXPECT_EQ(cell("BookedByName").toString(), QString::fromUtf8("سلیم, 0301-5")) << where;
                // The Urdu invoice words the licence differently from the English ones, with
                // "Lisc.No:" and "Lisc.Exp.Date:".
                EXPECT_EQ(cell("PartyAddress").toString(),
                          QStringLiteral("Mall Road\r\n0300-1234567\r\nLisc.No: L-9, Lisc.Exp.Date: 31.01.2027\r\n"
                                         "Fast Cargo B7"))
                    << where;
            } else {
                EXPECT_EQ(cell("BankAccountTitle").toString(), QStringLiteral("Ali Traders - 130101")) << where;
                EXPECT_EQ(cell("BookedByName").toString(), QStringLiteral("Saleem, 0301-5")) << where;
                EXPECT_EQ(cell("PartyAddress").toString(),
                          QStringLiteral("Mall Road\r\n0300-1234567\r\nLisc. L-9, Exp.DT: 31.01.2027\r\nFast Cargo B7"))
                    << where;
            }
        }
    }
}

// The address is built from up to four parts joined by line breaks: address, phone, licence and
// carrier. Each case removes some of them and expects no blank line in their place.
TEST_P(PrintShaperTest, MissingAddressPartsLeaveNoEmptyLineAndAMissingLicenceDateIsLeftOut)
{
    struct Case {
        const char* name;
        QVariant address, cell, phone, liscNo, liscDate;
        const char* expected;
    };
    const QVariant none;
    // The cell number is taken first and the phone fills in when there is none. A licence number
    // of a single letter counts as no licence, even with an expiry date.
    const Case cases[] = {
        {"no address", none, QStringLiteral("0300-1"), none, QStringLiteral("L-9"), QDate(2027, 1, 31),
         "0300-1\r\nLisc. L-9, Exp.DT: 31.01.2027\r\nFast Cargo B7"},
        {"no licence date", QStringLiteral("Mall Road"), QStringLiteral("0300-1"), none, QStringLiteral("L-9"), none,
         "Mall Road\r\n0300-1\r\nLisc. L-9\r\nFast Cargo B7"},
        {"phone when no cell", QStringLiteral("Mall Road"), none, QStringLiteral("042-111"), none, none,
         "Mall Road\r\n042-111\r\nFast Cargo B7"},
        {"licence of one letter", QStringLiteral("Mall Road"), none, none, QStringLiteral("X"), QDate(2027, 1, 31),
         "Mall Road\r\nFast Cargo B7"},
        {"nothing but the carrier", none, none, none, none, none, "Fast Cargo B7"},
    };
    for (const Case& c : cases) {
        // Each case writes all five columns, so nothing carries over from the case before. A
        // missing date is bound as a null that still has the date type.
        db().exec(QStringLiteral("UPDATE Accounts SET Remarks = ?, CellNo = ?, Phone = ?, LiscNo = ?, LiscDate = ?"
                                 " WHERE AccountNo = ?"),
                  {c.address, c.cell, c.phone, c.liscNo,
                   c.liscDate.isNull() ? QVariant(QMetaType(QMetaType::QDate)) : c.liscDate, Customer});
        EXPECT_EQ(shape(2).rows.value(0, QStringLiteral("PartyAddress")).toString(), QString::fromLatin1(c.expected))
            << c.name;
    }
    // No transporter and no bill number: the address ends with the last part the party has.
    db().exec(QStringLiteral("UPDATE Accounts SET Remarks = 'Mall Road' WHERE AccountNo = ?"), {Customer});
    // The last case left the party's columns null and only Remarks has been restored, so with the
    // carrier gone a single part remains, with no line break after it.
    db().exec(QStringLiteral("UPDATE Voucher SET TransID = NULL, BillNo = NULL WHERE VoucherID = ?"), {m_invoice});
    EXPECT_EQ(shape(3).rows.value(0, QStringLiteral("PartyAddress")).toString(), QStringLiteral("Mall Road"));
}

TEST_P(PrintShaperTest, StyleOutsideTheListPrintsTheConfiguredOne)
{
    // -1 and 9 both lie outside the styles 0 to 6, so the configured style 4 decides and gives
    // rpt_SaleB.
    m_settings.gDefaultSalePrintStyle = 4;
    EXPECT_EQ(shape(-1).design, QStringLiteral("rpt_SaleB"));
    EXPECT_EQ(shape(9).design, QStringLiteral("rpt_SaleB"));
    // When the configured style is out of range as well, the choice falls back to style 0, the
    // first slip.
    m_settings.gDefaultSalePrintStyle = 12;
    EXPECT_EQ(shape(-1).design, QStringLiteral("rpt_SlipA"));
}

TEST_P(PrintShaperTest, PageRuleAndZoomFollowTheSettingsAndTheScreen)
{
    EXPECT_EQ(shape(2).paperSize, report::Report::DesignPaper);
    m_settings.gDefaultPaperSize = 1;
    // Set although this screen ignores it, to show that the page rule, not the setting alone,
    // decides whether the margin applies.
    m_settings.gLabReportTopMargin = 720;
    const PrintJob letter = shape(2);
    EXPECT_EQ(letter.paperSize, report::Report::LetterPaper);
    EXPECT_EQ(letter.topMarginTwips, 0) << "the standard screen keeps the design's margin";
    EXPECT_EQ(trade::makePrintReport(letter)->paperSize(), report::Report::LetterPaper);

    // The limit is exclusive: at exactly 15000 twips the zoom stays 1, and one twip more gives
    // 120.
    EXPECT_EQ(shape(2, false, false, 15000).zoom, 1);
    EXPECT_EQ(shape(2, false, false, 15001).zoom, 120);

    // A screen whose page rule is the top margin, with a fixed zoom.
    PrintConfig walkIn = saleInvoiceScreen().print;
    // walkIn is a copy, so the registered screen configuration keeps its own page rule and zoom
    // for later tests.
    walkIn.page = PageRule::TopMargin;
    walkIn.wideZoom = 150;
    walkIn.fixedZoom = true;
    PrintOptions options;
    options.voucherId = m_invoice;
    options.style = 2;
    // The width of 12000 would give zoom 1 by the usual rule; the fixed zoom gives 150 all the
    // same. The paper size setting is still 1 here, yet this page rule leaves the design's paper.
    const auto job = preparePrint(db(), saleInvoiceScreen().docKind(), walkIn, options, m_settings, 12000);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->paperSize, report::Report::DesignPaper);
    EXPECT_EQ(job->topMarginTwips, 720);
    EXPECT_EQ(job->zoom, 150);
    // A point is 20 twips, so 720 twips make a margin of 36 points.
    EXPECT_DOUBLE_EQ(trade::makePrintReport(*job)->margins().top(), 36);
}

TEST_P(PrintShaperTest, LinesPrintWhateverAccountTheyWerePostedToAndNoLineMeansNothingToPrint)
{
    // A later change of the configured sale account leaves the invoice printable.
    m_settings.gSaleAccount = 999999;
    EXPECT_EQ(shape(2).rows.recordCount(), 2);

    // A voucher with one account posting and no item line. A posting alone gives no row to print.
    const qint64 bare = db().insertReturningId(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks) VALUES (?, 'SI-99', ?, '')"),
        {m_today, m_session}, QStringLiteral("VoucherID"));
    db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, 5, 'Dr')"),
              {bare, Customer});
    PrintOptions options;
    options.voucherId = bare;
    options.style = 2;
    // Calls preparePrint() directly, because shape() would report the expected empty result as a
    // failure.
    EXPECT_FALSE(preparePrint(db(), saleInvoiceScreen().docKind(), saleInvoiceScreen().print, options, m_settings, 0));
}

TEST_P(PrintShaperTest, ScreenShapingChangesRowsAfterTheFamilys)
{
    PrintConfig config = saleInvoiceScreen().print;
    // By name the oil would come first; in order of entry it is the soap.
    config.order = PrintOrder::Entry;
    // Runs after the standard shaping, so it overwrites a cell that already holds the salesman,
    // and it can read source fields such as BillNo that are not columns of the design.
    config.shapeRow = [](const PrintSourceRow& source, int style, ShapedRow& row) {
        if (style == 2)
            row.set(QStringLiteral("BookedByName"), source.text(QStringLiteral("BillNo")));
    };
    PrintOptions options;
    options.voucherId = m_invoice;
    options.style = 2;
    options.withoutRate = true;
    const auto job = preparePrint(db(), saleInvoiceScreen().docKind(), config, options, m_settings, 0);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->rows.value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Soap")) << "order of entry";
    EXPECT_EQ(job->rows.value(0, QStringLiteral("BookedByName")).toString(), QStringLiteral("B7"));
    // Printing without rates zeroes the previous balance and the cash along with the line's
    // prices, though hidePrvsBalance is not set here.
    for (const char* money : {"Rate", "Amount", "NetAmount", "SaleTax", "Cash", "PrvBalance"})
        EXPECT_DOUBLE_EQ(job->rows.value(0, QString::fromLatin1(money)).toDouble(), 0) << money;
    // Quantities stay: the first row is the soap line of 2.
    EXPECT_DOUBLE_EQ(job->rows.value(0, QStringLiteral("Qty")).toDouble(), 2);
}

ORVEX_DB_TEST(PrintShaperTest);

} // namespace
} // namespace orvex::test
