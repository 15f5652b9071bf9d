/*
 * Checks what the print designs put on paper by searching their output for expected texts. The
 * fixture saves an invoice, shape() turns it into a PrintJob for one style, and makePrintReport()
 * builds the report from that job. From there one path exports a PDF and reads its text back,
 * while the other lays the report out in memory and inspects it page by page. shape() takes
 * m_settings and m_invoice as they stand at the call, so a test has to change them first.
 */
#include "PdfText.h"
#include "PrintFixture.h"

#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QTemporaryDir>

namespace orvex::test {
namespace {

using namespace trade;

// The text of a PDF as a reader copies it: the compatibility forms of the
// Arabic letters folded to the letters, the direction marks left out.
QString readableText(const QString& pdf)
{
    QString text = pdfText(pdf).normalized(QString::NormalizationForm_KC);
    // KC normalization leaves these invisible marks in place, and one standing between two letters
    // would make contains() miss a text that prints correctly.
    for (const char16_t mark : {u'\u202A', u'\u202B', u'\u202C', u'\u200E', u'\u200F'})
        text.remove(QChar(mark));
    return text;
}

class PrintDesignsTest : public PrintTest {
protected:
    // The style is part of the file name because styles can share a design: 2 and 3 both print
    // rpt_SaleA. A second call with the same design and style writes to the same path, so the text
    // is read back at once.
    QString printedText(const PrintJob& job)
    {
        const QString path = m_dir.filePath(QStringLiteral("%1-%2.pdf").arg(job.design).arg(job.style));
        report::exportToPdf(*makePrintReport(job), path);
        return readableText(path);
    }

