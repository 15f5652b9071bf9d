/*
 * Lays reports out in memory and compares the placed texts and their positions with what the
 * design and data should give. Most tests share one sales design: build it, give a report its rows
 * and parameters, lay it out, then read the pages as lines whose items are joined by " | ". Others
 * build small designs for one behaviour each, such as sub-reports, growing text or reading values
 * by column kind. A design is built once and can serve several reports; rows, parameters, title
 * and paper belong to the single report.
 */
#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFonts.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

using namespace orvex::report;
using orvex::db::RecordSet;

namespace {

// Sales by region: a group per region with its own total, a running total in
// every row, a grand total and a count at the end.
std::shared_ptr<const ReportDesign> salesDesign(double detailHeight = 12)
{
    DesignBuilder b(QStringLiteral("test_Sales"));
    b.columns({{QStringLiteral("Region"), ValueKind::Text},
               {QStringLiteral("Customer"), ValueKind::Text},
               {QStringLiteral("Amount"), ValueKind::Number},
               {QStringLiteral("Remarks"), ValueKind::Text}});
    // Parameters are addressed by position from 1 in this order: Company is 1, Decimals is 2.
    // Swapping them would break both the header text and the number format.
    b.parameters({{QStringLiteral("Company"), ValueKind::Text}, {QStringLiteral("Decimals"), ValueKind::Number}});
    ValueFormat money;
    // This is the position of the Decimals parameter, not a number of decimals. With that
    // parameter set to 0, the amount 100.0 prints as "100".
    money.decimalsParameter = 2;

    b.reportHeader().height(20).text(QRectF(0, 0, 300, 18), parameter(1), bold(14));
    b.pageHeader().height(14).text(QRectF(0, 0, 300, 12), reportTitle());
    const int region = b.group(b.field(QStringLiteral("Region")));
    // Passing the group makes this sum start over with each region.
    const Formula regionTotal = b.sum(QStringLiteral("regionTotal"), b.field(QStringLiteral("Amount")), region);
    // Without a group the sum runs on across regions. The report footer prints the same formula as
    // the grand total, because by then it has taken in the last row.
    const Formula running = b.sum(QStringLiteral("running"), b.field(QStringLiteral("Amount")));
    const Formula rows = b.count(QStringLiteral("rows"));
    b.groupHeader(region).height(14).text(QRectF(0, 0, 200, 12), b.field(QStringLiteral("Region")), bold());
    b.detail()
        .height(detailHeight)
        .text(QRectF(10, 0, 150, 10), b.field(QStringLiteral("Customer")))
        .text(QRectF(160, 0, 80, 10), b.field(QStringLiteral("Amount")), plain(9, Align::Right), money)
        .text(QRectF(250, 0, 80, 10), running, plain(9, Align::Right), money)
        .text(QRectF(340, 0, 100, 10), b.field(QStringLiteral("Remarks")));
    b.groupFooter(region).height(14).label(QRectF(10, 0, 100, 12), QStringLiteral("Region total"))
        .text(QRectF(160, 0, 80, 12), regionTotal, bold(9, Align::Right), money);
    b.reportFooter().height(28).label(QRectF(10, 0, 100, 12), QStringLiteral("Grand total"))
        .text(QRectF(160, 0, 80, 12), running, bold(9, Align::Right), money)
        .text(QRectF(10, 14, 100, 12), rows);
    // The footer asks for the total number of pages, so the text depends on the page count of the
    // whole report and not just on the page it stands on.
    b.pageFooter().height(14).text(QRectF(0, 0, 200, 12), pageNumberText());
    return b.build();
}

// Amounts are 100, 200 and so on within each region, so a region of n rows sums to 100 * n * (n +
// 1) / 2: 300 for two rows, 21,000 for twenty. Rows come already grouped by region. Passing other
// column names changes the names only, not the values.
RecordSet salesRows(int perRegion = 2, QStringList columns = {"Region", "Customer", "Amount", "Remarks"})
{
    std::vector<QVariantList> rows;
    for (const QString& region : {QStringLiteral("North"), QStringLiteral("South")}) {
        for (int i = 1; i <= perRegion; ++i) {
            QVariantList row{region, QStringLiteral("%1 customer %2").arg(region).arg(i), 100.0 * i,
                             QStringLiteral("note %1").arg(i)};
            // With fewer names than values the last values are dropped, so three names leave out
            // the remark.
            while (row.size() > columns.size())
                row.removeLast();
            rows.push_back(row);
        }
    }
    return RecordSet::fromRows(columns, std::move(rows));
}

// Joins the lines of all pages in page order, so a test can look for a line without knowing which
// page it fell on.
QStringList allLines(const std::vector<LaidOutPage>& pages)
{
    QStringList lines;
    for (const auto& page : pages)
        lines << page.lines();
    return lines;
}

} // namespace

