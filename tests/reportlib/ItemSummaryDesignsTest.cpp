/*
 * Makes item summary designs by name from the report library, feeds them small hand-made rows and
 * checks the text lines they print. Each test sets the data source first, then title and
 * parameters through one shared helper, and only then asks printedLines for the result. An
 * expected string holds a line's cells joined by " | "; a zero on an item line leaves its cell
 * out, while a total can print a 0. Lines are compared whole, so a changed number format or column
 * order fails a test just as a wrong sum does.
 */
#include "OpenedReports.h"

#include "reportlib/Cls_Orvex.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using db::RecordSet;
using reportlib::gReports;

// Parameter 4, the quantity mode, is set only when the caller passes a valid QVariant; the default
// leaves it unset, which is how the area designs are run below.
void standardParameters(report::Report& report, QVariant quantityMode = {})
{
    report.setReportTitle(QStringLiteral("Item Wise Sales Summary Report"));
    report.setParameter(1, QStringLiteral("Corner Shop"));
    report.setParameter(2, QStringLiteral(" Date: 31-Jul-2024"));
    report.setParameter(3, QStringLiteral("Main Bazar"));
    if (quantityMode.isValid())
        report.setParameter(4, quantityMode);
}

QString joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

// Quantities in loose units or in packs of the item's pack size (a pack of
// one is never divided), amounts as money, and their totals.
TEST(ItemSummaryDesigns, TheItemListShowsQuantitiesInTheChosenUnit)
{
    struct Case {
        int mode;
        QStringList expected;
    };
    // Soap has 12 to the pack, so 18 loose units become 18 / 12 = 1.5 in mode 1, while Tea keeps
    // its 2. The grand total adds the converted figures, 1.5 + 2 = 3.5, and the amounts are the
    // same in both modes.
    const Case cases[] = {
        {0, {"Soap | 18 | 240.00", "Tea | 2 | 1,000.00", "Grand Total | 20 | 1,240.00"}},
        {1, {"Soap | 1.5 | 240.00", "Tea | 2 | 1,000.00", "Grand Total | 3.5 | 1,240.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto report = gReports().make(QStringLiteral("rpt_InvoiceE"));
        report->setDataSource(RecordSet::fromRows({"ItemID", "ItemName", "Qty", "Amount", "InUnit"},
                                                  {{1, "Soap", 18, 240, "12"}, {2, "Tea", 2, 1000, "1"}}));
        standardParameters(*report, c.mode);
        const QStringList lines = printedLines(*report);
        for (const QString& line : c.expected)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << joined(lines).toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Item Wise Sales Summary Report")));
        EXPECT_TRUE(lines.contains(QStringLiteral("Corner Shop")));
    }
}

TEST(ItemSummaryDesigns, TheItemFiguresListTotalsEveryFigure)
{
    auto report = gReports().make(QStringLiteral("rpt_InvoiceJ"));
    report->setDataSource(RecordSet::fromRows(
        {"ItemID", "ItemName", "InUnit", "Qty", "Bonus", "ActualAmount", "STaxAmount", "GrossAmount", "DiscAmount",
         "NetAmount"},
        {{1, "Soap", "12", 16, 2, 240, 0, 240, 0, 240}, {2, "Tea", "1", 2, 0, 1000, 50, 1050, 100, 950}}));
    standardParameters(*report, 0);
    const QStringList lines = printedLines(*report);
    // Soap's tax and discount are 0 and print nothing, so its actual, gross and net amounts stand
    // side by side. Tea loses its bonus cell in the same way.
    EXPECT_TRUE(lines.contains(QStringLiteral("Soap | 16 | 2 | 240.00 | 240.00 | 240.00"))) << joined(lines).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Tea | 2 | 1,000.00 | 50.00 | 1,050.00 | 100.00 | 950.00")));
    // Totals add up by column: gross is 240 + 1,050 = 1,290 and net is 240 + 950 = 1,190.
    EXPECT_TRUE(lines.contains(QStringLiteral("Grand Total | 18 | 2 | 1,240.00 | 50.00 | 1,290.00 | 100.00 | 1,190.00")));
}

// Groups (item groups, areas) with a heading, their own totals under their
// items and the report's totals at the end; rows without an area stand
// under "(no area)".
TEST(ItemSummaryDesigns, GroupedDesignsTotalEachGroupAndTheReport)
{
    struct Case {
        const char* design;
        QStringList columns;
        QStringList expected;
    };
    const Case cases[] = {
        {"rpt_InvoiceF",
         {"GroupID", "GroupName", "ItemID", "ItemName", "Qty", "Amount", "InUnit"},
         {"Grocery", "Tea | 2 | 1,000.00", "Group Total | 2 | 1,000.00", "Toiletries", "Soap | 18 | 240.00",
          "Shampoo | 1 | 60.00", "Group Total | 19 | 300.00", "Grand Total | 21 | 1,300.00"}},
        {"rpt_AreaWiseSummarizeA",
         {"AreaID", "AreaTitle", "SectorID", "SectorTitle", "QTY", "Bonus", "Amount", "InUnit"},
         {"(no area)", "Tea | 2 | 1,000.00", "Area Total | 2 | 0 | 1,000.00", "Saddar", "Soap | 18 | 240.00",
          "Shampoo | 1 | 60.00", "Area Total | 19 | 0 | 300.00", "Grand Total | 21 | 0 | 1,300.00"}},
        {"rpt_AreaWiseSummarizeB",
         {"AreaID", "AreaTitle", "SectorID", "SectorTitle", "QTY", "Bonus", "Amount", "InUnit"},
         {"(no area) | Tea | 2 | 1,000.00", "Area Total | 2 | 0 | 1,000.00", "Saddar | Soap | 18 | 240.00",
          "Saddar | Shampoo | 1 | 60.00", "Area Total | 19 | 0 | 300.00", "Grand Total | 21 | 0 | 1,300.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        auto report = gReports().make(QString::fromLatin1(c.design));
        const bool byArea = QString::fromLatin1(c.design).startsWith(QLatin1String("rpt_Area"));
        // Values match the case's columns by position, so both must change together. For the area
        // designs Tea gets a null area with an empty title, the input that must print as "(no
        // area)".
        std::vector<QVariantList> rows = {
            {byArea ? QVariant() : QVariant(2), byArea ? "" : "Grocery", 2, "Tea", 2, 1000, "1"},
            {5, byArea ? "Saddar" : "Toiletries", 1, "Soap", 18, 240, "12"},
            {5, byArea ? "Saddar" : "Toiletries", 3, "Shampoo", 1, 60, "1"},
        };
        if (byArea) {
            // Index 5 lies between quantity and amount, where the area designs have their Bonus
            // column; without the insert the amount would land under Bonus.
            for (QVariantList& row : rows)
                row.insert(5, 0);   // bonus
        }
        report->setDataSource(RecordSet::fromRows(c.columns, rows));
        standardParameters(*report, byArea ? QVariant() : QVariant(0));
        const QStringList lines = printedLines(*report);
        int at = -1;
        for (const QString& line : c.expected) {
            // Searching from the line after the last match checks the order and lets other lines
            // stand between. A missing line gives -1, which fails the check, and the max below
            // keeps the position so that later lines are still searched from there.
            const int found = lines.indexOf(line, at + 1);
            EXPECT_GT(found, at) << line.toStdString() << "\n" << joined(lines).toStdString();
            at = std::max(at, found);
        }
    }
}

} // namespace
} // namespace orvex::test
