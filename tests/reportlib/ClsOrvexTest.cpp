/*
 * Checks the report library from its list of design names down to the text of an exported PDF.
 * Helpers build small row sets and a ready opening-balance report; the tests lay reports out and
 * compare whole lines, their cells joined by " | ", or export to PDF and read the text back. Data
 * source, title and numbered parameters are set before layout. The expected amounts are worked out
 * from the helper rows, so a change to those rows changes the expectations too.
 */
#include "reportlib/Cls_Orvex.h"
#include "reportlib/DesignCatalogue.h"
#include "PdfText.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportOutput.h"

#include "platform/db/RecordSet.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvex::reportlib;
using namespace orvex::report;
using orvex::db::RecordSet;

using orvex::test::pdfText;

namespace {

// Joins the lines of the pages in page order. Page boundaries are lost, so tests about page breaks
// walk the pages themselves.
QStringList allLines(const std::vector<LaidOutPage>& pages)
{
    QStringList lines;
    for (const auto& page : pages)
        lines << page.lines();
    return lines;
}

// Two General and two Detail accounts on levels 1 to 3, one with a remark and one discontinued, so
// that filled and blank cells, indenting and both type styles can be checked from four rows.
RecordSet chartRows()
{
    return RecordSet::fromRows(
        {"AccountNo", "AccountTitle", "AccountType", "AccountNature", "ParentAccount", "AccountLevel", "Remarks",
         "Discontinue", "ReadOnly"},
        {{100000, "Assets", "Assets", "General", 0, 1, "", 0, 1},
         {110000, "Cash And Bank", "Assets", "General", 100000, 2, "", 0, 0},
         {110001, "Cash In Hand", "Assets", "Detail", 110000, 3, "Main till", 0, 0},
         {110002, "Old Bank", "Assets", "Detail", 110000, 3, "", 1, 0}});
}

// Opening balances as the opening-balance print reads them: zero period columns.
RecordSet openingRows(int count = 3)
{
    std::vector<QVariantList> rows;
    // The three amounts add up to zero (1500.50 - 1200.25 - 300.25), so the debit and credit
    // totals agree only when count is a multiple of three.
    const double amounts[] = {1500.5, -1200.25, -300.25};
    for (int i = 0; i < count; ++i)
        rows.push_back({110001 + i, QStringLiteral("Account %1").arg(i + 1), amounts[i % 3], 0, 0});
    return RecordSet::fromRows({"AccountNo", "AccountTitle", "OpeningBal", "Debit", "Credit"}, std::move(rows));
}

// Returns a report that is ready to lay out. Parameters count from 1: the company name, the date
// line, the footer text and the number of decimals.
std::unique_ptr<Report> openingBalancesPrint(const RecordSet& rows, int decimals = 2)
{
    auto report = gReports().rpt_TrialBalanceReport2();
    report->setDataSource(rows);
    report->discardSavedData();
    report->setReportTitle(QStringLiteral("Opening Balances Of Session 2025"));
    report->setParameter(1, QStringLiteral("Star Traders"));
    report->setParameter(2, QStringLiteral("Dated:05-Jan-2025"));
    report->setParameter(3, QStringLiteral("Main Bazar, Lahore"));
    report->setParameter(4, decimals);
    // A fixed print date keeps the output the same on whatever day the test runs.
    report->setPrintDate(QDate(2025, 1, 5));
    return report;
}

} // namespace

