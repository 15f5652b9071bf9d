// The document summaries and dispatch lists on both databases: the corner
// shop's figures by style, the filters of each screen, and the summaries
// against the documents' stored totals.
#include "DocumentReportFixture.h"
#include "OpenedReports.h"

#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "settings/AppSettings.h"

#include <algorithm>
#include <functional>

namespace orvex::test {
namespace {

using reports::FilterValues;

// A screen name alone does not fix the report; the style goes with it. On kPurchases style 0 lists
// PI- documents and style 1 PR- ones. On kReturnDispatch styles 0 and 2 list the returns, while 1
// and 3 give the final summary, whose rows are sales invoices.
const char* const kSales = "frm_rpt_SaleInvoice";
const char* const kReturns = "frm_rpt_SaleRInvoice";
const char* const kPurchases = "frm_rpt_PurchaseInvoice";
const char* const kDispatch = "frm_rpt_SaleInvoiceE";
const char* const kReturnDispatch = "frm_rpt_SaleRInvoiceE";

// The tests run against the books the base fixture supplies and expect just SI-1, SI-2, SR-1, PI-1
// and PR-1 at the start. A test that needs more documents adds them itself with post, header and
// goods, so a new document in the shared books would change the literals here.
class DocumentSummaryTest : public DocumentReportTest {
protected:
    // July 2024, nothing else chosen.
    static FilterValues july(int style = 0)
    {
        FilterValues v;
        // Both ends of the range count: cases further down set the same day as from and to and
        // still find that day's document.
        v.from = {2024, 7, 1};
        v.to = {2024, 7, 31};
        v.style = style;
        return v;
    }

    // Takes the way from filter values to fetched rows without opening a screen. The settings are
    // read on every call, so a test that changes them sees the effect in its next job.
    reports::ReportJob job(const char* screen, const FilterValues& v)
    {
        const reports::PreparedRun run =
            reports::prepareJob(db(), reports::reportScreenConfig(QString::fromLatin1(screen)), v,
                                settings::appSettings());
        // A refusal must be reported here, because the empty job returned below has no rows and
        // would match a case that expects an empty list.
        EXPECT_FALSE(run.refusal.has_value());
        // value_or avoids reading an empty optional after a refusal; the expectation above does
        // not stop the test.
        return run.job.value_or(reports::ReportJob{});
    }

    // "number | name | figures..." of every row, the figures as plain numbers
    // under the names given.
    QStringList rows(const reports::ReportJob& j, const QStringList& figures)
    {
        QStringList found;
        for (int r = 0; r < j.rows.recordCount(); ++r) {
            // An empty name still takes its place, which is why expected texts hold two blanks
            // between bars, as in "SI-1 |  | 1155".
            QStringList cells{j.rows.value(r, "VoucherNo").toString(), j.rows.value(r, "CustomerName").toString()};
            // QString::number gives six significant digits and drops trailing zeros, so 1085.0
            // reads "1085", but a figure of a million or more would turn to exponent form. A cell
            // that does not convert to a number reads "0", the same as a real zero.
            for (const QString& figure : figures)
                cells << QString::number(j.rows.value(r, figure).toDouble());
            found << cells.join(QStringLiteral(" | "));
        }
        return found;
    }
    QStringList summaryRows(const reports::ReportJob& j, bool withCash = false)
    {
        // The columns add up from left to right: SI-1 has 1155 + 50 = 1205 gross, and less 120
        // discount that is 1085 net.
        QStringList figures{"BillAmount", "ServiceCharges", "GrossAmount", "Discount", "NetBill"};
        if (withCash) {
            // The jobs that list returns beside the sales are read through Expense in place of
            // ServiceCharges, so the second figure is swapped and its position in the text stays
            // the same.
            figures[1] = QStringLiteral("Expense");
            figures << QStringLiteral("CashPaid");
        }
        return rows(j, figures);
    }
    QStringList numbers(const reports::ReportJob& j)
    {
        // Row order is kept, so comparing with a list checks the sorting as well as the selection.
        QStringList found;
        for (int r = 0; r < j.rows.recordCount(); ++r)
            found << j.rows.value(r, "VoucherNo").toString();
        return found;
    }
    double total(const reports::ReportJob& j, const char* column)
    {
        double sum = 0;
        for (int r = 0; r < j.rows.recordCount(); ++r)
            sum += j.rows.value(r, column).toDouble();
        return sum;
    }
    // Reads only the first column of the first row, so the query has to yield one figure, as a SUM
    // without GROUP BY does.
    double stored(const QString& sql) { return db().query(sql).value(0, 0).toDouble(); }