    QTemporaryDir m_dir;
};

TEST_P(PrintDesignsTest, EveryStylePrintsTheCompanyPartyLinesAndTotals)
{
    struct Case {
        int style;
        QStringList texts;
    };
    // 443.00 is the net: goods 400 + tax 48 - item discount 30 + expense 20 - invoice discount 5 +
    // Add/Less 10.
    const QStringList common = {"Star Traders", "SALE INVOICE", "SI-1", "Main Bazar, Lahore", "443.00"};
    const QStringList english = {"Ali Traders - 130101", "Oil", "Soap"};
    // The closing balance 1,343.00 is the previous 1,000.00 plus the net 443.00 less the 100.00
    // paid in cash.
    const QStringList invoice = {"Mall Road", "0300-1234567", "Lisc. L-9, Exp.DT: 31.01.2027", "Fast Cargo B7",
                                 "Saleem, 0301-5", "1,000.00", "1,343.00", "Net Bill", "Balance"};
    const QString urduSoap = QString::fromUtf8("صابن");
    const QString urduOil = QString::fromUtf8("کھانے کا تیل");
    const Case cases[] = {
        {0, common + english + QStringList{"Six months warranty", "Net Total"}},
        {1, common + QStringList{"Ali Traders - 130101", urduSoap, urduOil, "Six months warranty"}},
        {2, common + english + invoice},
        {3, common + english + invoice + QStringList{"Six months warranty", "B2"}},
        {4, QStringList{"SALE INVOICE", "SI-1", "443.00"} + english + invoice},
        {5, QStringList{"SALE INVOICE", "SI-1", "443.00", "Six months warranty", "B2"} + english + invoice},
        {6, common + QStringList{QString::fromUtf8("جناب"), QString::fromUtf8("علی ٹریڈرز"), urduSoap, urduOil, "Mall Road",
                                 QString::fromUtf8("سلیم"), "1,343.00"}},
    };
    // The style is named in the failure messages because one test body walks the whole table; an
    // empty PDF text ends the test at that style.
    for (const Case& c : cases) {
        const QString text = printedText(shape(c.style));
        ASSERT_FALSE(text.isEmpty()) << "style " << c.style;
        for (const QString& expected : c.texts)
            EXPECT_TRUE(text.contains(expected)) << "style " << c.style << " lacks " << expected.toStdString() << "\n"
                                                 << text.toStdString();
    }
}

// Slips are compared by size in points, 227 being about 80 mm and 842 the height of A4; invoices
// are compared by the page size id.
TEST_P(PrintDesignsTest, SlipsAreOnRollPaperAndInvoicesOnA4OrLetter)
{
    EXPECT_EQ(makePrintReport(shape(0))->pageSizePoints(), QSizeF(227, 842));
    EXPECT_EQ(makePrintReport(shape(1))->pageSizePoints(), QSizeF(227, 842));
    EXPECT_EQ(makePrintReport(shape(2))->pageSize().id(), QPageSize::A4);
    // Set between the calls on purpose: the A4 check above needs the paper size still unset, and
    // shape(6) picks up the new value.
    m_settings.gDefaultPaperSize = 1;
    EXPECT_EQ(makePrintReport(shape(6))->pageSize().id(), QPageSize::Letter);
}

TEST_P(PrintDesignsTest, HiddenCompanyPrintsAnEstimateWithoutHeadingOrFooter)
{
    for (const int style : {0, 2, 4, 6}) {
        const QString text = printedText(shape(style, true));
        EXPECT_TRUE(text.contains(QStringLiteral("ESTIMATE INVOICE"))) << style;
        EXPECT_FALSE(text.contains(QStringLiteral("Star Traders"))) << style;
        // "ESTIMATE INVOICE" does not contain "SALE INVOICE", so the replacement title cannot trip
        // this check.
        EXPECT_FALSE(text.contains(QStringLiteral("SALE INVOICE"))) << style;
        EXPECT_FALSE(text.contains(QStringLiteral("Main Bazar"))) << style;
    }
}

TEST_P(PrintDesignsTest, LongInvoicePaginatesWithHeadingsOnEveryPageAndTotalsOnceAtTheEnd)
{
    const ScreenSetup s = screenSetup("SI");
    std::vector<TradeLine> lines;
    for (int i = 0; i < 300; ++i)
        lines.push_back(line(s, i % 2 ? m_oil : m_soap, 1 + i % 5, 10));
    // Replaces the fixture's two-line invoice, so that shape() below prints these 300 lines, 150
    // of each item.
    m_invoice = saveInvoice(std::move(lines));

    struct Case {
        int style;
        QString heading;     // a line heading every page repeats
        QString total;       // a totals caption printed once
        QStringList items;   // the item names of the lines
    };
    const Case cases[] = {
        {0, "Amount", "Net Total", {"Soap", "Oil"}},
        {2, "Item Description", "Net Bill", {"Soap", "Oil"}},
        {5, "Item Description", "Net Bill", {"Soap", "Oil"}},
        {6, QString::fromUtf8("تفصیل"), QString::fromUtf8("بل کی رقم"),
         {QString::fromUtf8("صابن"), QString::fromUtf8("کھانے کا تیل")}},
    };
    for (const Case& c : cases) {
        const auto report = makePrintReport(shape(c.style));
        const std::vector<report::LaidOutPage> pages = report::layoutReport(*report);
        // With more than three pages there are middle pages too, so the heading check covers more
        // than a first and a last page.
        ASSERT_GT(pages.size(), 3u) << c.style;
        int lineCount = 0;
        int totals = 0;
        for (const report::LaidOutPage& page : pages) {
            // Unlike the PDF search, contains() and count() on this list match whole texts, so an
            // item name inside a longer text is not counted as a line.
            const QStringList texts = page.texts();
            EXPECT_TRUE(texts.contains(c.heading)) << "style " << c.style << ", page " << page.number;
            lineCount += int(texts.count(c.items.at(0)) + texts.count(c.items.at(1)));
            const int here = int(texts.count(c.total));
            totals += here;
            if (here > 0) {
                EXPECT_EQ(page.number, int(pages.size())) << "style " << c.style;
            }
            EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of %2").arg(page.number).arg(pages.size())))
                << "style " << c.style << ", page " << page.number;
        }
        // The sum over the pages shows that page breaks neither drop a line nor print one twice.
        EXPECT_EQ(lineCount, 300) << "style " << c.style;
        EXPECT_EQ(totals, 1) << "style " << c.style;
    }
}

ORVEX_DB_TEST(PrintDesignsTest);

} // namespace
} // namespace orvex::test