// The program binds to the library by the place of each method, so the order
// is part of the contract. The list is the library's published method order,
// kept here as its own copy.
TEST(ClsOrvex, MethodsKeepTheLibraryOrder)
{
    const QStringList published = {
        "rpt_COA_Report",          "rpt_AccPrint",              "rpt_CPV_Stlyle1_Report",
        "rpt_CPV_Stlyle2_Report",  "rpt_JV_Stlyle1_Report",     "rpt_AccountLedgerReport",
        "rpt_BalanceSheetReport5", "rpt_BalanceSheetReport6",   "rpt_CashBookReport",
        "rpt_CashBookReportA",     "rpt_CashBookReportB",       "rpt_DailyVouchersReports",
        "rpt_DailyVoucherReport",  "rpt_DailyVoucherReport3",   "rpt_DailyVoucherReport4",
        "rpt_ProfitAndLossReport2", "rpt_ProfitAndLossReport3", "rpt_TransactionBookReport",
        "rpt_TrialBalanceDetail",  "rpt_TrialBalanceReport2",   "rpt_ProductLedger",
        "rpt_ProductSummary",      "rpt_ItemCost",              "rpt_ItemList",
        "rpt_SlipA",               "rpt_SlipB",                 "rpt_SaleA",
        "rpt_SaleB",               "rpt_InvoiceA",              "rpt_InvoiceAA",
        "rpt_InvoiceB",            "rpt_InvoiceC",              "rpt_InvoiceD",
        "rpt_InvoiceE",            "rpt_InvoiceF",              "rpt_CustomerList",
        "rpt_CustomerListA",       "rpt_InvoiceG",              "rpt_AccountLedgerReportB",
        "rpt_AreaWiseDetail",      "rpt_AreaWiseSummarize",     "rpt_SaleC",
        "rpt_InvoiceH",            "rpt_InvoiceI",              "rpt_InvoiceJ",
        "rpt_AreaWiseSummarizeA",  "rpt_AreaWiseSummarizeB",    "rpt_SaleD",
        "rpt_InvoiceAAA",          "rpt_SaleSlipH",             "rpt_InvoiceAAASlip",
        "rpt_BarCode",             "rpt_BarCodeA",              "rpt_BarCodeB",
        "rpt_BarCodeC",            "rpt_BarCodeD",              "rpt_SMSList",
    };
    // Guards the copy above: an entry dropped from both lists would otherwise go unnoticed.
    ASSERT_EQ(published.size(), 57);
    const QStringList& names = designNames();
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(names.size(), published.size());
    for (qsizetype i = 0; i < published.size(); ++i)
        EXPECT_EQ(names.at(i), published.at(i)) << "method " << i + 1;

    // Every name builds its design.
    const Cls_Orvex library;
    for (const QString& name : published) {
        // Caught inside the loop, so a design that cannot be built is reported by its name and the
        // remaining ones are still tried.
        try {
            EXPECT_NE(library.make(name), nullptr) << name.toStdString();
        } catch (const ReportError& error) {
            ADD_FAILURE() << name.toStdString() << ": " << error.message().toStdString();
        }
    }
}

TEST(ClsOrvex, AnUnknownDesignNameFailsWithATypedError)
{
    const Cls_Orvex library;
    try {
        library.make(QStringLiteral("rpt_Nothing"));
        // Reached only if make did not throw. The message check in the handler then makes sure the
        // error names the design that was asked for.
        FAIL() << "rpt_Nothing is no design";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("rpt_Nothing"))) << error.message().toStdString();
    }
    // The failed lookup must leave the library object usable, so a known design is built from the
    // same instance.
    EXPECT_NO_THROW(library.rpt_COA_Report());
}

TEST(ClsOrvex, EachCallMakesANewIndependentReport)
{
    // Both reports are held at once. If the first were released before the second was made, the
    // two addresses could be equal even for separate objects.
    auto first = gReports().rpt_TrialBalanceReport2();
    auto second = gReports().rpt_TrialBalanceReport2();
    ASSERT_NE(first.get(), second.get());
    first->setReportTitle(QStringLiteral("Trial Balance Report"));
    first->setParameter(1, QStringLiteral("Star Traders"));
    first->setDataSource(openingRows());
    // Title, parameter and rows were set on the first report alone, so finding one of them here
    // would mean shared state.
    EXPECT_TRUE(second->reportTitle().isEmpty());
    EXPECT_TRUE(second->parameter(1).isNull());
    EXPECT_EQ(second->rowCount(), 0);
}

TEST(ClsOrvex, ChartOfAccountsListsEveryAccountWithParametersInPlace)
{
    auto report = gReports().rpt_COA_Report();
    report->setDataSource(chartRows());
    report->discardSavedData();
    report->setReportTitle(QStringLiteral("Chart Of Accounts"));
    report->setParameter(1, QStringLiteral("Star Traders"));
    report->setParameter(2, QStringLiteral("Main Bazar, Lahore"));
    report->setPrintDate(QDate(2025, 1, 5));

    const auto pages = layoutReport(*report);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList lines = pages.front().lines();
    // Eight headings for nine source columns: ReadOnly is passed in but has no heading.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Star Traders", "Chart Of Accounts",
                                            "Account No | Account Title | Type | Nature | Parent | Level | "
                                            "Description | Discontinued"}));
    // Blank cells leave no item in the line. This account has no remark and is not discontinued,
    // so the line ends after the level, six cells instead of eight.
    EXPECT_TRUE(lines.contains("100000 | Assets | Assets | General | 0 | 1")) << lines.join('\n').toStdString();
    // The title of a level 3 account is indented by six spaces, while the level 1 title above has
    // none.
    EXPECT_TRUE(lines.contains("110001 |       Cash In Hand | Assets | Detail | 110000 | 3 | Main till"));
    // The empty remark is skipped, so "Yes" follows the level directly although it belongs to the
    // last column.
    EXPECT_TRUE(lines.contains("110002 |       Old Bank | Assets | Detail | 110000 | 3 | Yes"));
    EXPECT_TRUE(lines.contains("Total Accounts: 4"));
    EXPECT_EQ(lines.last(), "Main Bazar, Lahore | Printed on: 05-Jan-2025 | Page 1 of 1");

    // General accounts print bold, detail accounts plain.
    EXPECT_TRUE(pages.front().find(QStringLiteral("Assets"))->style.bold);
    EXPECT_FALSE(pages.front().find(QStringLiteral("110001"))->style.bold);
}

