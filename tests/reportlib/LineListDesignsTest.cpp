// The layouts of the document line lists: documents with their lines and
// totals, items with their lines, quantities in packs by the quantity mode.
#include "OpenedReports.h"

#include "reportlib/Cls_Orvex.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using db::RecordSet;
using reportlib::gReports;

// Sets the texts and, if given, the quantity mode in parameter 4. The report title is left to the
// caller, because it differs between the tests.
void textParameters(report::Report& report, const QVariant& quantityMode = {})
{
    report.setParameter(1, QStringLiteral("Corner Shop"));
    report.setParameter(2, QStringLiteral(" From: 01-Jul-2024 To 31-Jul-2024"));
    report.setParameter(3, QStringLiteral("Main Bazar"));
    if (quantityMode.isValid())
        report.setParameter(4, quantityMode);
}

QString joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

// SI-1's two lines with its header amounts on the first, SI-2's one line.
RecordSet invoiceRows()
{
    // Expense and discount stand on the first row of SI-1 and are 0 on its second, so summing the
    // rows counts them once; repeated on both rows, the expense would come to 110 instead of 55.
    // Soap's amount of 150 is deliberately not 12 x 15 = 180, which shows whether a design prints
    // the column or multiplies for itself.
    return RecordSet::fromRows({"VoucherID", "VoucherDate", "VoucherNo", "CustomerName", "ItemID", "ItemName", "Qty",
                                "Rate", "ActualAmount", "Expense", "Discount", "InUnit"},
                               {{11, QDate(2024, 7, 5), "SI-1", "Ali Traders", 1, "Soap", 12, 15, 150, 55, 120, "12"},
                                {11, QDate(2024, 7, 5), "SI-1", "Ali Traders", 2, "Tea", 2, 500, 1000, 0, 0, "1"},
                                {12, QDate(2024, 7, 6), "SI-2", "Nadeem", 1, "Soap", 6, 15, 90, 0, 0, "12"}});
}

