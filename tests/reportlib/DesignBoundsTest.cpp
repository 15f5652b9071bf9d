// Every design of the library laid out on rows of long values: nothing is
// printed outside the body between the paper's margins, so no column runs
// past the ruled table or off the paper.
#include "reportlib/Cls_Orvex.h"
#include "reportlib/DesignCatalogue.h"

#include "platform/report/Paginator.h"

#include "platform/db/RecordSet.h"

#include <QDate>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using report::ValueKind;

// Gives a value of the kind a column declares, long or wide where width matters. The row number
// varies it.
QVariant sampleValue(ValueKind kind, int row)
{
    switch (kind) {
    case ValueKind::Text: return QStringLiteral("Sample text %1 of a long enough width").arg(row);
    case ValueKind::WholeNumber: return 1 + row;   // also account levels and pack sizes
    // The sign alternates, so row 1 also tries the width of a minus sign.
    case ValueKind::Number: return 9876543.21 * (row % 2 == 0 ? 1 : -1);
    // Gives 28 to 30 December for the three rows used. A row above 3 would make an invalid date.
    case ValueKind::Date: return QDate(2024, 12, 28 + row);
    case ValueKind::YesNo: return false;
    case ValueKind::Picture: return QByteArray();
    }
    // Reached only for a value outside the listed kinds. Without a default case, the compiler can
    // warn when a new kind is added.
    return {};
}

// Small whole numbers and numbers for the parameters (decimals, quantity modes).
QVariant sampleParameter(ValueKind kind)
{
    switch (kind) {
    case ValueKind::WholeNumber: return 1;
    case ValueKind::Number: return 2.0;
    default: return sampleValue(kind, 0);
    }
}

// Builds three rows from the design's own column list, so a newly added column is filled without a
// change here.
db::RecordSet sampleRows(const report::ReportDesign& design)
{
    QStringList names;
    for (const report::ColumnDef& column : design.columns)
        names << column.name;
    std::vector<QVariantList> rows;
    for (int r = 0; r < 3; ++r) {
        QVariantList values;
        for (const report::ColumnDef& column : design.columns)
            values << sampleValue(column.kind, r);
        rows.push_back(std::move(values));
    }
    return db::RecordSet::fromRows(names, std::move(rows));
}

// Fills a report from its own design and then does the same for its sub-reports, however deep they
// are nested. Without that, a nested layout would have no rows to measure.
void fill(report::Report& report)
{
    const report::ReportDesign& design = report.design();
    report.setDataSource(sampleRows(design));
    report.setReportTitle(QStringLiteral("A Report Title Of Some Length"));
    // The list counts from 0 but setParameter counts from 1.
    for (int p = 0; p < int(design.parameters.size()); ++p)
        report.setParameter(p + 1, sampleParameter(design.parameters[std::size_t(p)].kind));
    for (const auto& [name, sub] : design.subReports)
        fill(report.openSubreport(name));
}

TEST(DesignBounds, EveryDesignPrintsInsideTheBodyOfItsPaper)
{
    for (const QString& name : reportlib::designNames()) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<report::Report> report = reportlib::gReports().make(name);
        // Must come before layout, since the long values are what could push a column out of the
        // body.
        fill(*report);
        const double left = report->margins().left();
        const double right = report->pageSizePoints().width() - report->margins().right();
        // Half a point of slack for rounding. Only the left and right edges are tested, not the
        // top and bottom.
        constexpr double kTolerance = 0.5;
        for (const report::LaidOutPage& page : report::layoutReport(*report)) {
            for (const report::PlacedItem& item : page.items) {
                EXPECT_GE(item.rect.left(), left - kTolerance)
                    << "\"" << item.text.toStdString() << "\" on page " << page.number;
                EXPECT_LE(item.rect.right(), right + kTolerance)
                    << "\"" << item.text.toStdString() << "\" on page " << page.number << " ends at "
                    << item.rect.right() << " of " << right;
            }
        }
    }
}

} // namespace
} // namespace orvex::test
