// The parties by region and area: the summary sums each sector into one line,
// the detail lists each party under its sector; both total every level, and a
// level that only repeats the region is not shown again.
#include "OpenedReports.h"

#include "reportlib/Cls_Orvex.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using db::RecordSet;

// As the party lists hand them over: the region on the region and the area
// level, the party's area on the sector level; a party without a region has
// its account type there, and its own title as its sector.
RecordSet partiesByArea()
{
    return RecordSet::fromRows(
        {"PartyID", "PartyCode", "AccountNo", "PartyTitle", "OpeningBalance", "Debit", "Credit", "RegionID",
         "RegionTitle", "AreaID", "AreaTitle", "SectorID", "SectorTitle"},
        {{130002, 130002, 130002, "Ali Traders", 500, 1095, 730, 1, "North", 1, "North", 10, "Saddar"},
         {130004, 130004, 130004, "Chand Store", 0, 200, 50, 1, "North", 1, "North", 10, "Saddar"},
         {130005, 130005, 130005, "Dawood", -100, 0, 0, 1, "North", 1, "North", 11, "Gulberg"},
         {130003, 130003, 130003, "Bilal Store", 0, 40, 0, QVariant(), "ASSESTS", QVariant(), "ASSESTS", QVariant(),
          "Bilal Store"}});
}

QStringList laidOut(const QString& design)
{
    auto report = reportlib::gReports().make(design);
    report->setDataSource(partiesByArea());
    report->setReportTitle(QStringLiteral("Customers Balance List Report"));
    report->setParameter(1, QStringLiteral("Corner Shop"));
    report->setParameter(2, QStringLiteral("Region: North"));
    report->setParameter(3, QStringLiteral("Main Bazar"));
    return printedLines(*report);
}

TEST(PartyAreaDesigns, EachLevelIsTotalledOnItsSides)
{
    struct Case {
        const char* design;
        std::vector<const char*> lines;   // in this order, other lines between
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"rpt_AreaWiseSummarize",
         {"Area | Opening | Debit | Credit | Closing",
          "North",
          "Saddar | 500.00 | Dr | 1,295.00 | 780.00 | 1,015.00 | Dr",
          "Gulberg | 100.00 | Cr | 100.00 | Cr",
          "Total North | 400.00 | Dr | 1,295.00 | 780.00 | 915.00 | Dr",
          "ASSESTS",
          "Bilal Store | 40.00 | 40.00 | Dr",
          "Total ASSESTS | 40.00 | 40.00 | Dr",
          "Grand Total | 400.00 | Dr | 1,335.00 | 780.00 | 955.00 | Dr"},
         {"Ali Traders", "Total Saddar"}},
        {"rpt_AreaWiseDetail",
         {"Account No | Party Title | Opening | Debit | Credit | Closing",
          "North",
          "Saddar",
          "130002 | Ali Traders | 500.00 | Dr | 1,095.00 | 730.00 | 865.00 | Dr",
          "130004 | Chand Store | 200.00 | 50.00 | 150.00 | Dr",
          "Total Saddar | 500.00 | Dr | 1,295.00 | 780.00 | 1,015.00 | Dr",
          "Gulberg",
          "130005 | Dawood | 100.00 | Cr | 100.00 | Cr",
          "Total Gulberg | 100.00 | Cr | 100.00 | Cr",
          "Total North | 400.00 | Dr | 1,295.00 | 780.00 | 915.00 | Dr",
          "ASSESTS",
          "130003 | Bilal Store | 40.00 | 40.00 | Dr",
          "Total ASSESTS | 40.00 | 40.00 | Dr",
          "Grand Total | 400.00 | Dr | 1,335.00 | 780.00 | 955.00 | Dr"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        QStringList lines = laidOut(QString::fromLatin1(c.design));
        for (QString& line : lines)
            line = line.simplified();
        const QString all = lines.join(QLatin1Char('\n'));
        qsizetype from = 0;
        for (const char* expected : c.lines) {
            const qsizetype at = lines.indexOf(QString::fromLatin1(expected), from);
            EXPECT_GE(at, 0) << expected << " after line " << from << " in\n" << all.toStdString();
            if (at >= 0)
                from = at + 1;
        }
        for (const char* absent : c.absent)
            EXPECT_FALSE(all.contains(QString::fromLatin1(absent))) << absent;
        // The region is named once, not again as its own area.
        EXPECT_EQ(lines.count(QStringLiteral("North")), 1) << all.toStdString();
    }
}

} // namespace
} // namespace orvex::test
