/*
 * Lays out the trial balance detail design on one group and two detail accounts, then checks the
 * account lines and the total. Balances are signed in the rows, with credit below zero, and print
 * without a sign on their side. An account line shows only the side it has, while the total line
 * shows both.
 */
#include "OpenedReports.h"

#include "reportlib/Cls_Orvex.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using db::RecordSet;
using reportlib::gReports;

// The hierarchy layout: groups shown with their figures but left out of the
// totals, which are those of the detail accounts; balances on their sides.
TEST(TrialBalanceDesigns, TheDetailLayoutTotalsTheDetailRowsOnly)
{
    auto report = gReports().rpt_TrialBalanceDetail();
    report->setDataSource(RecordSet::fromRows(
        {"AccountNo", "AccountTitle", "AccountNature", "AccountType", "ParentAccount", "AccountLevel", "OpeningBal",
         "Debit", "Credit"},
        {{130000, "Customers", "General", "ASSESTS", 100000, 2, 500, 1095, 730},
         {130002, "Ali Traders", "Detail", "ASSESTS", 130000, 3, 500, 1095, 730},
         {230002, "Zafar & Sons", "Detail", "LIABILITIES", 230000, 3, -1500, 1400, 2240}}));
    report->setReportTitle(QStringLiteral("Trial Balance Report"));
    report->setParameter(1, QStringLiteral("Corner Shop"));
    report->setParameter(2, QDate(2024, 7, 31));
    report->setParameter(3, QStringLiteral("2024"));
    report->setParameter(4, QStringLiteral("Main Bazar"));
    report->setParameter(5, 0);
    const QStringList lines = printedLines(*report);
    const QString all = lines.join('\n');
    // The closing is 500 + 1,095 - 730 = 865. Titles are indented by three spaces for each level
    // below the first: six at level 3, three for the group at level 2.
    EXPECT_TRUE(lines.contains(QStringLiteral("130002 |       Ali Traders | 500 | 1,095 | 730 | 865"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("230002 |       Zafar & Sons | 1,500 | 1,400 | 2,240 | 2,340")));
    EXPECT_TRUE(lines.contains(QStringLiteral("130000 |    Customers | 500 | 1,095 | 730 | 865")));
    // Counting the Customers group as well would double Ali Traders' figures and open with 1,000
    // instead of 500.
    EXPECT_TRUE(lines.contains(QStringLiteral("Total | 500 | 1,500 | 2,495 | 2,970 | 865 | 2,340"))) << all.toStdString();
}

} // namespace
} // namespace orvex::test