// The report header prints above the page header on the first page. The running total goes on to
// 400.00 at South's first row while South's own total still ends at 300.00, which shows that only
// the group sum starts over. The last two footer values are the final running total, 600.00, and
// the count of all four rows.
TEST(ReportLayout, GroupsSumsCountsAndRunningTotalsLandInPrintOrder)
{
    Report report(salesDesign());
    report.setDataSource(salesRows());
    report.setReportTitle(QStringLiteral("Sales By Region"));
    report.setParameter(1, QStringLiteral("Star Traders"));
    report.setParameter(2, 2);

    const auto pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(allLines(pages), (QStringList{
        "Star Traders",
        "Sales By Region",
        "North",
        "North customer 1 | 100.00 | 100.00 | note 1",
        "North customer 2 | 200.00 | 300.00 | note 2",
        "Region total | 300.00",
        "South",
        "South customer 1 | 100.00 | 400.00 | note 1",
        "South customer 2 | 200.00 | 600.00 | note 2",
        "Region total | 300.00",
        "Grand total | 600.00",
        "4",
        "Page 1 of 1",
    }));
}

// With one row per region, both the amount and the running total follow the parameter, since they
// share one format.
TEST(ReportLayout, DecimalsComeFromTheirParameter)
{
    Report report(salesDesign());
    report.setDataSource(salesRows(1));
    report.setParameter(2, 0);
    const QStringList lines = allLines(layoutReport(report));
    EXPECT_TRUE(lines.contains("North customer 1 | 100 | 100 | note 1")) << lines.join('\n').toStdString();
}

// None of these names occurs in the design, yet each value must land in the field at the same
// position. Reordering the columns of a record set would therefore change what prints, while
// renaming them would not.
TEST(ReportLayout, ColumnsAreBoundByPositionNotByName)
{
    Report report(salesDesign());
    report.setDataSource(salesRows(1, {"Area", "PartyName", "Total", "Note"}));
    report.setParameter(2, 2);
    const QStringList lines = allLines(layoutReport(report));
    EXPECT_TRUE(lines.contains("North customer 1 | 100.00 | 100.00 | note 1")) << lines.join('\n').toStdString();
}

// The record set has three columns for a design of four. The remark prints nothing and the line
// ends after the running total, with no separator left hanging.
TEST(ReportLayout, MissingTrailingColumnPrintsEmpty)
{
    Report report(salesDesign());
    report.setDataSource(salesRows(1, {"Region", "Customer", "Amount"}));
    report.setParameter(2, 2);
    const QStringList lines = allLines(layoutReport(report));
    EXPECT_TRUE(lines.contains("North customer 1 | 100.00 | 100.00")) << lines.join('\n').toStdString();
}

