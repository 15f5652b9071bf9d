/*
 * Hands made-up rows to two voucher designs and checks the lines they print. A design comes from
 * gReports(), receives its rows (and, for the cash voucher, a title and parameters), and is then
 * turned into plain text lines by printedLines. The expected strings show which row positions end
 * up side by side and how dates and amounts are formatted.
 */
#include "OpenedReports.h"

#include "reportlib/Cls_Orvex.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using db::RecordSet;
using reportlib::gReports;

// The designs read their rows by position: a caller's own column names do
// not matter, and a line whose account is gone prints without number and title.
TEST(VoucherDesigns, RowsAreReadByPositionAndEmptyAccountsPrintBlank)
{
    auto plain = gReports().rpt_AccPrint();
    // The null title and empty note drop out of the second line, leaving "999999 | 49.50". The
    // total is 1250.5 + 49.5, printed as 1,300.00.
    plain->setDataSource(RecordSet::fromRows({"Id", "Day", "No", "Acc", "Title", "Amt", "Note", "LineId"},
                                             {{7, QDate(2026, 3, 5), "CP-3", 410004, "Rent", 1250.5, "March", 21},
                                              {7, QDate(2026, 3, 5), "CP-3", 999999, QVariant(), 49.5, "", 22}}));
    plain->setReportTitle(QStringLiteral("Cash Payment Voucher"));
    plain->setParameter(1, QStringLiteral("Star Traders"));
    plain->setParameter(2, QStringLiteral("Cash Payment Voucher"));
    const QStringList lines = printedLines(*plain);
    EXPECT_TRUE(lines.contains(QStringLiteral("410004 | Rent | March | 1,250.50"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("999999 | 49.50")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total | 1,300.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Voucher No: CP-3 | Voucher Date: 05-Mar-2026")));

    auto journal = gReports().rpt_JV_Stlyle1_Report();
    // "Dr" and "cr" differ in letter case on purpose: 10 must reach both totals. The row with a
    // null account prints the text "gone" in place of number and title.
    journal->setDataSource(RecordSet::fromRows(
        {"S", "B", "D", "N", "R", "A", "T", "Side", "Amount", "DR", "Logo"},
        {{"2026", "Star Traders", QDate(2026, 3, 5), "JV-4", "", QVariant(), QVariant(), "Dr", 10, "gone", QVariant()},
         {"2026", "Star Traders", QDate(2026, 3, 5), "JV-4", "", 130002, "Ali", "cr", 10, "", QVariant()}}));
    const QStringList printed = printedLines(*journal);
    EXPECT_TRUE(printed.contains(QStringLiteral("gone | 10.00"))) << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("130002 | Ali | 10.00")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Total | 10.00 | 10.00")));
}

} // namespace
} // namespace orvex::test
