/*
 * Checks barcode labels from the copy count through to the printed sheet. The first test needs no
 * database; the others store two items, turn label entries into report rows and compare the
 * result. The last test goes furthest: it hands the rows to the sheet's report design, lays the
 * report out, exports a PDF and scans the bars back, using the layout to find their boxes on the
 * rendered pages. The data source has to be set before the layout and the export, since both work
 * on that one report.
 */
#include "BarcodeReader.h"
#include "ItemToolFixture.h"

#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "reportlib/Cls_Orvex.h"
#include "stock/LabelSheets.h"

#include <QTemporaryDir>

namespace orvex::test {
namespace {

TEST(BarcodeLabels, LabelCountsArePrintedWholeHalvesToTheEvenCount)
{
    // The halves tell rounding to even from plain rounding up: 2.5 gives 2 while 3.5 gives 4, and
    // 0.5 gives no label. A negative count also ends at 0.
    const std::pair<double, int> cases[] = {{3, 3}, {2.5, 2}, {3.5, 4}, {0.4, 0}, {0.5, 0}, {1.5, 2}, {-1, 0}};
    for (const auto& [count, copies] : cases)
        EXPECT_EQ(stock::labelCopies(count), copies) << count;
    EXPECT_EQ(stock::priceText(120), QStringLiteral("Rs.120/-"));
    EXPECT_EQ(stock::priceText(12.5), QStringLiteral("Rs.12.5/-"));
    EXPECT_EQ(stock::priceText(12.5, QStringLiteral("Orvex Mart")), QStringLiteral("Orvex Mart  Rs.12.5/-"));
    // An unknown sheet text yields a null pointer, as 57 does below, so the result is asserted
    // before it is dereferenced.
    ASSERT_NE(stock::sheetStyle(QStringLiteral("65")), nullptr);
    EXPECT_EQ(stock::sheetStyle(QStringLiteral("65"))->design, QStringLiteral("rpt_BarCodeA"));
    EXPECT_EQ(stock::sheetStyle(QStringLiteral("56"))->design, QStringLiteral("rpt_BarCodeB"));
    EXPECT_EQ(stock::sheetStyle(QStringLiteral("57")), nullptr);
}

// Soap (barcode 1007) at 120 and Oil (barcode 1008) at 12.5.
class BarcodeLabelsDbTest : public ItemToolTest {
protected:
    void SetUp() override
    {
        ItemToolTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped())
            return;
        soap = addItem(7, QStringLiteral("Soap"), 120, 100, QStringLiteral("1007"));
        oil = addItem(8, QStringLiteral("Oil"), 12.5, 10, QStringLiteral("1008"));
    }

    db::RecordSet rows(const QString& sheet, const std::vector<stock::LabelEntry>& entries,
                       const QString& barCodeSetting = {}, bool withCompany = false)
    {
        // The style is dereferenced unchecked, so sheet must be a text that sheetStyle knows.
        return stock::labelRows(db(), entries, *stock::sheetStyle(sheet),
                                {barCodeSetting, QStringLiteral("Orvex Mart"), withCompany});
    }
    static QStringList row(const db::RecordSet& rs, int r)
    {
        QStringList cells;
        // A null is written as a marker so that a missing value cannot pass for an empty text.
        for (int c = 0; c < rs.fieldCount(); ++c)
            cells << (rs.value(r, c).isNull() ? QStringLiteral("<null>") : rs.value(r, c).toString());
        return cells;
    }