// The forty rows of 40 points take 1600 points. Two A4 pages give 1684 points in all, and the
// 14-point page header and footer on each, the region bands and the margins leave less than the
// rows need, so a third page is certain.
TEST(ReportLayout, LongReportBreaksPagesKeepingHeadersFootersAndTotals)
{
    Report report(salesDesign(40));
    report.setDataSource(salesRows(20));
    report.setReportTitle(QStringLiteral("Sales"));
    report.setParameter(2, 2);
    const auto pages = layoutReport(report);
    ASSERT_GT(pages.size(), 2u);

    const double pageHeight = report.pageSizePoints().height();
    const double bottomMargin = report.margins().bottom();
    int detailRows = 0;
    for (const auto& page : pages) {
        const QStringList texts = page.texts();
        // Company is left unset, so the report header adds no text and the title comes first even
        // on page one.
        EXPECT_EQ(texts.first(), QStringLiteral("Sales"));
        EXPECT_EQ(texts.last(), QStringLiteral("Page %1 of %2").arg(page.number).arg(pages.size()));
        // Nothing, the page footer included, may reach into the bottom margin; the 0.01 point only
        // absorbs rounding.
        for (const auto& item : page.items)
            EXPECT_LE(item.rect.bottom(), pageHeight - bottomMargin + 0.01) << item.text.toStdString();
        // Only detail rows contain the word "customer", so counting it over all pages finds a row
        // lost or printed twice at a page break.
        for (const QString& text : texts)
            detailRows += text.contains(QLatin1String("customer")) ? 1 : 0;
    }
    EXPECT_EQ(detailRows, 40);
    const QStringList lines = allLines(pages);
    // Both regions must reach 100 * (1 + ... + 20) = 21,000.00, so a page break inside a region
    // must neither reset its sum nor add a row to it again.
    EXPECT_EQ(lines.count("Region total | 21,000.00"), 2);
    EXPECT_TRUE(lines.contains("Grand total | 42,000.00"));
}

// With no rows there is still one page, and the report footer prints its sum as zero and its count
// as 0. Decimals is not set here, and the total still shows two decimals.
TEST(ReportLayout, EmptyRecordSetStillGivesOnePageWithZeroTotals)
{
    Report report(salesDesign());
    report.setDataSource(RecordSet::fromRows({"Region", "Customer", "Amount", "Remarks"}, {}));
    report.setParameter(1, QStringLiteral("Star Traders"));
    const auto pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList lines = pages.front().lines();
    EXPECT_TRUE(lines.contains("Star Traders"));
    EXPECT_TRUE(lines.contains("Grand total | 0.00"));
    EXPECT_TRUE(lines.contains("0"));
}

// The design has two parameters, so 0 and 3 fall just outside the valid positions 1 to 2. For a
// number parameter, text that reads as a number is accepted, "3" becoming 3.0, while "two" is
// refused when it is set and not later at layout.
TEST(ReportLayout, ParametersAreCheckedByPositionAndKind)
{
    Report report(salesDesign());
    EXPECT_THROW(report.setParameter(0, QStringLiteral("x")), ReportError);
    EXPECT_THROW(report.setParameter(3, QStringLiteral("x")), ReportError);
    EXPECT_THROW(report.setParameter(2, QStringLiteral("two")), ReportError);
    report.setParameter(2, QStringLiteral("3"));
    EXPECT_EQ(report.parameter(2).toDouble(), 3.0);
    EXPECT_TRUE(report.parameter(1).isNull());   // unset prints empty
}

// Both reports point to the same design object. Everything set on the first must leave the second
// at its defaults: no title, a null parameter and A4 paper. The row counts, 2 and 6, come from one
// and three rows in each of two regions.
TEST(ReportLayout, TwoReportsOfOneDesignStayIndependent)
{
    const auto design = salesDesign();
    Report first(design);
    Report second(design);
    first.setDataSource(salesRows(1));
    first.setReportTitle(QStringLiteral("First"));
    first.setParameter(1, QStringLiteral("Alpha"));
    first.setPaperSize(Report::LetterPaper);
    second.setDataSource(salesRows(3));

    EXPECT_EQ(second.reportTitle(), QString());
    EXPECT_TRUE(second.parameter(1).isNull());
    EXPECT_EQ(second.rowCount(), 6);
    EXPECT_EQ(first.rowCount(), 2);
    EXPECT_EQ(second.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(first.pageSize().id(), QPageSize::Letter);
}

TEST(ReportLayout, DataSourceIsACopyOfTheCallersRecordSet)
{
    RecordSet rows = salesRows(1);
    Report report(salesDesign());
    report.setDataSource(rows);
    // Moving the caller's cursor and then replacing the caller's set must change neither the rows
    // nor the position the report holds.
    rows.moveLast();
    rows = RecordSet();
    EXPECT_EQ(report.rowCount(), 2);
    EXPECT_EQ(report.data().position(), 0);
}

TEST(ReportLayout, PaperSizeAndTopMarginChangeThePage)
{
    Report report(salesDesign());
    report.setDataSource(salesRows(1));
    report.setPaperSize(Report::LetterPaper);
    // The margin is given in twentieths of a point, so 1440 makes 72 points, while the page size
    // and item positions below are in points.
    report.setTopMargin(1440);   // one inch
    const auto pages = layoutReport(report);
    EXPECT_NEAR(pages.front().size.width(), 612, 0.5);
    EXPECT_NEAR(pages.front().size.height(), 792, 0.5);
    // The region heading stands below the top margin and the page header, so its top must lie
    // beyond 72 points.
    const PlacedItem* first = pages.front().find(QStringLiteral("North"));
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->rect.top(), 72);
    EXPECT_THROW(report.setPaperSize(5), ReportError);
}

