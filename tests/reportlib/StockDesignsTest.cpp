// The stock and item designs laid out on small row sets: the ledger's
// running stock, the summaries' balances and totals, quantities in packs,
// and the rate list's blank rates.
#include "OpenedReports.h"

#include "reportlib/Cls_Orvex.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using db::RecordSet;
using reportlib::gReports;

// Makes a design ready to print. The parameters are given as a list in the design's own order, so
// the quantity mode has a different place from design to design: sixth for the ledger, fourth for
// the product summary, fifth for the item cost.
std::unique_ptr<report::Report> made(const char* design, RecordSet rows, const QVariantList& parameters)
{
    auto report = gReports().make(QString::fromLatin1(design));
    report->setDataSource(std::move(rows));
    report->setReportTitle(QStringLiteral("Title"));
    // Report parameters are numbered from 1 and the list from 0, hence the shift by one.
    for (int i = 0; i < parameters.size(); ++i)
        report->setParameter(i + 1, parameters[i]);
    return report;
}

// The stock on hand before the period comes in as the third parameter, not as a row, and the
// design carries it through the lines to the closing.
TEST(StockDesigns, TheProductLedgerRunsTheStockFromTheOpening)
{
    const RecordSet rows = RecordSet::fromRows(
        {"VoucherID", "VoucherNo", "VoucherDate", "Remarks", "InQty", "OutQty", "InUnit"},
        {{2, "SI-2", QDate(2024, 7, 6), "Nadeem", 0.0, 6.0, "12"},
         {4, "SR-1", QDate(2024, 7, 8), "", 2.0, 0.0, "12"}});
    // The lines' quantities in packs of 12 by the quantity mode; the opening and closing as they are.
    for (const auto& [mode, out] : {std::pair{0, QStringLiteral("6.00")}, std::pair{1, QStringLiteral("0.50")}}) {
        SCOPED_TRACE(mode);
        auto report = made("rpt_ProductLedger", rows,
                           {QStringLiteral("Corner Shop"), QStringLiteral("Main Bazar"), 12.0, 2,
                            QStringLiteral("Item: 7 - Soap"), mode});
        const QStringList lines = printedLines(*report);
        const QString all = lines.join('\n');
        EXPECT_TRUE(all.contains(QStringLiteral("Item: 7 - Soap"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("Main Bazar")));
        EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Opening")), QList<double>{12});
        // The closing is 12 - 6 + 2 = 8 in both modes, because the mode converts the lines only.
        EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Closing")), QList<double>{8}) << all.toStdString();
        // The last two cells are the quantity out and the stock after the line. They are equal
        // because 12 - 6 leaves 6, or 6 / 12 = 0.50 in packs. The incoming 0 prints no cell.
        EXPECT_TRUE(lines.contains(QStringLiteral("06-Jul-2024 | SI-2 | Nadeem | ") + out + QStringLiteral(" | ") + out))
            << all.toStdString();
    }
}

// A period without lines still shows the stock the item holds, once as the
// opening and once as the closing; with lines the opening is not repeated.
TEST(StockDesigns, TheProductLedgerShowsOpeningAndClosingWithoutLines)
{
    const QStringList columns{"VoucherID", "VoucherNo", "VoucherDate", "Remarks", "InQty", "OutQty", "InUnit"};
    const QVariantList parameters{QStringLiteral("Corner Shop"), QStringLiteral("Main Bazar"), 8.0, 2,
                                  QStringLiteral("Item: 7 - Soap"), 0};
    // The temporary report lives until the end of the full expression, long enough for
    // printedLines to copy out its text.
    const QStringList empty = printedLines(*made("rpt_ProductLedger", RecordSet::fromRows(columns, {}), parameters));
    const QString all = empty.join('\n');
    EXPECT_EQ(amountsOfLine(empty, QStringLiteral("Opening")), QList<double>{8}) << all.toStdString();
    EXPECT_EQ(amountsOfLine(empty, QStringLiteral("Closing")), QList<double>{8}) << all.toStdString();
    // With a regular expression indexOf has to match the whole line, which is why the patterns end
    // in ".*". The filter call further down also accepts partial matches and therefore anchors its
    // pattern with "^".
    EXPECT_LT(empty.indexOf(QRegularExpression(QStringLiteral("Opening .*"))),
              empty.indexOf(QRegularExpression(QStringLiteral("Closing .*"))));

    const QStringList moved = printedLines(*made(
        "rpt_ProductLedger", RecordSet::fromRows(columns, {{2, "SI-2", QDate(2024, 7, 6), "Nadeem", 0.0, 6.0, "1"}}),
        parameters));
    EXPECT_EQ(moved.filter(QRegularExpression(QStringLiteral("^Opening"))).size(), 1) << moved.join('\n').toStdString();
    // One line out of the opening 8 leaves 8 - 6 = 2.
    EXPECT_EQ(amountsOfLine(moved, QStringLiteral("Closing")), QList<double>{2});
}

// Three designs are checked in turn. The product summary works out a balance that its rows do not
// hold, while the stock and cost designs total figures that the rows bring along.
TEST(StockDesigns, TheSummariesShowEachBalanceAndTheTotals)
{
    auto summary = made("rpt_ProductSummary",
                        RecordSet::fromRows({"ProductCode", "ProductTitle", "UnitTitle", "Opening", "Purchase", "Sales"},
                                            {{"7", "Soap - (7)", "12", 0.0, 26.0, 18.0},
                                             {"8", "Tea - (8)", "1", 0.0, 5.0, 3.0}}),
                        {QStringLiteral("Corner Shop"), QStringLiteral("Item Wise"), QStringLiteral("Main Bazar"), 0});
    const QStringList lines = printedLines(*summary);
    // The balance is 0 + 26 - 18 = 8. The opening of 0 is blank on the item's line but appears as
    // 0 in the total below.
    EXPECT_TRUE(lines.contains(QStringLiteral("7 | Soap - (7) | 26.00 | 18.00 | 8.00"))) << lines.join('\n').toStdString();
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Total")), (QList<double>{0, 31, 21, 10}));

    auto stock = made("rpt_InvoiceG",
                      RecordSet::fromRows({"ItemID", "ItemName", "OpeningQty", "PurchaseQty", "SaleQty", "EndStockQty",
                                           "AvgPurchaseeRate", "StockAmount", "PRate", "SRate", "SaleValue", "InUnit"},
                                          {{1, "Soap - (7)", 0.0, 24.0, 16.0, 8.0, 10.0, 80.0, 120.0, 180.0, 210.0, "12"},
                                           {2, "Tea - (8)", 0.0, 5.0, 2.0, 2.0, 400.0, 800.0, 400.0, 500.0, 1000.0, "1"}}),
                      {QStringLiteral("Corner Shop"), QStringLiteral("Stock"), QStringLiteral("Main Bazar"), 0});
    const QStringList stockLines = printedLines(*stock);
    // Only the stock amount, 80 + 800, and the sale value, 210 + 1,000, are totalled. Quantities
    // and rates get no sum.
    EXPECT_EQ(amountsOfLine(stockLines, QStringLiteral("Total")), (QList<double>{880, 1210}))
        << stockLines.join('\n').toStdString();

    auto cost = made("rpt_ItemCost",
                     RecordSet::fromRows({"ItemID", "ItemName", "SaleQty", "SaleAmount", "CostAmount", "GrossProfit",
                                          "InUnit", "Discount", "NetProfit"},
                                         {{1, "Soap", 14.0, 210.0, 140.0, 70.0, "12", 0.0, 70.0},
                                          {2, "Tea", 2.0, 1000.0, 800.0, 200.0, "1", 100.0, 100.5}}),
                     {QStringLiteral("Corner Shop"), QStringLiteral("Profit"), QStringLiteral("Main Bazar"), false, 0});
    // Tea's net profit is 100.5 although 200 - 100 is 100, so a total of 170.5 shows that the
    // column itself is summed; gross profit less discount would give 270 - 100 = 170.
    const QStringList costLines = printedLines(*cost);
    // Fractions of the discount and the net profit are kept.
    EXPECT_EQ(amountsOfLine(costLines, QStringLiteral("Total")), (QList<double>{1210, 940, 270, 100, 170.5}))
        << costLines.join('\n').toStdString();
}

TEST(StockDesigns, TheRateListLeavesMissingRatesBlank)
{
    // The two rates travel in the Qty and Amount columns. Soap has nulls there, so its printed
    // line must end after the name, without zeros.
    auto list = made("rpt_ItemList",
                     RecordSet::fromRows({"ItemID", "ItemName", "Qty", "Amount"},
                                         {{7, "Soap [PS=12]", QVariant(), QVariant()},
                                          {8, "Tea [PS= 1] [P@ 400] [S@ 500]", 400.0, 500.0}}),
                     {QStringLiteral("Corner Shop"), QString(), QStringLiteral("Main Bazar")});
    const QStringList lines = printedLines(*list);
    EXPECT_TRUE(lines.contains(QStringLiteral("7 | Soap [PS=12]"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("8 | Tea [PS= 1] [P@ 400] [S@ 500] | 400.00 | 500.00")));
}

} // namespace
} // namespace orvex::test
