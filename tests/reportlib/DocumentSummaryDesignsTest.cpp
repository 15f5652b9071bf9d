// The document summary and dispatch layouts: one line per document, totals,
// the dispatch headings taken from the caller's column names, area groups and
// the slip roll.
#include "OpenedReports.h"

#include "reportlib/Cls_Orvex.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using db::RecordSet;
using reportlib::gReports;

// The two column lists agree in position and differ only in the names of the five figures, which
// is what the heading test depends on. Layouts without area groups take the first nine names and
// so drop AreaName.
const QStringList kDispatchColumns{"VoucherID", "VoucherDate", "VoucherNo", "CustomerName", "BillAmount",
                                   "Expense",   "GrossAmount", "Discount",  "NetBill",      "AreaName"};
const QStringList kFinalColumns{"VoucherID", "VoucherDate", "VoucherNo", "CustomerName", "Sale",
                                "SReturn",   "Recovery",    "PrvBalance", "FinalBalance", "AreaName"};

// Sets the title and the three texts these layouts share: company name, period and footer. Data
// must be set separately.
void standardParameters(report::Report& report, const QString& title)
{
    report.setReportTitle(title);
    report.setParameter(1, QStringLiteral("Corner Shop"));
    report.setParameter(2, QStringLiteral(" From: 01-Jul-2024 To 31-Jul-2024"));
    report.setParameter(3, QStringLiteral("Main Bazar"));
}

QString joined(const QStringList& lines) { return lines.join('\n'); }

TEST(DocumentSummaryDesigns, TheSummariesTotalTheirFiguresAndCountTheDocuments)
{
    auto aa = gReports().make(QStringLiteral("rpt_InvoiceAA"));
    aa->setDataSource(RecordSet::fromRows(
        {"VoucherID", "VoucherDate", "VoucherNo", "CustomerName", "BillAmount", "ServiceCharges", "GrossAmount",
         "Discount", "NetBill"},
        {{1, QDate(2024, 7, 5), "SI-1", "", 1155, 50, 1205, 120, 1085},
         {2, QDate(2024, 7, 6), "SI-2", "Nadeem", 90, 0, 90, 0, 90}}));
    standardParameters(*aa, QStringLiteral("Sales Invoice Summarize Report"));
    const QStringList lines = printedLines(*aa);
    EXPECT_TRUE(lines.contains(QStringLiteral("Sales Invoice Summarize Report"))) << joined(lines).toStdString();
    // The customer name of this document is empty, so its cell is missing from the line and the
    // bill amount follows the number.
    EXPECT_TRUE(lines.contains(QStringLiteral("05-Jul-2024 | SI-1 | 1,155.00 | 50.00 | 1,205.00 | 120.00 | 1,085.00")))
        << joined(lines).toStdString();
    // Each total is the sum of the two documents: 1155 + 90 = 1245 for the bill and 1085 + 90 =
    // 1175 for the net.
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Total")), (QList<double>{1245, 50, 1295, 120, 1175}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Invoices: 2")));

    // Style B's layout: the returns negative, the cash totalled.
    auto aaa = gReports().make(QStringLiteral("rpt_InvoiceAAA"));
    // The third row is a return with negative figures, so it lowers the totals by simple addition.
    aaa->setDataSource(RecordSet::fromRows(
        {"VoucherID", "VoucherDate", "VoucherNo", "CustomerName", "BillAmount", "Expense", "GrossAmount", "Discount",
         "NetBill", "BillNo", "FatherName", "ComboName", "CashPaid"},
        {{1, QDate(2024, 7, 5), "SI-1", "", 1155, 50, 1205, 120, 1085, "77", "Akram", "Retail", 400},
         {2, QDate(2024, 7, 6), "SI-2", "Nadeem", 90, 0, 90, 0, 90, "", "", "", 90},
         {3, QDate(2024, 7, 8), "SR-1", "", -30, 0, -30, 0, -30, "", "", "", -10}}));
    standardParameters(*aaa, QStringLiteral("Sales Invoice Summarize Report"));
    const QStringList full = printedLines(*aaa);
    EXPECT_TRUE(full.contains(QStringLiteral(
        "05-Jul-2024 | SI-1 | 77 | Akram | Retail | 1,155.00 | 50.00 | 1,205.00 | 120.00 | 1,085.00 | 400.00")))
        << joined(full).toStdString();
    // Bill 1155 + 90 - 30 = 1215, net 1085 + 90 - 30 = 1145 and cash 400 + 90 - 10 = 480.
    EXPECT_EQ(amountsOfLine(full, QStringLiteral("Total")), (QList<double>{1215, 50, 1265, 120, 1145, 480}));
    EXPECT_TRUE(full.contains(QStringLiteral("Total Invoices: 2"))) << "the return is no invoice";

    // The slip: two lines a document on the roll, totals at the end.
    auto slip = gReports().make(QStringLiteral("rpt_InvoiceAAASlip"));
    // Uses the rows of the full layout again, so the slip must arrive at the same count, net and
    // cash.
    slip->setDataSource(aaa->data());
    standardParameters(*slip, QStringLiteral("Sales Invoice Summarize Report"));
    const QStringList roll = printedLines(*slip);
    EXPECT_TRUE(roll.contains(QStringLiteral("SI-1 | 05-Jul-2024 | 77"))) << joined(roll).toStdString();
    // The second line of a document holds the customer, the net and the cash paid; for Nadeem both
    // amounts are 90.
    EXPECT_TRUE(roll.contains(QStringLiteral("Nadeem | 90.00 | 90.00")));
    EXPECT_TRUE(roll.contains(QStringLiteral("Total Invoices: 2 | 1,145.00 | 480.00"))) << joined(roll).toStdString();
    EXPECT_LT(slip->design().paper.customSize.width(), 300) << "the slip roll";
}