// A sub-report is registered under a name with its design, placed in a band by that name, and
// opened by that name on the report to receive data. All three names must match; opening one that
// was never registered throws.
TEST(ReportLayout, SubReportPrintsItsOwnRecordSetAndParameters)
{
    DesignBuilder sub(QStringLiteral("Sub_Income.rpt"));
    sub.columns({{QStringLiteral("Title"), ValueKind::Text}, {QStringLiteral("Amount"), ValueKind::Number}});
    sub.parameters({{QStringLiteral("Decimals"), ValueKind::Number}});
    ValueFormat money;
    // Position 1 refers to the sub-report's own parameter list, not the main report's, so setting
    // 1 on the opened sub-report prints 3.0 as "3.0".
    money.decimalsParameter = 1;
    sub.detail().height(12).text(QRectF(0, 0, 100, 10), sub.field(QStringLiteral("Title")))
        .text(QRectF(100, 0, 80, 10), sub.field(QStringLiteral("Amount")), plain(), money);

    DesignBuilder main(QStringLiteral("test_Main"));
    main.columns({{QStringLiteral("Title"), ValueKind::Text}});
    main.subReport(QStringLiteral("Sub_Income.rpt"), sub.build());
    main.detail().height(12).text(QRectF(0, 0, 100, 10), main.field(QStringLiteral("Title")));
    main.reportFooter().height(12).label(QRectF(0, 0, 100, 10), QStringLiteral("Income")).subReport(
        QStringLiteral("Sub_Income.rpt"));

    Report report(main.build());
    report.setDataSource(RecordSet::fromRows({"Title"}, {{"Main line"}}));
    Report& income = report.openSubreport(QStringLiteral("Sub_Income.rpt"));
    income.setDataSource(RecordSet::fromRows({"Title", "Amount"}, {{"Sales", 10.5}, {"Rent", 3.0}}));
    income.setParameter(1, 1);
    EXPECT_THROW(report.openSubreport(QStringLiteral("Sub_Expense.rpt")), ReportError);

    // The sub-report's rows follow the label of the footer band that holds it.
    EXPECT_EQ(layoutReport(report).front().lines(),
              (QStringList{"Main line", "Income", "Sales | 10.5", "Rent | 3.0"}));
}

// Only the report header's own band goes above the first page header; a
// sub-report in it (with a heading of its own) flows below the page header.
TEST(ReportLayout, SubReportInTheReportHeaderFlowsBelowThePageHeader)
{
    DesignBuilder sub(QStringLiteral("Sub_Assets.rpt"));
    sub.columns({{QStringLiteral("Title"), ValueKind::Text}});
    sub.reportHeader().height(12).label(QRectF(0, 0, 100, 10), QStringLiteral("Assets"));
    sub.detail().height(12).text(QRectF(0, 0, 100, 10), sub.field(QStringLiteral("Title")));

    // Without a band of its own, the report header puts nothing above the page header, so "Corner
    // Shop" comes first. With one, only "Letter head" moves above it, and the sub-report's lines
    // keep their place.
    for (const bool ownBand : {false, true}) {
        SCOPED_TRACE(ownBand);
        DesignBuilder main(QStringLiteral("test_Sheet"));
        main.columns({{QStringLiteral("Title"), ValueKind::Text}});
        main.subReport(QStringLiteral("Sub_Assets.rpt"), sub.build());
        main.pageHeader().height(14).label(QRectF(0, 0, 100, 12), QStringLiteral("Corner Shop"));
        BandBuilder header = main.reportHeader();
        if (ownBand)
            header.height(12).label(QRectF(0, 0, 100, 10), QStringLiteral("Letter head"));
        header.subReport(QStringLiteral("Sub_Assets.rpt"));
        // The detail has no height and no items, so the one main row adds no line to the expected
        // output.
        main.detail().height(0);

        Report report(main.build());
        report.setDataSource(RecordSet::fromRows({"Title"}, {{"Main"}}));
        report.openSubreport(QStringLiteral("Sub_Assets.rpt"))
            .setDataSource(RecordSet::fromRows({"Title"}, {{"Cash"}, {"Stock"}}));
        const QStringList expected = ownBand
                                         ? QStringList{"Letter head", "Corner Shop", "Assets", "Cash", "Stock"}
                                         : QStringList{"Corner Shop", "Assets", "Cash", "Stock"};
        EXPECT_EQ(layoutReport(report).front().lines(), expected);
    }
}