TEST(ClsOrvex, OpeningBalancesShowEachSideAndBalancedTotals)
{
    const auto report = openingBalancesPrint(openingRows());
    const QStringList lines = allLines(layoutReport(*report));
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{"Star Traders", "Opening Balances Of Session 2025", "Dated:05-Jan-2025",
                           "Account No | Account Title | Opening Dr | Opening Cr | Debit | Credit | Closing Dr | "
                           "Closing Cr"}));
    // A positive opening prints on the debit side, a negative one on the credit side without its
    // sign. With no movement the closing equals the opening, so the amount appears twice and the
    // blank cells between are left out.
    EXPECT_TRUE(lines.contains("110001 | Account 1 | 1,500.50 | 1,500.50")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("110002 | Account 2 | 1,200.25 | 1,200.25"));
    // Credit is 1,200.25 + 300.25 = 1,500.50, equal to the single debit. Unlike the account lines,
    // the total line prints its zeros as 0.00.
    EXPECT_TRUE(lines.contains("Total | 1,500.50 | 1,500.50 | 0.00 | 0.00 | 1,500.50 | 1,500.50"));
}

TEST(ClsOrvex, TrialBalanceClosingIsOpeningPlusDebitLessCredit)
{
    // The fourth column is printed as credit and the fifth as debit. For Cash that gives 100 + 400
    // - 250 = 250 on the closing debit side; for Supplier -100 + 250 - 400 = -250, printed as 250
    // on the credit side. The rows of openingRows hold zero in both columns, so only this test
    // shows which is which.
    auto report = gReports().rpt_TrialBalanceReport2();
    // Renamed columns: the position decides.
    report->setDataSource(RecordSet::fromRows({"No", "Title", "Bal", "Cr", "Dr"},
                                              {{110001, "Cash", 100.0, 250.0, 400.0},
                                               {210001, "Supplier", -100.0, 400.0, 250.0}}));
    // No decimals, so the expected amounts are whole numbers.
    report->setParameter(4, 0);
    const QStringList lines = allLines(layoutReport(*report));
    EXPECT_TRUE(lines.contains("110001 | Cash | 100 | 400 | 250 | 250")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("210001 | Supplier | 100 | 250 | 400 | 250"));
    EXPECT_TRUE(lines.contains("Total | 100 | 100 | 650 | 650 | 250 | 250"));
}

TEST(ClsOrvex, ManyAccountsBreakIntoNumberedPagesWithOneTotal)
{
    // 150 rows are fifty rounds of the three amounts, so the totals still balance.
    const auto report = openingBalancesPrint(openingRows(150));
    const auto pages = layoutReport(*report);
    // At least three pages, so that there is a page between the first and the last.
    ASSERT_GT(pages.size(), 2u);
    int accountLines = 0;
    for (const auto& page : pages) {
        const QStringList lines = page.lines();
        EXPECT_EQ(lines.at(1), "Opening Balances Of Session 2025");   // heading on every page
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Page %1 of %2").arg(page.number).arg(pages.size())));
        // Only account rows start with a number followed by "Account" and another number; headings
        // and totals do not match. Counting across the pages shows a row lost or repeated at a
        // page break.
        for (const QString& line : lines)
            accountLines += line.contains(QRegularExpression(QStringLiteral("^\\d+ \\| Account \\d+"))) ? 1 : 0;
    }
    EXPECT_EQ(accountLines, 150);
    // Fifty times 1,500.50 is 75,025.00 on each side, a sum over the whole report and not just the
    // last page.
    EXPECT_TRUE(pages.back().lines().contains("Total | 75,025.00 | 75,025.00 | 0.00 | 0.00 | 75,025.00 | 75,025.00"));
    // Written as i + 1 < size because size() is unsigned and size() - 1 would wrap on an empty
    // list. The last page is left out, as it is the one that carries the total.
    for (std::size_t i = 0; i + 1 < pages.size(); ++i)
        EXPECT_FALSE(pages[i].lines().join('\n').contains(QLatin1String("Total |")));
}