TEST(DocumentSummaryDesigns, TheDispatchHeadingsFollowTheCallersColumns)
{
    auto dispatch = gReports().make(QStringLiteral("rpt_InvoiceA"));
    // Four of the five figures are passed as 0, and the heading line shows the bill amount alone.
    dispatch->setDataSource(RecordSet::fromRows(kDispatchColumns.mid(0, 9),
                                                {{1, QDate(2024, 7, 5), "SI-1", "130002 - Ali Traders", 1085, 0, 0, 0, 0},
                                                 {2, QDate(2024, 7, 6), "SI-2", "Nadeem", 90, 0, 0, 0, 0}}));
    standardParameters(*dispatch, QStringLiteral("Sales Dispatch Report"));
    const QStringList lines = printedLines(*dispatch);
    EXPECT_TRUE(lines.contains(QStringLiteral("Date | Inv # | Customer Name | Bill Amount"))) << joined(lines).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("05-Jul-2024 | SI-1 | 130002 - Ali Traders | 1,085.00")));
    // 1,085 + 90 = 1,175, the only figure on the total line.
    EXPECT_TRUE(lines.contains(QStringLiteral("Total | 1,175.00")));

    auto final = gReports().make(QStringLiteral("rpt_InvoiceA"));
    // The same design with the other column names. Now all five figures get a heading, although
    // nothing but the data source and the title has changed.
    final->setDataSource(RecordSet::fromRows(
        kFinalColumns.mid(0, 9), {{1, QDate(2024, 7, 5), "SI-1", "130002 - Ali Traders", 1085, 30, 300, 500, 865}}));
    standardParameters(*final, QStringLiteral("Invoice Wise Final Dispatch Summary "));
    const QStringList summary = printedLines(*final);
    EXPECT_TRUE(summary.contains(
        QStringLiteral("Date | Inv # | Customer Name | Sale | S.Return | Recovery | Prv. Balance | Final Balance")))
        << joined(summary).toStdString();
    EXPECT_TRUE(summary.contains(
        QStringLiteral("05-Jul-2024 | SI-1 | 130002 - Ali Traders | 1,085.00 | 30.00 | 300.00 | 500.00 | 865.00")));
}

TEST(DocumentSummaryDesigns, TheAreaLayoutTotalsEachArea)
{
    auto area = gReports().make(QStringLiteral("rpt_InvoiceH"));
    // Two rows have no area, one with an empty name and one with a null. The other two name the
    // same area in different letter case, one with a trailing space. Both pairs have to end up in
    // one group each.
    area->setDataSource(RecordSet::fromRows(kFinalColumns,
                                            {{2, QDate(2024, 7, 6), "SI-2", "Nadeem", 90, 0, 0, 0, 0, ""},
                                             {4, QDate(2024, 7, 7), "SI-4", "Walk-in", 10, 0, 0, 0, 0, QVariant()},
                                             {1, QDate(2024, 7, 5), "SI-1", "130002 - Ali Traders", 1085, 30, 300,
                                              500, 865, "Saddar"},
                                             {3, QDate(2024, 7, 20), "SI-3", "130002 - Ali Traders", 60, 0, 0, 0, 0,
                                              "saddar "}}));
    standardParameters(*area, QStringLiteral("Area Wise Final Dispatch Summary"));
    const QStringList lines = printedLines(*area);
    const QString all = joined(lines);
    EXPECT_EQ(lines.count(QStringLiteral("Area: Saddar")), 1) << "one area whatever its letter case" << all.toStdString();
    // The parties without an area (an empty or a missing name) under one
    // heading that says so, never an empty "Area:".
    EXPECT_EQ(lines.count(QStringLiteral("No Area")), 1) << all.toStdString();
    // indexOf gives -1 for a missing line. The heading was counted above, so if the document line
    // were absent this comparison would fail and not pass by accident.
    EXPECT_LT(lines.indexOf(QStringLiteral("No Area")), lines.indexOf(QStringLiteral("05-Jul-2024 | SI-1 | 130002 - Ali Traders | 1,085.00 | 30.00 | 300.00 | 500.00 | 865.00")));
    for (const QString& line : lines)
        EXPECT_NE(line.trimmed(), QStringLiteral("Area:"));
    // The first area total belongs to the group without an area: 90 + 10 = 100. Its other four
    // figures are zero and do not show up among the amounts.
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Area Total")), (QList<double>{100}));
    // Saddar joins the documents of 1,085 and 60, giving 1,145. The remaining figures come from
    // the first of them alone.
    EXPECT_EQ(lines.count(QStringLiteral("Area Total | 1,145.00 | 30.00 | 300.00 | 500.00 | 865.00")), 1) << all.toStdString();
    // The report total adds both groups: 1,145 + 100 = 1,245.
    EXPECT_TRUE(lines.contains(QStringLiteral("Total | 1,245.00 | 30.00 | 300.00 | 500.00 | 865.00")));
}

} // namespace
} // namespace orvex::test