TEST(ReportLayout, GrowingTextWrapsAndPushesTheNextRowDown)
{
    DesignBuilder b(QStringLiteral("test_Grow"));
    b.columns({{QStringLiteral("Text"), ValueKind::Text}});
    b.detail().height(12).growingText(QRectF(0, 0, 60, 10), b.field(QStringLiteral("Text")));
    Report report(b.build());
    report.setDataSource(RecordSet::fromRows(
        {"Text"}, {{"a long remark that needs several lines in a narrow box"}, {"next"}}));
    const auto page = layoutReport(report).front();
    const PlacedItem* next = page.find(QStringLiteral("next"));
    ASSERT_NE(next, nullptr);
    // Two rows of the designed 12 points make 24, so the second row can only start below that if
    // the first grew to more than twice its height.
    EXPECT_GT(next->rect.top() - report.margins().top(), 24);
}

// A text that grows moves what stands below it down by as much, and the
// band with it; what stands beside it stays. A text holding a line break is
// printed on its lines even where the design did not make it a growing text.
TEST(ReportLayout, TextOfSeveralLinesPushesWhatIsBelowItDown)
{
    DesignBuilder b(QStringLiteral("test_Push"));
    b.parameters({{QStringLiteral("Name"), ValueKind::Text}});
    b.pageHeader()
        .height(40)
        .text(QRectF(0, 0, 300, 16), parameter(1), bold(12))
        .label(QRectF(320, 0, 100, 12), QStringLiteral("beside"))
        .label(QRectF(0, 18, 200, 12), QStringLiteral("below"))
        .line(0, 32, 400, 0.5);
    b.detail().height(12).label(QRectF(0, 0, 100, 10), QStringLiteral("row"));

    struct Case {
        const char* name;
        const char* text;
        int lines;
    };
    // The name is a plain text, not a growing one, so extra lines can only come from the breaks in
    // the text itself.
    const Case cases[] = {
        {"one line", "Star Traders", 1},
        {"two lines", "Star Traders\nMain Bazar", 2},
        {"three lines, Windows breaks", "Star Traders\r\nMain Bazar\r\nLahore", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report report(b.build());
        // The design has no columns; the single row is there so that the detail band prints once.
        report.setDataSource(RecordSet::fromRows({"X"}, {{1}}));
        report.setParameter(1, QString::fromLatin1(c.text));
        const auto page = layoutReport(report).front();
        const double top = report.margins().top();
        // The placed text holds "\n" where the parameter had "\r\n", so the searched text is
        // changed the same way or it would not be found.
        const PlacedItem* name = page.find(QString::fromLatin1(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        ASSERT_NE(name, nullptr);
        // As high as its lines, and no higher than one line more.
        const double lines = name->rect.height() / lineHeight(bold(12));
        // A single line sits in the designed box of 16 points, which may be taller than the line,
        // so it is only bounded from below by one line. Several lines may fall short by 0.01 for
        // rounding.
        EXPECT_GE(lines, c.lines == 1 ? 1.0 : c.lines - 0.01);
        EXPECT_LT(lines, c.lines + 1);
        // Growth is measured from the designed height of 16, and each item below must move by that
        // same amount.
        const double grown = name->rect.height() - 16;
        // This label starts level with the name, so it stays at the top of the page body however
        // far the name grows.
        EXPECT_DOUBLE_EQ(page.find(QStringLiteral("beside"))->rect.top(), top);
        EXPECT_NEAR(page.find(QStringLiteral("below"))->rect.top(), top + 18 + grown, 0.5);
        EXPECT_GE(page.find(QStringLiteral("below"))->rect.top(), name->rect.bottom());
        // The page header is designed 40 points high; growth inside it must lengthen the band too,
        // or the first row would overlap it.
        EXPECT_NEAR(page.find(QStringLiteral("row"))->rect.top(), top + 40 + grown, 0.5);
        // A drawn line has no text to search for, so it is found by its kind.
        const auto line = std::find_if(page.items.begin(), page.items.end(),
                                       [](const PlacedItem& item) { return item.kind == ItemKind::Line; });
        ASSERT_NE(line, page.items.end());
        EXPECT_NEAR(line->rect.top(), top + 32 + grown, 0.5);
    }
}

// An indented growing text keeps its indent and still breaks at a line break.
TEST(ReportLayout, IndentedGrowingTextBreaksAtLineBreaks)
{
    DesignBuilder b(QStringLiteral("test_Indent"));
    b.columns({{QStringLiteral("Text"), ValueKind::Text}});
    b.detail().height(12).growingText(QRectF(0, 0, 300, 10), b.field(QStringLiteral("Text")));
    Report report(b.build());
    report.setDataSource(RecordSet::fromRows({"Text"}, {{"   Shop 4\nLahore"}, {"next"}}));
    const auto page = layoutReport(report).front();
    const PlacedItem* next = page.find(QStringLiteral("next"));
    ASSERT_NE(next, nullptr);
    // The first row must be at least two lines high, which fails if the leading spaces make the
    // text lose its break; half a point is allowed for rounding.
    EXPECT_GE(next->rect.top() - report.margins().top(), 2 * lineHeight(plain()) - 0.5);
}

// A date prints the same way whether it arrives as ISO text or as a date value, and 1 and 0 print
// as Yes and No. A value that does not fit its column kind, such as "A-7" in a whole number
// column, prints as it is instead of failing.
TEST(ReportLayout, FieldValuesAreReadAsTheColumnKind)
{
    DesignBuilder b(QStringLiteral("test_Kinds"));
    b.columns({{QStringLiteral("Day"), ValueKind::Date},
               {QStringLiteral("Flag"), ValueKind::YesNo},
               {QStringLiteral("Code"), ValueKind::WholeNumber}});
    b.detail().height(12)
        .text(QRectF(0, 0, 80, 10), b.field(QStringLiteral("Day")))
        .text(QRectF(100, 0, 40, 10), b.field(QStringLiteral("Flag")))
        .text(QRectF(150, 0, 60, 10), b.field(QStringLiteral("Code")));
    Report report(b.build());
    // SQLite hands dates back as text; a caller may put a text code where the design has a number.
    report.setDataSource(RecordSet::fromRows({"Day", "Flag", "Code"},
                                             {{"2025-01-05", 1, 110001}, {QDate(2025, 2, 1), 0, "A-7"}}));
    EXPECT_EQ(layoutReport(report).front().lines(),
              (QStringList{"05-Jan-2025 | Yes | 110001", "01-Feb-2025 | No | A-7"}));
}

TEST(ReportLayout, PageCacheGivesTheSamePagesInAnyOrder)
{
    Report report(salesDesign(40));
    report.setDataSource(salesRows(20));
    report.setParameter(2, 2);
    const auto all = layoutReport(report);
    PageCache cache(report);
    ASSERT_EQ(cache.pageCount(), int(all.size()));
    // The order jumps back and forth, ending on page 1 after the last page, so running totals and
    // region headings must be right without the pages before them having just been laid out.
    for (int index : {2, 0, int(all.size()) - 1, 1}) {
        EXPECT_EQ(cache.page(index).texts(), all[std::size_t(index)].texts()) << index;
    }
    // Page indexes run from 0, so the page count itself is the first index outside the range.
    EXPECT_THROW(cache.page(int(all.size())), std::out_of_range);
}