TEST(ClsOrvex, PdfOfTheOpeningBalancesHoldsTheExpectedLines)
{
    // The directory and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("opening.pdf"));
    exportToPdf(*openingBalancesPrint(openingRows()), path);
    // simplified() turns line breaks and column gaps into single spaces, so the expected text has
    // no " | " between cells.
    const QString text = pdfText(path).simplified();
    EXPECT_TRUE(text.contains("Opening Balances Of Session 2025")) << text.toStdString();
    EXPECT_TRUE(text.contains("110001 Account 1 1,500.50 1,500.50"));
    EXPECT_TRUE(text.contains("Total 1,500.50 1,500.50 0.00 0.00 1,500.50 1,500.50"));
    EXPECT_TRUE(text.contains("Page 1 of 1"));
}

// A company name and a report footer typed on two lines print on two lines:
// the heading under the name moves down to make room, and the footer keeps
// clear of the last row.
TEST(ClsOrvex, CompanyNameAndFooterOfTwoLinesPrintOnTwoLines)
{
    auto report = gReports().rpt_COA_Report();
    report->setDataSource(chartRows());
    report->discardSavedData();
    report->setReportTitle(QStringLiteral("Chart Of Accounts"));
    report->setParameter(1, QStringLiteral("Ali Traders\n& Sons"));
    report->setParameter(2, QStringLiteral("Main Bazar\nLahore"));
    report->setPrintDate(QDate(2025, 1, 5));

    const auto pages = layoutReport(*report);
    ASSERT_EQ(pages.size(), 1u);
    const LaidOutPage& page = pages.front();
    // A text of two lines is one placed item, so it is looked up with its line break included.
    const PlacedItem* name = page.find(QStringLiteral("Ali Traders\n& Sons"));
    const PlacedItem* title = page.find(QStringLiteral("Chart Of Accounts"));
    const PlacedItem* footer = page.find(QStringLiteral("Main Bazar\nLahore"));
    // A text that is not found gives a null pointer, so this must stop the test before the
    // rectangles are read.
    ASSERT_TRUE(name && title && footer);
    // The small allowance absorbs floating-point rounding in the height of two lines.
    EXPECT_GE(name->rect.height(), 2 * lineHeight(name->style) - 0.01);
    EXPECT_GE(title->rect.top(), name->rect.bottom()) << "the heading moves below the second line";
    EXPECT_GE(footer->rect.height(), 2 * lineHeight(footer->style) - 0.01);
    EXPECT_LE(footer->rect.bottom(), page.size.height());
    for (const PlacedItem& item : page.items) {
        // Items that start within 10 units of the footer's top count as part of the footer band,
        // such as texts printed beside it. Whatever starts higher must also end above the footer.
        if (item.rect.top() < footer->rect.top() - 10) {
            EXPECT_LE(item.rect.bottom(), footer->rect.top()) << item.text.toStdString();
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    // The same report object is exported after it was laid out, so the PDF check covers the very
    // data and parameters checked above.
    exportToPdf(*report, path);
    QStringList printed;
    for (const QString& line : pdfText(path).split(QLatin1Char('\n'))) {
        // Blank lines are dropped so that the first three entries are the first three printed
        // texts, whatever gaps the text extraction leaves.
        if (!line.trimmed().isEmpty())
            printed << line.simplified();
    }
    ASSERT_GE(printed.size(), 3) << printed.join('\n').toStdString();
    EXPECT_EQ(printed.mid(0, 3), (QStringList{"Ali Traders", "& Sons", "Chart Of Accounts"}))
        << printed.join('\n').toStdString();
    // indexOf with a regular expression needs the whole string to match. The trailing ".*" allows
    // for other footer text on the same line.
    const qsizetype bazar = printed.indexOf(QRegularExpression(QStringLiteral("Main Bazar.*")));
    ASSERT_GE(bazar, 0) << printed.join('\n').toStdString();
    // value() gives an empty string past the end of the list, so a missing second line fails the
    // check instead of reading out of range.
    EXPECT_TRUE(printed.value(bazar + 1).startsWith(QStringLiteral("Lahore"))) << printed.join('\n').toStdString();
}
