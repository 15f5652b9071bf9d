// The pages of a report are counted by measuring its bands, not laying them
// out: the measure must give every band the height its layout gives it, or
// "page n of m" and the page breaks of a long report go wrong.
#include "platform/report/BandStream.h"
#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportValues.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace orvex::report;
using orvex::db::RecordSet;

namespace {

// One detail band with the items whose height a measure could get wrong: a
// growing name, a one-line text set smaller when it is too long for its box
// (it keeps its neighbours' baseline, so it moves down), a line and a
// growing text that reach below the band's designed height unless hidden by
// a condition, and items that stand below a text that may grow.
std::shared_ptr<const ReportDesign> mixedDesign(double bandHeight)
{
    DesignBuilder b(QStringLiteral("test_Measured"));
    b.columns({{QStringLiteral("Name"), ValueKind::Text},
               {QStringLiteral("Code"), ValueKind::Text},
               {QStringLiteral("Amount"), ValueKind::Number},
               {QStringLiteral("Hide"), ValueKind::YesNo}});
    const Formula hide = b.field(QStringLiteral("Hide"));
    const Condition hidden = [hide](const EvalContext& c) { return hide(c).toBool(); };
    b.pageHeader().height(14).text(QRectF(0, 0, 200, 12), reportTitle());
    BandBuilder detail = b.detail();
    detail.height(bandHeight)
        .growingText(QRectF(0, 0, 90, 10), b.field(QStringLiteral("Name")))
        .text(QRectF(100, 0, 40, 10), b.field(QStringLiteral("Code")))
        .text(QRectF(150, 4, 40, 10), b.field(QStringLiteral("Code")), plain(9, Align::Right))
        .text(QRectF(200, 0, 60, 10), b.field(QStringLiteral("Amount")), plain(9, Align::Right))
        .label(QRectF(0, 11, 60, 8), QStringLiteral("below"))
        .line(0, bandHeight + 3, 300);
    detail.last().suppress = hidden;
    detail.growingText(QRectF(270, 0, 60, bandHeight + 6), b.field(QStringLiteral("Name")));
    detail.last().suppress = hidden;
    b.pageFooter().height(14).text(QRectF(0, 0, 200, 12), pageNumberText());
    return b.build();
}

RecordSet mixedRows()
{
    return RecordSet::fromRows(
        {"Name", "Code", "Amount", "Hide"},
        {
            {"Star Traders", "A-7", 10.5, true},
            {"a name long enough to wrap onto a second line", "A-8", 1.0, true},
            {"two\nlines", "WWWWWWWWWWWWWWWWW", 2.0, true},
            {"", "", QVariant(), false},
            {QVariant(), "WWWWWWWWWWWWWWWWW", 3.0, false},
            {"Shop 4", "code\nof two lines", 4.0, true},
            {"   indented\nname", "B-1", 5.0, false},
            // Numbers too long for their box are set smaller and move down.
            {"Big", "B-2", 123456789012.5, false},
            {"Whole", "B-3", qlonglong(98765432101), false},
            {"Owed", "B-4", -99999999.995, false},
        });
}

} // namespace

// Every row of the table measured as high as it is laid out, for a band
// with room to spare and for a band that its items fill to the bottom.
TEST(PageCount, MeasuredBandsAreAsHighAsTheirLayout)
{
    for (const double bandHeight : {12.0, 20.0}) {
        SCOPED_TRACE(bandHeight);
        Report report(mixedDesign(bandHeight));
        report.setDataSource(mixedRows());
        const std::vector<double> sums;
        const std::vector<int> counts;
        for (int row = 0; row < report.rowCount(); ++row) {
            SCOPED_TRACE(row);
            const EvalContext context(report, row, sums, counts);
            const Band& detail = report.design().detail;
            EXPECT_DOUBLE_EQ(measureBand(detail, context, 500), layoutBand(detail, context, 500).height);
        }
    }
}

// Numbers are measured without being formatted: no number's text is longer
// than the bound the measure takes for it, however it rounds.
TEST(PageCount, NoNumberTextIsLongerThanItsBound)
{
    ValueFormat grouped;
    ValueFormat plainFormat;
    plainFormat.thousands = false;
    const QVariant values[] = {0.0, -0.004, 0.995, 999.995, -999999.995, 123456789012.5, 99999999999999.0,
                               0, -7, qlonglong(-98765432101), 1234567};
    for (const ValueFormat& format : {grouped, plainFormat}) {
        for (const int decimals : {0, 2, 4}) {
            for (const QVariant& value : values) {
                const QString text = formatValue(value, format, decimals);
                const std::optional<int> bound = longestNumberText(value, format, decimals);
                ASSERT_TRUE(bound.has_value()) << text.toStdString();
                EXPECT_LE(text.size(), *bound) << text.toStdString();
            }
        }
    }
    ValueFormat withSuffix;
    withSuffix.suffix = QStringLiteral(" %");
    EXPECT_FALSE(longestNumberText(5.0, withSuffix, 2).has_value());
    EXPECT_FALSE(longestNumberText(QStringLiteral("12"), grouped, 2).has_value());
}

// A long report of such rows: the pages counted by measure are the pages
// laid out, and every page says "of" that count.
TEST(PageCount, CountedPagesAreThePagesLaidOut)
{
    std::vector<QVariantList> rows;
    const RecordSet table = mixedRows();
    for (int i = 0; i < 300; ++i) {
        const int row = i % table.recordCount();
        rows.push_back({table.value(row, 0), table.value(row, 1), table.value(row, 2), table.value(row, 3)});
    }
    Report report(mixedDesign(12));
    report.setReportTitle(QStringLiteral("Measured"));
    report.setDataSource(RecordSet::fromRows({"Name", "Code", "Amount", "Hide"}, std::move(rows)));
    const std::vector<LaidOutPage> pages = layoutReport(report);
    ASSERT_GT(pages.size(), 3u);
    PageCache cache(report);
    EXPECT_EQ(cache.pageCount(), int(pages.size()));
    const QString last = QStringLiteral("Page %1 of %1").arg(pages.size());
    EXPECT_TRUE(pages.back().lines().contains(last)) << pages.back().lines().join(QLatin1Char('/')).toStdString();
}

// The count of a long report tells how far it has come and stops when told;
// a viewer whose count was stopped shows nothing rather than half a report.
TEST(PageCount, ProgressIsToldAndCanStopTheCount)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back({QStringLiteral("name %1").arg(i), QStringLiteral("C%1").arg(i), double(i), false});
    Report report(mixedDesign(12));
    report.setDataSource(RecordSet::fromRows({"Name", "Code", "Amount", "Hide"}, rows));

    std::vector<int> told;
    PageCache counted(report);
    counted.setProgress([&](int done, int total) {
        EXPECT_EQ(total, 2000);
        told.push_back(done);
        return true;
    });
    const int pages = counted.pageCount();
    ASSERT_EQ(int(told.size()), pages);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 2000);

    PageCache stopped(report);
    int calls = 0;
    stopped.setProgress([&](int, int) { return ++calls < 3; });
    EXPECT_THROW(stopped.pageCount(), ReportStopped);
    EXPECT_EQ(calls, 3);

    ReportPreview preview;
    preview.setLayoutProgress([](int, int) { return false; });
    EXPECT_THROW(preview.setReport(&report), ReportStopped);
    EXPECT_EQ(preview.report(), nullptr);
    EXPECT_EQ(preview.pageCount(), 0);
    EXPECT_EQ(preview.shownPage(), nullptr);
    preview.setLayoutProgress({});
    preview.setReport(&report);
    EXPECT_EQ(preview.pageCount(), pages);
}