    // SR-2: a second return of Ali Traders, its header amounts unlike SR-1's.
    void secondReturn()
    {
        // The lines balance: 15 of goods and 5 of expense are debited, and the party is credited
        // with 20. The header repeats those amounts and has no cash, so the return lowers the
        // party's balance by the full 20.
        post(QStringLiteral("SR-2"), {2024, 7, 9}, {{310001, 15}, {310002, 5}, {130002, -20}});
        header(QStringLiteral("SR-2"), 130002, {}, {}, {15, 5, 20, 0, 0, 0, 20, 0});
        goods(QStringLiteral("SR-2"), 310001, 15, soap(), 1, 0, 15);
    }
};

TEST_P(DocumentSummaryTest, TheSalesSummaryShowsEachInvoiceWithItsHeaderAmounts)
{
    const reports::ReportJob a = job(kSales, july(0));
    // The design and title are checked beside the rows because style picks them along with the
    // data.
    EXPECT_EQ(a.design, QStringLiteral("rpt_InvoiceAA"));
    EXPECT_EQ(a.title, QStringLiteral("Sales Invoice Summarize Report"));
    // SI-1 belongs to party 130002 but shows no name here, while SI-2 shows the name typed on it.
    // The dispatch lists name the party instead.
    EXPECT_EQ(summaryRows(a), (QStringList{"SI-1 |  | 1155 | 50 | 1205 | 120 | 1085", "SI-2 | Nadeem | 90 | 0 | 90 | 0 | 90"}));
    // The vector is compared in order, and the date text starts with a blank that belongs to the
    // value.
    EXPECT_EQ(a.parameters, (std::vector<QVariant>{QStringLiteral("Corner Shop"),
                                                    QStringLiteral(" From: 01-Jul-2024 To 31-Jul-2024"),
                                                    QStringLiteral("Main Bazar")}));

    // Styles B and C: the returns follow, every amount negated, the cash too.
    for (int style : {1, 2}) {
        const reports::ReportJob b = job(kSales, july(style));
        // SR-1 enters with its signs turned, so adding up a column gives the net of sales and
        // returns without any further rule.
        EXPECT_EQ(summaryRows(b, true), (QStringList{"SI-1 |  | 1155 | 50 | 1205 | 120 | 1085 | 400",
                                                     "SI-2 | Nadeem | 90 | 0 | 90 | 0 | 90 | 90",
                                                     "SR-1 |  | -30 | 0 | -30 | 0 | -30 | -10"}));
        // 1085 + 90 - 30 = 1145 for the net bills, and 400 + 90 - 10 = 480 for the cash.
        EXPECT_DOUBLE_EQ(total(b, "NetBill"), 1145);
        EXPECT_DOUBLE_EQ(total(b, "CashPaid"), 480) << "the cash paid back on the return is taken off";
        // The count on paper names the invoices only.
        const QStringList printed = printedLines(*reports::makeReport(b));
        const auto count = std::find_if(printed.begin(), printed.end(), [](const QString& line) {
            return line.startsWith(QLatin1String("Total Invoices: "));
        });
        // Has to be an ASSERT: the next line dereferences the iterator, which must not be the end
        // of the list.
        ASSERT_NE(count, printed.end()) << printed.join('\n').toStdString();
        EXPECT_TRUE(count->startsWith(QLatin1String("Total Invoices: 2"))) << count->toStdString();
    }

    // An item narrows the goods; the header amounts stay whole.
    FilterValues soapOnly = july(0);
    soapOnly.item = {soap(), QStringLiteral("Soap")};
    // Only 155 of SI-1's 1155 is soap. The expense of 50 and the discount of 120 are not shared
    // out, so gross becomes 155 + 50 = 205 and net 205 - 120 = 85. SI-2 keeps its 90.
    EXPECT_EQ(summaryRows(job(kSales, soapOnly)),
              (QStringList{"SI-1 |  | 155 | 50 | 205 | 120 | 85", "SI-2 | Nadeem | 90 | 0 | 90 | 0 | 90"}));
}

TEST_P(DocumentSummaryTest, TheSummariesEqualTheDocumentsStoredTotals)
{
    // Style 1 is used because it lists returns as negative rows, which is what the signed sums
    // below compute from the vouchers.
    const reports::ReportJob b = job(kSales, july(1));
    // The query has no date condition, so it agrees with the July report only while every SI- and
    // SR- voucher of the books is dated in July 2024.
    EXPECT_DOUBLE_EQ(total(b, "NetBill"),
                     stored("SELECT SUM(CASE WHEN SUBSTR(VoucherNo, 1, 3) = 'SI-' THEN NetAmount ELSE -NetAmount END)"
                            " FROM Voucher WHERE SUBSTR(VoucherNo, 1, 3) IN ('SI-', 'SR-')"));
    EXPECT_DOUBLE_EQ(total(b, "CashPaid"),
                     stored("SELECT SUM(CASE WHEN SUBSTR(VoucherNo, 1, 3) = 'SI-' THEN Cash ELSE -Cash END)"
                            " FROM Voucher WHERE SUBSTR(VoucherNo, 1, 3) IN ('SI-', 'SR-')"));
    // The column differs by report. The summaries carry the stored net amount in NetBill, whereas
    // the dispatch lists carry it in BillAmount: for SI-1 that is 1085, not the 1155 the sales
    // summary shows there. Returns are compared unsigned, since on their own screens they are not
    // negated.
    const struct {
        const char* screen;
        int style;
        const char* column;
        const char* kind;
    } cases[] = {
        {kReturns, 0, "NetBill", "SR-"},
        {kPurchases, 0, "NetBill", "PI-"},
        {kPurchases, 1, "NetBill", "PR-"},
        {kDispatch, 0, "BillAmount", "SI-"},
        {kReturnDispatch, 0, "BillAmount", "SR-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.kind);
        const reports::ReportJob j = job(c.screen, july(c.style));
        // Each row is checked against its own voucher, so two errors that cancel out in a sum
        // would still show.
        for (int r = 0; r < j.rows.recordCount(); ++r) {
            const QString number = j.rows.value(r, "VoucherNo").toString();
            EXPECT_TRUE(number.startsWith(QString::fromLatin1(c.kind))) << number.toStdString();
            EXPECT_DOUBLE_EQ(j.rows.value(r, c.column).toDouble(),
                             db().query(QStringLiteral("SELECT NetAmount FROM Voucher WHERE VoucherNo = ?"), {number})
                                 .value(0, 0)
                                 .toDouble())
                << number.toStdString();
        }
        // With no rows the loop above would check nothing and pass, so an empty report has to fail
        // here.
        EXPECT_GT(j.rows.recordCount(), 0);
    }
    EXPECT_EQ(summaryRows(job(kPurchases, july(0))), (QStringList{"PI-1 | Zafar & Sons | 2240 | 0 | 2240 | 0 | 2240"}));
    EXPECT_EQ(summaryRows(job(kPurchases, july(1))), (QStringList{"PR-1 | Zafar & Sons | 400 | 0 | 400 | 0 | 400"}));
    EXPECT_EQ(job(kPurchases, july(1)).title, QStringLiteral("Purchase Return Invoice Summarize Report"));
    // The same return that the sales summary shows as -30 is a plain 30 on the returns screen, and
    // there it carries the party's account title.
    EXPECT_EQ(summaryRows(job(kReturns, july(0))), (QStringList{"SR-1 | Ali Traders | 30 | 0 | 30 | 0 | 30"}));
}

TEST_P(DocumentSummaryTest, TheDispatchListGoesAreaByAreaWithThePartysText)
{
    const reports::ReportJob area = job(kDispatch, july(1));
    EXPECT_EQ(area.design, QStringLiteral("rpt_InvoiceH"));
    EXPECT_EQ(area.title, QStringLiteral("Area Wise Sales Dispatch Report"));
    // Four of these columns are expected to be 0: the dispatch list fills BillAmount with the
    // final amount and leaves the breakdown out.
    const QStringList figures{"BillAmount", "Expense", "GrossAmount", "Discount", "NetBill"};
    // No area sorts first; a walk-in's typed name; a party without an address.
    EXPECT_EQ(rows(area, figures),
              (QStringList{"SI-2 | Nadeem | 90 | 0 | 0 | 0 | 0", "SI-1 | 130002 - Ali Traders | 1085 | 0 | 0 | 0 | 0"}));
    // In Qt a null QString equals an empty one, so this accepts an area that is NULL as well as
    // one that is blank.
    EXPECT_EQ(area.rows.value(0, "AreaName").toString(), QString());
    EXPECT_EQ(area.rows.value(1, "AreaName").toString(), QStringLiteral("Saddar"));
    // On paper the invoice without an area stands under a heading that says so.
    const QStringList printed = printedLines(*reports::makeReport(area));
    const qsizetype none = printed.indexOf(QStringLiteral("No Area"));
    // indexOf gives -1 when no line equals the text, and the following checks count from this
    // position, so the test stops here if the heading is absent.
    ASSERT_GE(none, 0) << printed.join('\n').toStdString();
    // section counts fields from 0, so 1 to 2 skips the first printed cell and keeps the number
    // and name. value returns an empty string past the end of the list, so a heading with nothing
    // below it fails without an index error.
    EXPECT_EQ(printed.value(none + 1).section(QStringLiteral(" | "), 1, 2), QStringLiteral("SI-2 | Nadeem"));
    // A missing Saddar heading fails too, because its -1 is below any found position.
    EXPECT_GT(printed.indexOf(QStringLiteral("Area: Saddar")), none);
    EXPECT_FALSE(printed.contains(QStringLiteral("Area: ")));

    // The remark is set only after the area list was made, so the same party is seen first without
    // and then with the text added to its name.
    db().exec(QStringLiteral("UPDATE Accounts SET Remarks = 'Main Road' WHERE AccountNo = 130002"));
    FilterValues ali = july(0);
    ali.account = 130002;
    // The account key is what narrows the rows; other tests set it alone. The box and text are
    // filled here because the caption is checked as well.
    ali.accountBox = QStringLiteral("130002");
    ali.accountText = QStringLiteral("Ali Traders Saddar");
    const reports::ReportJob invoiceWise = job(kDispatch, ali);
    EXPECT_EQ(invoiceWise.design, QStringLiteral("rpt_InvoiceA"));
    EXPECT_EQ(rows(invoiceWise, {"BillAmount"}), (QStringList{"SI-1 | 130002 - Ali Traders - Main Road | 1085"}))
        << "the party's own lines add nothing to the bill";
    // Two blanks follow the comma because the date text brings its own leading one.
    EXPECT_EQ(invoiceWise.caption, QStringLiteral("A/c Title: 130002 - Ali Traders Saddar,  From: 01-Jul-2024 To 31-Jul-2024"));
}

TEST_P(DocumentSummaryTest, TheFinalDispatchSummarySetsEachInvoiceBesideItsPartysFigures)
{
    const QStringList figures{"Sale", "SReturn", "Recovery", "PrvBalance", "FinalBalance"};
    const reports::ReportJob area = job(kReturnDispatch, july(3));
    EXPECT_EQ(area.design, QStringLiteral("rpt_InvoiceH"));
    EXPECT_EQ(area.title, QStringLiteral("Area Wise Final Dispatch Summary"));
    // The final balance is not the sum of the columns shown. 500 + 1085 - 30 - 300 gives 1255;
    // SI-1's 400 cash lowers it and the 10 paid back on SR-1 raises it, which makes 865.
    EXPECT_EQ(rows(area, figures), (QStringList{"SI-2 | Nadeem | 90 | 0 | 0 | 0 | 0",
                                                "SI-1 | 130002 - Ali Traders | 1085 | 30 | 300 | 500 | 865"}));

    // Two returns of one party with different header amounts: one row per
    // invoice still, the returns summed.
    secondReturn();
    // SR-2 lifts the returns from 30 to 50 and lowers the final balance from 865 to 845. Joining
    // the invoice to each return would instead list SI-1 twice.
    const reports::ReportJob twice = job(kReturnDispatch, july(1));
    // The blank at the end of the title is part of the compared text.
    EXPECT_EQ(twice.title, QStringLiteral("Invoice Wise Final Dispatch Summary "));
    EXPECT_EQ(rows(twice, figures), (QStringList{"SI-2 | Nadeem | 90 | 0 | 0 | 0 | 0",
                                                 "SI-1 | 130002 - Ali Traders | 1085 | 50 | 300 | 500 | 845"}));

    // A second invoice of the party: its figures stand on its first row.
    post(QStringLiteral("SI-3"), {2024, 7, 20}, {{310001, -60}, {130002, 60}});
    // The new invoice is wholly on account, with no cash, so it raises the party's balance by its
    // full 60.
    header(QStringLiteral("SI-3"), 130002, {}, {}, {60, 0, 60, 0, 0, 0, 60, 0});
    goods(QStringLiteral("SI-3"), 310001, 60, soap(), 4, 0, 15);
    // The invoice numbers limit the invoices, not the returns; the previous
    // balance counts the lines before From on top of the opening.
    FilterValues later = july(1);
    // Starting on the 6th moves SI-1 of the 5th into the previous balance: 500 + 1085 - 400 cash =
    // 1185. From there 1185 + 60 - 50 - 300 + 10 = 905. SI-2 lies within the dates but is dropped
    // by its number.
    later.from = {2024, 7, 6};
    later.numberFrom = QStringLiteral("3");
    EXPECT_EQ(rows(job(kReturnDispatch, later), figures),
              (QStringList{"SI-3 | 130002 - Ali Traders | 60 | 50 | 300 | 1185 | 905"}));
    // The first row carries the balance of the whole party, SI-3 included: 845 + 60 = 905. SI-3
    // then shows zeros beside its sale, so adding up a column counts the party's figures once.
    FilterValues all = july(1);
    EXPECT_EQ(rows(job(kReturnDispatch, all), figures),
              (QStringList{"SI-2 | Nadeem | 90 | 0 | 0 | 0 | 0",
                           "SI-1 | 130002 - Ali Traders | 1085 | 50 | 300 | 500 | 905",
                           "SI-3 | 130002 - Ali Traders | 60 | 0 | 0 | 0 | 0"}));
}

TEST_P(DocumentSummaryTest, TheConfiguredSaleAccountAndThePartysOwnLinesChangeNothing)
{
    // A three-line invoice with an expense: the expense once.
    post(QStringLiteral("SI-3"), {2024, 7, 12},
         {{310001, -15}, {310001, -500}, {310001, -30}, {310002, -10}, {130003, 555}});
    // 15 + 500 + 30 = 545 of goods and 10 of expense make the 555 posted to the party. If the
    // expense were taken once per goods line it would come to 30.
    header(QStringLiteral("SI-3"), 130003, {}, {}, {545, 10, 555, 0, 0, 0, 555, 0});
    goods(QStringLiteral("SI-3"), 310001, 15, soap(), 1, 0, 15);
    goods(QStringLiteral("SI-3"), 310001, 500, tea(), 1, 0, 500);
    goods(QStringLiteral("SI-3"), 310001, 30, soap(), 2, 0, 15);

    const QStringList expected{"SI-1 |  | 1155 | 50 | 1205 | 120 | 1085", "SI-2 | Nadeem | 90 | 0 | 90 | 0 | 90",
                               "SI-3 |  | 545 | 10 | 555 | 0 | 555"};
    EXPECT_EQ(summaryRows(job(kSales, july(0))), expected);
    // The order follows the area and not the number, so SI-1 in Saddar comes last.
    const QStringList dispatch{"SI-2 | Nadeem | 90", "SI-3 | 130003 - Bilal Store | 555",
                               "SI-1 | 130002 - Ali Traders | 1085"};
    EXPECT_EQ(rows(job(kDispatch, july(1)), {"BillAmount"}), dispatch);

    settings::AppSettings s = settings::appSettings();
    // The goods in this test are posted to 310001, so a report that picked its lines by the
    // configured account would lose them. The same expected lists are used before and after the
    // change.
    s.gSaleAccount = 999999;
    s.gPurchaseAccount = 999998;
    settings::setAppSettings(s);
    EXPECT_EQ(summaryRows(job(kSales, july(0))), expected);
    EXPECT_EQ(rows(job(kDispatch, july(1)), {"BillAmount"}), dispatch);
    EXPECT_EQ(summaryRows(job(kPurchases, july(0))), (QStringList{"PI-1 | Zafar & Sons | 2240 | 0 | 2240 | 0 | 2240"}));

    FilterValues ali = july(0);
    ali.account = 130002;
    EXPECT_EQ(summaryRows(job(kSales, ali)), (QStringList{"SI-1 |  | 1155 | 50 | 1205 | 120 | 1085"}))
        << "no tax, expense, discount or cash line of the party enters";
    // Only the style changes; the party stays chosen, so the final summary drops SI-2 and keeps
    // SI-1 with its return of 30.
    ali.style = 3;
    EXPECT_EQ(rows(job(kReturnDispatch, ali), {"Sale", "SReturn"}),
              (QStringList{"SI-1 | 130002 - Ali Traders | 1085 | 30"}));
}

TEST_P(DocumentSummaryTest, TheTypedNameShowsOnTheCashPartiesDocuments)
{
    // The titles are read from the books, so the expectations follow whatever name the account has
    // there.
    const QString cashSaleTitle =
        db().query(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = 130001")).value(0, 0).toString();
    const qint64 cash = settings::appSettings().gCash;
    const QString cashTitle =
        db().query(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?"), {cash}).value(0, 0).toString();
    // A typed name counts only for 130001 and the configured cash account. Left empty, 130001
    // falls back to its title, with the number in front on the dispatch list, while the cash
    // account shows nothing. An ordinary party such as 130002 keeps its own title even when
    // "Someone" was typed.
    const struct {
        qint64 party;
        const char* typed;
        QString summaryName;    // the return summary: the cash-sale rule
        QString dispatchName;   // the return dispatch list
    } cases[] = {
        {130001, "Nadeem", QStringLiteral("Nadeem"), QStringLiteral("Nadeem")},
        {130001, "", cashSaleTitle, QStringLiteral("130001 - ") + cashSaleTitle},
        {cash, "Counter", QStringLiteral("Counter"), QStringLiteral("Counter")},
        {cash, "", QString(), QString()},
        {130002, "Someone", QStringLiteral("Ali Traders"), QStringLiteral("130002 - Ali Traders")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.party) + " " + c.typed);
        // Each turn sets SR-1's header anew with the same amounts, so only the party and the typed
        // name vary between cases.
        header(QStringLiteral("SR-1"), c.party, {}, QString::fromLatin1(c.typed), {30, 0, 30, 0, 0, 0, 30, 10});
        const reports::ReportJob summary = job(kReturns, july(0));
        // Guards the read of row 0, and also shows that setting the header repeatedly leaves a
        // single document.
        ASSERT_EQ(summary.rows.recordCount(), 1);
        EXPECT_EQ(summary.rows.value(0, "CustomerName").toString(), c.summaryName);
        const reports::ReportJob dispatch = job(kReturnDispatch, july(0));
        ASSERT_EQ(dispatch.rows.recordCount(), 1);
        EXPECT_EQ(dispatch.rows.value(0, "CustomerName").toString(), c.dispatchName);
    }
    // Without this, the blank name expected for the cash account could come merely from an account
    // that has no title.
    EXPECT_TRUE(cashTitle.size() > 0);
}

TEST_P(DocumentSummaryTest, EveryFilterOfEachScreenKeepsTheDocumentsItNames)
{
    // Takes the key of the first row found. The cases need it to be the region, and below the
    // area, of party 130002, whose SI-1 and SR-1 they expect.
    const qint64 north = db().query(QStringLiteral("SELECT RegionID FROM Region")).value(0, 0).toLongLong();
    const qint64 saddar = db().query(QStringLiteral("SELECT AreaID FROM Area")).value(0, 0).toLongLong();
    // Sets SI-2 apart from the other documents by reference, deliverer and category, so each of
    // those filters has one document to find.
    db().exec(QStringLiteral("UPDATE Voucher SET BillNo = '77', DeliveredByID = 240001, TransID = 5"
                             " WHERE VoucherNo = 'SI-2'"));
    db().exec(QStringLiteral("UPDATE Voucher SET BillNo = 'Ab7' WHERE VoucherNo = 'SI-1'"));
    // The references are near misses of each other. Treated as a pattern, "7%" would find SI-2's
    // 77, and a stored 7_7 would answer to "7a7"; ignoring letter case, "ab7" would find SI-1.
    db().exec(QStringLiteral("UPDATE Voucher SET BillNo = '7_7' WHERE VoucherNo = 'SR-1'"));

    using Set = std::function<void(FilterValues&)>;
    // One row of the table: the screen and style choose the report, set changes the July filter,
    // and expected lists the document numbers in row order.
    struct Case {
        const char* name;
        const char* screen;
        int style;
        Set set;
        QStringList expected;
    };
    // Works through a pointer to member, so one helper serves group, item, region, area and the
    // other choices. Only the key is set, not the text shown with it.
    const auto choose = [](FilterValues::Choice FilterValues::*field, qint64 key) {
        return [field, key](FilterValues& v) { (v.*field).key = key; };
    };
    // The returned lambda outlives this call, so it captures by value. The typed text is held as a
    // pointer, which is fine for the string literals passed here but would not be for a temporary.
    const auto text = [](QString FilterValues::*field, const char* typed) {
        return [field, typed](FilterValues& v) { v.*field = QString::fromLatin1(typed); };
    };
    const auto party = [](qint64 key) { return [key](FilterValues& v) { v.account = key; }; };
    const auto days = [](QDate from, QDate to) {
        return [from, to](FilterValues& v) {
            v.from = from;
            v.to = to;
        };
    };
    // The limits are passed as typed text, which lets a case try an empty upper limit or a
    // fraction such as 1.5.
    const auto range = [](const char* from, const char* to) {
        return [from, to](FilterValues& v) {
            v.numberFrom = QString::fromLatin1(from);
            v.numberTo = QString::fromLatin1(to);
        };
    };
    // Many cases differ from a neighbour in one point, so a filter that is ignored shows up.
    // Blanks around " 77 " are dropped, but a backslash is not an escape. A lone "1.5" keeps
    // nothing: rounding it, or reading it as an open start, would let an invoice through. With
    // style 1, numbers from 2 still leave SR-1 in. Order matters too: the final summary lists SI-2
    // before SI-1.
    const Case cases[] = {
        {"nothing", kSales, 0, [](FilterValues&) {}, {"SI-1", "SI-2"}},
        {"group", kSales, 0, choose(&FilterValues::group, grocery()), {"SI-1"}},
        {"item", kSales, 0, choose(&FilterValues::item, soap()), {"SI-1", "SI-2"}},
        {"party", kSales, 0, party(130002), {"SI-1"}},
        {"region", kSales, 0, choose(&FilterValues::region, north), {"SI-1"}},
        {"area", kSales, 0, choose(&FilterValues::area, saddar), {"SI-1"}},
        {"booked by", kSales, 0, choose(&FilterValues::bookedBy, 240001), {"SI-1", "SI-2"}},
        {"category", kSales, 0, choose(&FilterValues::category, 5), {"SI-2"}},
        {"Ref. No", kSales, 0, text(&FilterValues::billNo, " 77 "), {"SI-2"}},
        {"Ref. No, letter case kept", kSales, 0, text(&FilterValues::billNo, "ab7"), {}},
        {"Ref. No, letters as typed", kSales, 0, text(&FilterValues::billNo, "Ab7"), {"SI-1"}},
        {"Ref. No, % is no pattern", kSales, 0, text(&FilterValues::billNo, "7%"), {}},
        {"Ref. No, _ is no pattern", kSales, 1, text(&FilterValues::billNo, "7_7"), {"SR-1"}},
        {"Ref. No, _ matches no other", kSales, 1, text(&FilterValues::billNo, "7a7"), {}},
        {"Ref. No, backslash", kSales, 0, text(&FilterValues::billNo, "\\77"), {}},
        {"one number", kSales, 0, range("2", ""), {"SI-2"}},
        {"numbers", kSales, 0, range("1", "2"), {"SI-1", "SI-2"}},
        {"a fraction alone keeps nothing", kSales, 0, range("1.5", ""), {}},
        {"numbers limit the invoices only", kSales, 1, range("2", ""), {"SI-2", "SR-1"}},
        {"dates", kSales, 0, days({2024, 7, 6}, {2024, 7, 6}), {"SI-2"}},
        {"returns: party", kReturns, 0, party(130002), {"SR-1"}},
        {"returns: a party without returns", kReturns, 0, party(130003), {}},
        {"returns: booked by", kReturns, 0, choose(&FilterValues::bookedBy, 240001), {}},
        {"returns: number", kReturns, 0, range("1", ""), {"SR-1"}},
        {"returns: other number", kReturns, 0, range("2", ""), {}},
        {"returns: group", kReturns, 0, choose(&FilterValues::group, grocery()), {}},
        {"returns: dates", kReturns, 0, days({2024, 7, 9}, {2024, 7, 31}), {}},
        {"purchases", kPurchases, 0, [](FilterValues&) {}, {"PI-1"}},
        {"purchase returns", kPurchases, 1, [](FilterValues&) {}, {"PR-1"}},
        {"purchase returns: item", kPurchases, 1, choose(&FilterValues::item, soap()), {}},
        {"purchases: supplier", kPurchases, 0, party(230002), {"PI-1"}},
        {"purchases: region", kPurchases, 0, choose(&FilterValues::region, north), {}},
        {"dispatch: delivered by", kDispatch, 0, choose(&FilterValues::deliveredBy, 240001), {"SI-2"}},
        {"dispatch: category", kDispatch, 0, choose(&FilterValues::category, 5), {"SI-2"}},
        {"dispatch: item", kDispatch, 1, choose(&FilterValues::item, tea()), {"SI-1"}},
        {"dispatch: area", kDispatch, 1, choose(&FilterValues::area, saddar), {"SI-1"}},
        {"dispatch: numbers", kDispatch, 0, range("1", "1"), {"SI-1"}},
        {"return dispatch: party", kReturnDispatch, 2, party(130002), {"SR-1"}},
        {"return dispatch: delivered by", kReturnDispatch, 0, choose(&FilterValues::deliveredBy, 240001), {}},
        {"return dispatch: group", kReturnDispatch, 0, choose(&FilterValues::group, toiletries()), {"SR-1"}},
        {"final summary: delivered by", kReturnDispatch, 1, choose(&FilterValues::deliveredBy, 240001), {"SI-2"}},
        {"final summary: region", kReturnDispatch, 3, choose(&FilterValues::region, north), {"SI-1"}},
        {"final summary: numbers", kReturnDispatch, 3, range("2", "9"), {"SI-2"}},
        {"returns: region", kReturns, 0, choose(&FilterValues::region, north), {"SR-1"}},
        {"returns: area", kReturns, 0, choose(&FilterValues::area, saddar), {"SR-1"}},
        {"returns: item", kReturns, 0, choose(&FilterValues::item, soap()), {"SR-1"}},
        {"returns: other item", kReturns, 0, choose(&FilterValues::item, tea()), {}},
        {"purchases: group", kPurchases, 0, choose(&FilterValues::group, toiletries()), {"PI-1"}},
        {"purchases: item", kPurchases, 0, choose(&FilterValues::item, tea()), {"PI-1"}},
        {"purchases: area", kPurchases, 0, choose(&FilterValues::area, saddar), {}},
        {"purchases: number", kPurchases, 0, range("1", ""), {"PI-1"}},
        {"purchases: other number", kPurchases, 0, range("2", ""), {}},
        {"purchases: dates", kPurchases, 0, days({2024, 7, 3}, {2024, 7, 31}), {}},
        {"purchases: a customer", kPurchases, 0, party(130002), {}},
        {"purchase returns: number", kPurchases, 1, range("1", "1"), {"PR-1"}},
        {"purchase returns: dates", kPurchases, 1, days({2024, 7, 16}, {2024, 7, 16}), {"PR-1"}},
        {"dispatch: party", kDispatch, 0, party(130002), {"SI-1"}},
        {"dispatch: group", kDispatch, 0, choose(&FilterValues::group, grocery()), {"SI-1"}},
        {"dispatch: region", kDispatch, 1, choose(&FilterValues::region, north), {"SI-1"}},
        {"dispatch: dates", kDispatch, 0, days({2024, 7, 5}, {2024, 7, 5}), {"SI-1"}},
        {"dispatch: number", kDispatch, 0, range("2", "2"), {"SI-2"}},
        {"return dispatch: item", kReturnDispatch, 0, choose(&FilterValues::item, soap()), {"SR-1"}},
        {"return dispatch: other item", kReturnDispatch, 0, choose(&FilterValues::item, tea()), {}},
        {"return dispatch: region", kReturnDispatch, 2, choose(&FilterValues::region, north), {"SR-1"}},
        {"return dispatch: area", kReturnDispatch, 0, choose(&FilterValues::area, saddar), {"SR-1"}},
        {"return dispatch: number", kReturnDispatch, 0, range("1", ""), {"SR-1"}},
        {"return dispatch: other number", kReturnDispatch, 0, range("2", ""), {}},
        {"return dispatch: dates", kReturnDispatch, 0, days({2024, 7, 9}, {2024, 7, 31}), {}},
        {"final summary: party", kReturnDispatch, 1, party(130002), {"SI-1"}},
        {"final summary: group", kReturnDispatch, 1, choose(&FilterValues::group, toiletries()), {"SI-2", "SI-1"}},
        {"final summary: item", kReturnDispatch, 1, choose(&FilterValues::item, tea()), {"SI-1"}},
        {"final summary: area", kReturnDispatch, 3, choose(&FilterValues::area, saddar), {"SI-1"}},
        {"final summary: dates", kReturnDispatch, 3, days({2024, 7, 6}, {2024, 7, 6}), {"SI-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from fresh July values, so no filter carries over from the case
        // before.
        FilterValues v = july(c.style);
        c.set(v);
        EXPECT_EQ(numbers(job(c.screen, v)), c.expected);
    }
}

// TEST_P bodies do not run by themselves; a parameterised suite has to be instantiated with its
// parameter values, here once for all the tests above.
ORVEX_DB_TEST(DocumentSummaryTest);

} // namespace
} // namespace orvex::test