// Prints one report twice, first in loose units and then in packs, and checks the lines, the sums
// under each document and the sums of the report.
TEST(LineListDesigns, TheInvoiceDetailTotalsEachDocumentAndTheReport)
{
    auto report = gReports().rpt_InvoiceB();
    report->setDataSource(invoiceRows());
    report->setReportTitle(QStringLiteral("Sales Invoice Detail Report"));
    textParameters(*report, 0);
    const QStringList lines = printedLines(*report);
    const QString all = joined(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("SI-1 | 05-Jul-2024 | Ali Traders"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Soap | 12 | 15.00 | 150.00"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("SI-2 | 06-Jul-2024 | Nadeem")));
    // SI-1: goods 1,150 + expense 55 - discount 120 = 1,085.
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Goods")), QList<double>{1150});
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Expense")), QList<double>{55});
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Discount")), QList<double>{120});
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Net")), QList<double>{1085});
    // SI-2 has neither expense nor discount, so its net equals its goods, 90. The count of one
    // makes sure that this net is not printed a second time.
    EXPECT_EQ(lines.count(QStringLiteral("Net | 90.00")), 1) << all.toStdString();
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Total Goods")), QList<double>{1240});
    // Both documents together: goods 1,150 + 90 = 1,240, plus expense 55, less discount 120, gives
    // 1,175.
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Net Total")), QList<double>{1175});
    EXPECT_TRUE(all.contains(QStringLiteral("Corner Shop")));
    EXPECT_TRUE(all.contains(QStringLiteral("Main Bazar")));

    // In packs: 12 Soap of 12 to the pack is one pack.
    report->setParameter(4, 1);
    // The same report object is printed again with its rows kept, so the new mode has to take
    // effect on this second run. Only the quantity changes; rate and amount stay as they were.
    EXPECT_TRUE(printedLines(*report).contains(QStringLiteral("Soap | 1 | 15.00 | 150.00")));
}

TEST(LineListDesigns, TheTaxDetailAndTheSlipTotalTheirDocuments)
{
    auto taxed = gReports().rpt_InvoiceI();
    taxed->setDataSource(RecordSet::fromRows(
        {"VoucherID", "VoucherDate", "VoucherNo", "CustomerName", "ItemID", "ItemName", "InUnit", "BatchNo", "Qty",
         "Bonus", "Rate", "ActualAmount", "STaxPercent", "STaxAmount", "GrossAmount", "DiscPercent", "DiscAmount",
         "NetAmount"},
        {{11, QDate(2024, 7, 5), "SI-1", "Ali Traders", 1, "Soap", "12", "A_1", 10, 2, 15, 150, 0, 0, 150, 0, 0, 150},
         {11, QDate(2024, 7, 5), "SI-1", "Ali Traders", 2, "Tea", "1", "AB1", 2, 0, 500, 1000, 5, 50, 1050, 10, 100,
          950}}));
    taxed->setReportTitle(QStringLiteral("Sales Invoice Detail Report"));
    textParameters(*taxed, 0);
    const QStringList lines = printedLines(*taxed);
    // Tea's bonus of 0 leaves no cell between the quantity and the rate. The discount of 100 is 10
    // percent of the 1,000 before tax, not of the 1,050 gross, and the net is 1,050 - 100 = 950.
    EXPECT_TRUE(lines.contains(QStringLiteral("Tea | AB1 | 2 | 500.00 | 1,000.00 | 5 | 50.00 | 1,050.00 | 10 | 100.00 | 950.00")))
        << joined(lines).toStdString();
    // The list needs its own parentheses, since the macro would otherwise split it at the commas.
    // With a single document its total and the report's total are the same five sums, and
    // quantities are not among them.
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Document Total")), (QList<double>{1150, 50, 1200, 100, 1100}));
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Total")), (QList<double>{1150, 50, 1200, 100, 1100}));

    auto slip = gReports().rpt_SaleSlipH();
    // The slip's figures come under ledger column names: AccountNo prints as the second cell, and
    // Debit and Credit follow it. In each row AccountNo times Debit gives Credit, as in 2.5 x 500
    // = 1,250.
    slip->setDataSource(RecordSet::fromRows(
        {"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle", "Debit", "Credit", "DrOrCr", "Description"},
        {{11, QDate(2024, 7, 5), "SI-1", 10, "", 15, 150, "77", "Soap"},
         {11, QDate(2024, 7, 5), "SI-1", 2.5, "", 500, 1250, "77", "Tea"},
         {12, QDate(2024, 7, 6), "SI-2", 6, "Nadeem", 15, 90, "", "Soap"}}));
    slip->setReportTitle(QStringLiteral("Sales Invoice Detail Report"));
    textParameters(*slip);
    const QStringList slipLines = printedLines(*slip);
    EXPECT_TRUE(slipLines.contains(QStringLiteral("Tea | 2.5 | 500.00 | 1,250.00 | 77"))) << joined(slipLines).toStdString();
    // Only the Credit column is totalled: 150 + 1,250 = 1,400 for SI-1, and with SI-2's 90 the
    // report comes to 1,490.
    EXPECT_EQ(amountsOfLine(slipLines, QStringLiteral("Document Total")), QList<double>{1400});
    EXPECT_EQ(amountsOfLine(slipLines, QStringLiteral("Total")), QList<double>{1490});
}

RecordSet itemLineRows()
{
    // The rows are in item order, not document order, so both Soap lines stand together and SI-1
    // returns after SI-2. The Soap amounts differ, 150 and 180, although quantity and rate are
    // equal, so a sum of 330 can only come from the amount column.
    return RecordSet::fromRows({"VoucherID", "VoucherDate", "VoucherNo", "BankAccountTitle", "ItemID", "ItemName", "Qty",
                                "Rate", "ActualAmount", "InUnit"},
                               {{11, QDate(2024, 7, 5), "SI-1", "Ali Traders", 1, "Soap", 12, 15, 150, "12"},
                                {12, QDate(2024, 7, 6), "SI-2", "Cash Sale", 1, "Soap", 12, 15, 180, "12"},
                                {11, QDate(2024, 7, 5), "SI-1", "Ali Traders", 2, "Tea", 2, 500, 1000, "1"}});
}

TEST(LineListDesigns, TheItemWiseDetailTotalsEachItemAndTheReport)
{
    auto report = gReports().rpt_InvoiceC();
    report->setDataSource(itemLineRows());
    report->setReportTitle(QStringLiteral("Item Wise Sales Detail Report"));
    textParameters(*report, 0);
    QStringList lines = printedLines(*report);
    EXPECT_TRUE(lines.contains(QStringLiteral("Soap"))) << joined(lines).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("05-Jul-2024 | SI-1 | Ali Traders | 12 | 15.00 | 150.00")));
    // Soap's two lines give 12 + 12 = 24 and 150 + 180 = 330. The count of one guards against an
    // item total repeated under each line.
    EXPECT_EQ(lines.count(QStringLiteral("Item Total | 24 | 330.00")), 1) << joined(lines).toStdString();
    EXPECT_EQ(lines.count(QStringLiteral("Item Total | 2 | 1,000.00")), 1);
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Total")), (QList<double>{26, 1330}));

    // In packs: each item's quantity by its own pack; the report's mixed
    // units are not added up.
    report->setParameter(4, 1);
    lines = printedLines(*report);
    EXPECT_EQ(lines.count(QStringLiteral("Item Total | 2 | 330.00")), 1) << joined(lines).toStdString();
    // The single figure in the list shows that the quantity is left out, instead of adding 2 packs
    // of Soap and 2 of Tea to 4.
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Total")), QList<double>{1330});
}

TEST(LineListDesigns, TheOneItemDetailNamesItsItemAbove)
{
    auto report = gReports().rpt_InvoiceD();
    RecordSet rows = itemLineRows();
    report->setDataSource(RecordSet::fromRows(
        {"VoucherID", "VoucherDate", "VoucherNo", "BankAccountTitle", "ItemID", "ItemName", "Qty", "Rate",
         "ActualAmount", "InUnit"},
        {{101, QDate(2024, 7, 5), "SI-1", "Ali Traders", 1, "Soap", 12, 15, 150, "12"},
         {104, QDate(2024, 7, 6), "SI-2", "Cash Sale", 1, "Soap", 6, 15, 90, "12"}}));
    report->setReportTitle(QStringLiteral("Item Wise Sales Detail Report"));
    textParameters(*report, 0);
    const QStringList lines = printedLines(*report);
    EXPECT_TRUE(lines.contains(QStringLiteral("Item: Soap"))) << joined(lines).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("06-Jul-2024 | SI-2 | Cash Sale | 6 | 15.00 | 90.00")));
    // One item needs no total per item, so the report's own total carries the quantity too: 12 + 6
    // = 18 and 150 + 90 = 240.
    EXPECT_EQ(lines.count(QStringLiteral("Total | 18 | 240.00")), 1) << joined(lines).toStdString();
}

} // namespace
} // namespace orvex::test
