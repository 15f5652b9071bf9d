#include "platform/report/DesignBuilder.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

using namespace orvex::report;
using orvex::db::RecordSet;

namespace {

// Labels of 100 x 50 points, 2 across and 2 down, after a 20-point title;
// a closing line after the last label.
std::shared_ptr<const ReportDesign> labelDesign()
{
    DesignBuilder b(QStringLiteral("test_Labels"));
    b.columns({{QStringLiteral("Name"), ValueKind::Text}});
    b.paper(QSizeF(300, 200));
    b.margins(QMarginsF(10, 10, 10, 10));
    b.labelGrid(2, 2, QSizeF(100, 50));
    b.pageHeader().height(20).label(QRectF(0, 0, 200, 12), QStringLiteral("Title"));
    b.detail().height(50).text(QRectF(5, 5, 90, 12), b.field(QStringLiteral("Name")));
    b.reportFooter().height(12).label(QRectF(0, 0, 200, 12), QStringLiteral("End"));
    return b.build();
}

std::unique_ptr<Report> labels(int count)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({QStringLiteral("L%1").arg(i)});
    auto report = std::make_unique<Report>(labelDesign());
    report->setDataSource(RecordSet::fromRows({QStringLiteral("Name")}, std::move(rows)));
    return report;
}

QPointF at(const LaidOutPage& page, const QString& text)
{
    const PlacedItem* item = page.find(text);
    return item ? item->rect.topLeft() : QPointF(-1, -1);
}

TEST(LabelGrid, LabelsGoAcrossThenDownAndANewPageAfterAFullSheet)
{
    const std::vector<LaidOutPage> pages = layoutReport(*labels(5));
    ASSERT_EQ(pages.size(), 2u);
    // Body starts at the margin plus the page header: (10, 30).
    EXPECT_EQ(at(pages[0], QStringLiteral("L1")), QPointF(15, 35));
    EXPECT_EQ(at(pages[0], QStringLiteral("L2")), QPointF(115, 35));
    EXPECT_EQ(at(pages[0], QStringLiteral("L3")), QPointF(15, 85));
    EXPECT_EQ(at(pages[0], QStringLiteral("L4")), QPointF(115, 85));
    EXPECT_EQ(pages[0].find(QStringLiteral("L5")), nullptr);
    EXPECT_EQ(at(pages[1], QStringLiteral("L5")), QPointF(15, 35));
    // The footer goes on below the last row of labels, not beside it.
    EXPECT_EQ(at(pages[1], QStringLiteral("End")), QPointF(10, 80));
}

} // namespace