    qint64 soap = 0;
    qint64 oil = 0;
};

TEST_P(BarcodeLabelsDbTest, OneRowPerLabelInListOrder)
{
    // The third id is larger than both stored ids, so it matches no item and adds no row. With 3
    // copies of Oil and 2.5 rounded to 2 of Soap, 5 rows remain, in the order of the entries and
    // not of the ids.
    const db::RecordSet rs = rows(QStringLiteral("33"), {{oil, 3}, {soap, 2.5}, {oil + soap + 10, 1}});
    ASSERT_EQ(rs.recordCount(), 5);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(row(rs, r), (QStringList{"Rs.12.5/-", "Oil", "1008"}));
    for (int r = 3; r < 5; ++r)
        EXPECT_EQ(row(rs, r), (QStringList{"Rs.120/-", "Soap", "1007"}));
    EXPECT_EQ(rows(QStringLiteral("56"), {{soap, 0.4}}).recordCount(), 0);
}

TEST_P(BarcodeLabelsDbTest, WhatEachSheetStyleCarries)
{
    struct Case {
        const char* sheet;
        const char* setting;
        bool company;
        QStringList cells;
    };
    // The company name goes before the price when it is asked for, except under the setting BC,
    // which drops it. Sheets 56 and 65 start with the bare price and leave out the item name; 9999
    // has a fourth cell that stays null here.
    const Case cases[] = {
        {"33", "", false, {"Rs.120/-", "Soap", "1007"}},
        {"33", "", true, {"Orvex Mart  Rs.120/-", "Soap", "1007"}},
        {"33", "BC", true, {"Rs.120/-", "Soap", "1007"}},
        {"56", "", false, {"120", "Rs.120/-", "1007"}},
        {"65", "X", true, {"120", "Orvex Mart  Rs.120/-", "1007"}},
        {"96", "BC", true, {"Rs.120/-", "Soap", "1007"}},
        {"9999", "", true, {"Orvex Mart  Rs.120/-", "Soap", "1007", "<null>"}},
        {"9999", "BC", false, {"Rs.120/-", "Soap", "1007", "<null>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " '" + c.setting + "'" + (c.company ? " company" : ""));
        const db::RecordSet rs = rows(QString::fromLatin1(c.sheet), {{soap, 1}}, QString::fromLatin1(c.setting), c.company);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(row(rs, 0), c.cells);
    }
}

TEST_P(BarcodeLabelsDbTest, EachSheetHoldsItsLabelsAPageAndEveryBarcodeScans)
{
    struct Case {
        const char* sheet;
        int perPage;
    };
    const Case cases[] = {{"33", 33}, {"56", 56}, {"65", 65}, {"96", 96}, {"9999", 1}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        const stock::SheetStyle& sheet = *stock::sheetStyle(QString::fromLatin1(c.sheet));
        // A page full of Soap and one Oil label over, on a second page; the
        // roll prints one label a page.
        const int labels = c.perPage == 1 ? 3 : c.perPage + 1;
        // For sheet 33 this makes 34 labels, 33 of Soap and 1 of Oil, so the pages hold 33 and 1.
        // The roll gets 2 of Soap and 1 of Oil on three pages.
        auto report = reportlib::gReports().make(sheet.design);
        report->setDataSource(rows(sheet.text, {{soap, double(labels - 1)}, {oil, 1}}));
        report->setReportTitle(QStringLiteral("Product Barcode Report"));
        const std::vector<report::LaidOutPage> pages = report::layoutReport(*report);
        std::vector<int> barsPerPage;
        for (const report::LaidOutPage& page : pages)
            barsPerPage.push_back(int(std::count_if(page.items.begin(), page.items.end(), [](const report::PlacedItem& i) {
                return i.kind == report::ItemKind::Barcode;
            })));
        const std::vector<int> expected =
            c.perPage == 1 ? std::vector<int>{1, 1, 1} : std::vector<int>{c.perPage, 1};
        EXPECT_EQ(barsPerPage, expected);

        const QString pdf = dir.filePath(sheet.text + QStringLiteral(".pdf"));
        report::exportToPdf(*report, pdf);
        const QList<QStringList> scanned = readPrintedBarcodes(pdf, pages);
        // The page count is asserted first because the loop below indexes expected by page.
        ASSERT_EQ(scanned.size(), int(expected.size()));
        for (qsizetype p = 0; p < scanned.size(); ++p) {
            QStringList want;
            // This is the index of the page's first label over the whole run. On page two of sheet
            // 33 it is 33, which is no longer below labels - 1, so Oil's code is wanted there.
            const int first = c.perPage == 1 ? int(p) : int(p) * c.perPage;
            for (int label = first; label < first + expected[std::size_t(p)]; ++label)
                want << (label < labels - 1 ? QStringLiteral("1007") : QStringLiteral("1008"));
            EXPECT_EQ(scanned.at(p), want) << "page " << p + 1;
        }
    }
}

ORVEX_DB_TEST(BarcodeLabelsDbTest);

} // namespace
} // namespace orvex::test
