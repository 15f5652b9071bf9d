// The document line lists on the corner shop's books, on both databases: the
// rows each style gives its design, the figures of a document's header on
// its first line only, the lines chosen by their items whatever account is
// configured, and every filter of the six screens.
#include "DocumentReportFixture.h"

#include "platform/report/ReportDesign.h"
#include "reportlib/DesignCatalogue.h"
#include "reports/CaptionBuilder.h"
#include "reports/LineReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "settings/AppSettings.h"

#include <functional>

namespace orvex::test {
namespace {

using reports::FilterValues;

// Configuration names of the six screens. Those ending in A list the lines document by document,
// those ending in C item by item.
const char* const kSalesDetail = "frm_rpt_SaleInvoiceA";
const char* const kReturnDetail = "frm_rpt_SaleRInvoiceA";
const char* const kPurchaseDetail = "frm_rpt_PurchaseInvoiceA";
const char* const kItemSales = "frm_rpt_SaleInvoiceC";
const char* const kItemReturns = "frm_rpt_SaleRInvoiceC";
const char* const kItemPurchases = "frm_rpt_PurchaseInvoiceC";

// Each test sets filters on july(), runs them through job() as a screen would, and compares the
// rows the design receives. linesOf reduces a job to its choice and order of lines, while number
// and text read a single cell of it.
class LineReportsTest : public DocumentReportTest {
protected:
    // The whole of July, the first style, nothing else set.
    static FilterValues july(int style = 0)
    {
        // No session and no account are set. These screens accept that, whereas the account ledger
        // refuses such a run.
        FilterValues v;
        v.from = {2024, 7, 1};
        v.to = {2024, 7, 31};
        v.style = style;
        return v;
    }

    // Returned as a copy, so a test can hold several jobs side by side.
    reports::ReportJob job(const char* screen, const FilterValues& v)
    {
        const reports::PreparedRun run = reports::prepareJob(
            db(), reports::reportScreenConfig(QString::fromLatin1(screen)), v, settings::appSettings());
        EXPECT_TRUE(run.job.has_value());
        // A refused run is reported by the check above and yields an empty job, so the caller goes
        // on to fail on its row counts and doesn't dereference a missing value.
        return run.job ? *run.job : reports::ReportJob{};
    }

    // "number item" of every row the job hands its design, in order.
    static QStringList linesOf(const reports::ReportJob& j)
    {
        // The slip design calls the item column Description and the other designs call it
        // ItemName. A negative index means the column isn't there, so one helper serves both.
        const bool slip = j.rows.fieldIndex(QStringLiteral("Description")) >= 0;
        QStringList lines;
        for (int r = 0; r < j.rows.recordCount(); ++r)
            lines << j.rows.value(r, "VoucherNo").toString() + QLatin1Char(' ') +
                         j.rows.value(r, slip ? "Description" : "ItemName").toString();
        return lines;
    }

    // A cell that holds no number reads as 0, so a check for 0 can't tell an empty cell from a
    // zero.
    static double number(const reports::ReportJob& j, int row, const char* column)
    {
        return j.rows.value(row, QString::fromLatin1(column)).toDouble();
    }
    static QString text(const reports::ReportJob& j, int row, const char* column)
    {
        return j.rows.value(row, QString::fromLatin1(column)).toString();
    }

    // Takes the first column of the first row. A query that can match several rows needs an ORDER
    // BY to say which key is meant.
    qint64 keyOf(const QString& sql) { return db().query(sql).value(0, 0).toLongLong(); }
};

TEST_P(LineReportsTest, SalesDetailStylesGiveTheInvoiceLinesInTheirDesignsColumns)
{
    // Style A: the cash-sale party shows its typed name, the quantity counts
    // the bonus, the header amounts stand on the first line of SI-1 only.
    reports::ReportJob a = job(kSalesDetail, july(0));
    EXPECT_EQ(a.design, QStringLiteral("rpt_InvoiceB"));
    EXPECT_EQ(a.title, QStringLiteral("Sales Invoice Detail Report"));
    // Ordered by document and then by line. The fixed row numbers used below depend on exactly
    // these three rows.
    ASSERT_EQ(linesOf(a), (QStringList{"SI-1 Soap", "SI-1 Tea", "SI-2 Soap"}));
    struct Row {
        const char* customer;
        double qty, rate, amount, expense, discount;
    };
    // The soap of SI-1 is 10 sold and 2 as bonus: the quantity shows 12, but the amount is 10 x 15
    // = 150, so the bonus isn't charged. The 55 and 120 belong to the whole invoice and would
    // double in a sum if Tea repeated them.
    const Row rowsA[] = {{"Ali Traders", 12, 15, 150, 55, 120}, {"Ali Traders", 2, 500, 1000, 0, 0},
                         {"Nadeem", 6, 15, 90, 0, 0}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(text(a, r, "CustomerName"), QString::fromLatin1(rowsA[r].customer));
        EXPECT_DOUBLE_EQ(number(a, r, "Qty"), rowsA[r].qty);
        EXPECT_DOUBLE_EQ(number(a, r, "Rate"), rowsA[r].rate);
        EXPECT_DOUBLE_EQ(number(a, r, "ActualAmount"), rowsA[r].amount);
        EXPECT_DOUBLE_EQ(number(a, r, "Expense"), rowsA[r].expense);
        EXPECT_DOUBLE_EQ(number(a, r, "Discount"), rowsA[r].discount);
    }
    EXPECT_EQ(text(a, 0, "InUnit"), QStringLiteral("12"));
    ASSERT_EQ(a.parameters.size(), 4u);
    EXPECT_EQ(a.parameters[0].toString(), QStringLiteral("Corner Shop"));
    // With no other filter set the caption is the dates alone, and it keeps the space in front of
    // them.
    EXPECT_EQ(a.parameters[1].toString(), QStringLiteral(" From: 01-Jul-2024 To 31-Jul-2024"));
    EXPECT_EQ(a.parameters[2].toString(), QStringLiteral("Main Bazar"));
    EXPECT_EQ(a.parameters[3].toInt(), 0);

    // Style B: quantity and bonus apart, tax, gross, discount and net per line.
    reports::ReportJob b = job(kSalesDetail, july(1));
    EXPECT_EQ(b.design, QStringLiteral("rpt_InvoiceI"));
    ASSERT_EQ(b.rows.recordCount(), 3);
    // The 10 and the 2 that Style A shows as 12.
    EXPECT_DOUBLE_EQ(number(b, 0, "Qty"), 10);
    EXPECT_DOUBLE_EQ(number(b, 0, "Bonus"), 2);
    // For Tea the gross of 2 x 500 = 1000 less 10 percent, which is 100, leaves a net of 900. Here
    // the discount is that of the line, not the invoice's 120.
    EXPECT_DOUBLE_EQ(number(b, 1, "GrossAmount"), 1000);
    EXPECT_DOUBLE_EQ(number(b, 1, "DiscPercent"), 10);
    EXPECT_DOUBLE_EQ(number(b, 1, "DiscAmount"), 100);
    EXPECT_DOUBLE_EQ(number(b, 1, "NetAmount"), 900);
    EXPECT_EQ(text(b, 2, "CustomerName"), QStringLiteral("Nadeem"));

    // Style C: the line in a ledger's columns, the name as stored, three
    // parameters.
    reports::ReportJob c = job(kSalesDetail, july(2));
    EXPECT_EQ(c.design, QStringLiteral("rpt_SaleSlipH"));
    ASSERT_EQ(linesOf(c), (QStringList{"SI-1 Soap", "SI-1 Tea", "SI-2 Soap"}));
    // The slip borrows ledger columns: AccountNo holds the quantity without the bonus, Debit the
    // rate and Credit the amount.
    EXPECT_DOUBLE_EQ(number(c, 0, "AccountNo"), 10);
    // SI-1 has no typed name, and this style leaves it blank where Style A falls back to the
    // party's title.
    EXPECT_EQ(text(c, 0, "AccountTitle"), QString());
    EXPECT_EQ(text(c, 2, "AccountTitle"), QStringLiteral("Nadeem"));
    EXPECT_DOUBLE_EQ(number(c, 1, "Debit"), 500);
    EXPECT_DOUBLE_EQ(number(c, 1, "Credit"), 1000);
    EXPECT_EQ(c.parameters.size(), 3u);
}

TEST_P(LineReportsTest, ReturnAndPurchaseDetailsListTheirDocumentsLines)
{
    reports::ReportJob returns = job(kReturnDetail, july(0));
    EXPECT_EQ(returns.title, QStringLiteral("Sales Return Invoice Detail Report"));
    // Compared before the cells are read, since the checks below take row 0 for granted.
    ASSERT_EQ(linesOf(returns), QStringList{"SR-1 Soap"});
    EXPECT_DOUBLE_EQ(number(returns, 0, "Qty"), 2);
    // 2 pieces at 15.
    EXPECT_DOUBLE_EQ(number(returns, 0, "ActualAmount"), 30);
    EXPECT_EQ(text(returns, 0, "CustomerName"), QStringLiteral("Ali Traders"));

    // Purchases, style 0: PI-1's two lines, 2,240 in all; style 1 the same
    // lines; the return styles PR-1's 400.
    reports::ReportJob purchases = job(kPurchaseDetail, july(0));
    EXPECT_EQ(purchases.design, QStringLiteral("rpt_InvoiceB"));
    EXPECT_EQ(purchases.title, QStringLiteral("Purchase Invoice Detail Report"));
    ASSERT_EQ(linesOf(purchases), (QStringList{"PI-1 Soap", "PI-1 Tea"}));
    EXPECT_DOUBLE_EQ(number(purchases, 0, "ActualAmount") + number(purchases, 1, "ActualAmount"), 2240);
    EXPECT_DOUBLE_EQ(number(purchases, 0, "Qty"), 24);
    EXPECT_EQ(text(purchases, 0, "CustomerName"), QStringLiteral("Zafar & Sons"));
    EXPECT_EQ(linesOf(job(kPurchaseDetail, july(1))), (QStringList{"PI-1 Soap", "PI-1 Tea"}));
    // Styles 0 and 1 of this screen list purchases and styles 2 and 3 their returns, so the style
    // changes which documents are read and not just the layout.
    for (int style : {2, 3}) {
        reports::ReportJob r = job(kPurchaseDetail, july(style));
        EXPECT_EQ(r.title, QStringLiteral("Purchase Return Invoice Detail Report"));
        ASSERT_EQ(linesOf(r), QStringList{"PR-1 Tea"});
        EXPECT_DOUBLE_EQ(number(r, 0, "ActualAmount"), 400);
    }
}

TEST_P(LineReportsTest, ItemWiseDetailsListEachItemsLinesAndTakeTheOneItemDesignForAnItem)
{
    reports::ReportJob all = job(kItemSales, july());
    EXPECT_EQ(all.design, QStringLiteral("rpt_InvoiceC"));
    EXPECT_EQ(all.title, QStringLiteral("Item Wise Sales Detail Report"));
    // Ordered by item first, so the soap of SI-2 comes before the tea of SI-1. The document lists
    // give the same lines with SI-1 kept together.
    ASSERT_EQ(linesOf(all), (QStringList{"SI-1 Soap", "SI-2 Soap", "SI-1 Tea"}));
    const qint64 si1 = keyOf(QStringLiteral("SELECT VoucherID FROM Voucher WHERE VoucherNo = 'SI-1'"));
    // In this design VoucherID is the key of the document. In the one-item design further down the
    // same column holds the key of the line.
    EXPECT_EQ(all.rows.value(0, "VoucherID").toLongLong(), si1);
    EXPECT_DOUBLE_EQ(number(all, 0, "Qty"), 12) << "quantity and bonus together";
    EXPECT_EQ(text(all, 0, "BankAccountTitle"), QStringLiteral("Ali Traders"));
    // The title is read from the accounts and not written here. Style A of the document list shows
    // the typed name "Nadeem" for the same invoice.
    EXPECT_EQ(text(all, 1, "BankAccountTitle"),
              db().query(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = 130001")).value(0, 0))
        << "the party's title, not the typed name";
    EXPECT_EQ(all.parameters.size(), 4u);

    FilterValues soap = july();
    // The local variable hides the method of the same name, hence this->.
    soap.item = {this->soap(), QStringLiteral("Soap")};
    reports::ReportJob one = job(kItemSales, soap);
    EXPECT_EQ(one.design, QStringLiteral("rpt_InvoiceD"));
    ASSERT_EQ(linesOf(one), (QStringList{"SI-1 Soap", "SI-2 Soap"}));
    // SI-1 has two goods lines. The order by key puts the soap first, and keyOf takes that one.
    const qint64 soapLine = keyOf(QStringLiteral(
        "SELECT d.VoucherDetailID FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
        " WHERE v.VoucherNo = 'SI-1' AND d.ItemID IS NOT NULL ORDER BY d.VoucherDetailID"));
    EXPECT_EQ(one.rows.value(0, "VoucherID").toLongLong(), soapLine) << "the line's own key first";

    reports::ReportJob returns = job(kItemReturns, july());
    EXPECT_EQ(returns.title, QStringLiteral("Item Wise Sales Return Detail Report"));
    EXPECT_EQ(linesOf(returns), QStringList{"SR-1 Soap"});
    reports::ReportJob purchases = job(kItemPurchases, july(0));
    EXPECT_EQ(purchases.title, QStringLiteral("Item Wise Purchase Detail Report"));
    EXPECT_EQ(linesOf(purchases), (QStringList{"PI-1 Soap", "PI-1 Tea"}));
    // Style 1 of this screen reads the returns, so the one configuration serves both kinds of
    // document.
    reports::ReportJob purchaseReturns = job(kItemPurchases, july(1));
    EXPECT_EQ(purchaseReturns.title, QStringLiteral("Item Wise Purchase Return Detail Report"));
    EXPECT_EQ(linesOf(purchaseReturns), QStringList{"PR-1 Tea"});
}

TEST_P(LineReportsTest, LinesAreChosenByTheirItemsWhateverSaleOrPurchaseAccountIsConfigured)
{
    // A line of SI-1's goods posted to another account, and the configured
    // sale and purchase accounts changed: every report stays as it was.
    const struct {
        // One entry for each of the six screens. The last takes style 1, so purchase returns are
        // covered as well as purchases.
        const char* screen;
        int style;
    } reports[] = {{kSalesDetail, 0}, {kReturnDetail, 0}, {kPurchaseDetail, 0}, {kItemSales, 0},
                   {kItemReturns, 0}, {kItemPurchases, 1}};
    // Filled before the settings change, and in the order of the table, since the second loop
    // matches the two by index.
    std::vector<QStringList> before;
    for (const auto& r : reports)
        before.push_back(linesOf(job(r.screen, july(r.style))));
    // The settings are copied, changed and put back whole, so all the others keep their values.
    settings::AppSettings s = settings::appSettings();
    s.gSaleAccount = 310002;
    s.gPurchaseAccount = 430001;
    settings::setAppSettings(s);
    // The jobs are prepared again from the start and read the settings now in force. A report that
    // picked its lines by the configured account would come out different or empty.
    for (std::size_t i = 0; i < std::size(reports); ++i)
        EXPECT_EQ(linesOf(job(reports[i].screen, july(reports[i].style))), before[i]) << reports[i].screen;

    // With a party chosen only its goods lines come, never its own, the
    // expense or the discount lines of its documents.
    FilterValues ali = july();
    ali.account = 130002;
    ali.accountBox = QStringLiteral("130002");
    ali.accountText = QStringLiteral("Ali Traders Saddar");
    // SI-2 drops out because it belongs to another party. The posting lines of SI-1 that carry no
    // item would show up as extra rows here.
    EXPECT_EQ(linesOf(job(kSalesDetail, ali)), (QStringList{"SI-1 Soap", "SI-1 Tea"}));
    EXPECT_EQ(linesOf(job(kItemSales, ali)), (QStringList{"SI-1 Soap", "SI-1 Tea"}));
    EXPECT_EQ(linesOf(job(kReturnDetail, ali)), QStringList{"SR-1 Soap"});
}

TEST_P(LineReportsTest, ADocumentsHeaderFiguresStandOnItsFirstListedLineOnly)
{
    // Two documents with two lines each in the purchase style A: the
    // expense and discounts once per document, so plain sums hold.
    db().exec(QStringLiteral("UPDATE Voucher SET Expense = 40, Discount = 15, InvDiscount = 5 WHERE VoucherNo = 'PI-1'"));
    reports::ReportJob purchases = job(kPurchaseDetail, july(0));
    ASSERT_EQ(purchases.rows.recordCount(), 2);
    EXPECT_DOUBLE_EQ(number(purchases, 0, "Expense"), 40) << "no Add/Less on purchases";
    // The two discounts of the header are added, 15 + 5 = 20, and stand on the first line. The
    // zeros on the second line let a plain sum give 40 and 20 for the document.
    EXPECT_DOUBLE_EQ(number(purchases, 0, "Discount"), 20);
    EXPECT_DOUBLE_EQ(number(purchases, 1, "Expense"), 0);
    EXPECT_DOUBLE_EQ(number(purchases, 1, "Discount"), 0);

    // The return takes its Add/Less and invoice discount.
    db().exec(QStringLiteral("UPDATE Voucher SET Expense = 3, AddLess = 2, Discount = 4, InvDiscount = 1"
                             " WHERE VoucherNo = 'SR-1'"));
    reports::ReportJob returns = job(kReturnDetail, july(0));
    ASSERT_EQ(returns.rows.recordCount(), 1);
    // Expense and Add/Less make 3 + 2 = 5, and the two discounts 4 + 1 = 5. Purchases leave
    // Add/Less out.
    EXPECT_DOUBLE_EQ(number(returns, 0, "Expense"), 5);
    EXPECT_DOUBLE_EQ(number(returns, 0, "Discount"), 5);

    // An item filter that leaves SI-1's second line alone puts the figures there.
    FilterValues tea = july(0);
    // Written with this-> because the local tea hides the method.
    tea.item = {this->tea(), QStringLiteral("Tea")};
    reports::ReportJob sales = job(kSalesDetail, tea);
    ASSERT_EQ(linesOf(sales), QStringList{"SI-1 Tea"});
    // The first line is settled after filtering. Were it settled before, the figures would sit on
    // the soap line and vanish together with it.
    EXPECT_DOUBLE_EQ(number(sales, 0, "Expense"), 55);
    EXPECT_DOUBLE_EQ(number(sales, 0, "Discount"), 120);
}

TEST_P(LineReportsTest, EveryFilterOfTheLineListsKeepsTheLinesItNames)
{
    // The queries name no condition and keyOf takes the first row, so the books need the region
    // and the area of the customer of SI-1 to come first.
    const qint64 north = keyOf(QStringLiteral("SELECT RegionID FROM Region"));
    const qint64 saddar = keyOf(QStringLiteral("SELECT AreaID FROM Area"));
    // TransID is what the category filter compares: the cases below with category 5 find SI-1
    // through this value.
    db().exec(QStringLiteral("UPDATE Voucher SET BillNo = '77', TransID = 5 WHERE VoucherNo = 'SI-1'"));
    // Batches: "A_1", "AB1" on SI-1 and one with a percent sign and a
    // backslash on SI-2.
    auto batch = [this](const QString& number, qint64 item, const QString& text) {
        // Document and item together pick the line, since the same item is sold on both invoices.
        db().exec(QStringLiteral("UPDATE VoucherDetails SET BatchNo = ? WHERE ItemID = ?"
                                 " AND VoucherID = (SELECT VoucherID FROM Voucher WHERE VoucherNo = ?)"),
                  {text, item, number});
    };
    batch(QStringLiteral("SI-1"), soap(), QStringLiteral("A_1"));
    batch(QStringLiteral("SI-1"), tea(), QStringLiteral("AB1"));
    // In the C++ literal the backslash is doubled, so the stored batch is 5%\b.
    batch(QStringLiteral("SI-2"), soap(), QStringLiteral("5%\\b"));

    // The same three lines in the order of the document lists, and below in that of the lists by
    // item. A case that filters nothing out has to name the right one of the two.
    const QStringList sales{"SI-1 Soap", "SI-1 Tea", "SI-2 Soap"};
    const QStringList byItem{"SI-1 Soap", "SI-2 Soap", "SI-1 Tea"};
    struct Case {
        const char* screen;
        const char* name;
        // Changes just the filter under test. The rest stays as july() gives it.
        std::function<void(FilterValues&)> set;
        QStringList expected;
    };
    // A batch is searched anywhere in the stored text with case ignored. An underscore stands for
    // any one character, so a_1 finds both A_1 and AB1, and a percent sign for any run of them,
    // while a backslash is an ordinary character. A To number without a From filters nothing, a
    // From alone means that single number, and 1.5 matches no document. Booked by 240001 keeps
    // both sales but not the return.
    const Case cases[] = {
        {kSalesDetail, "nothing set", [](FilterValues&) {}, sales},
        {kSalesDetail, "group", [this](FilterValues& v) { v.group.key = toiletries(); }, {"SI-1 Soap", "SI-2 Soap"}},
        {kSalesDetail, "item", [this](FilterValues& v) { v.item.key = tea(); }, {"SI-1 Tea"}},
        {kSalesDetail, "category", [](FilterValues& v) { v.category.key = 5; }, {"SI-1 Soap", "SI-1 Tea"}},
        {kSalesDetail, "party", [](FilterValues& v) { v.account = 130001; }, {"SI-2 Soap"}},
        {kSalesDetail, "region", [&](FilterValues& v) { v.region.key = north; }, {"SI-1 Soap", "SI-1 Tea"}},
        {kSalesDetail, "area", [&](FilterValues& v) { v.area.key = saddar; }, {"SI-1 Soap", "SI-1 Tea"}},
        {kSalesDetail, "booked by", [](FilterValues& v) { v.bookedBy.key = 240001; }, sales},
        {kSalesDetail, "Regd. No trimmed", [](FilterValues& v) { v.billNo = QStringLiteral(" 77 "); },
         {"SI-1 Soap", "SI-1 Tea"}},
        {kSalesDetail, "Regd. No compared whole", [](FilterValues& v) { v.billNo = QStringLiteral("7"); }, {}},
        {kSalesDetail, "one day", [](FilterValues& v) { v.from = v.to = QDate(2024, 7, 6); }, {"SI-2 Soap"}},
        {kSalesDetail, "one number", [](FilterValues& v) { v.numberFrom = QStringLiteral("2"); }, {"SI-2 Soap"}},
        {kSalesDetail, "number range", [](FilterValues& v) {
             // Both ends belong to the range, so 1 to 2 keeps both invoices.
             v.numberFrom = QStringLiteral("1");
             v.numberTo = QStringLiteral("2");
         }, sales},
        {kSalesDetail, "a To alone", [](FilterValues& v) { v.numberTo = QStringLiteral("1"); }, sales},
        {kSalesDetail, "a fraction alone", [](FilterValues& v) { v.numberFrom = QStringLiteral("1.5"); }, {}},
        {kReturnDetail, "booked by", [](FilterValues& v) { v.bookedBy.key = 240001; }, {}},
        {kReturnDetail, "party", [](FilterValues& v) { v.account = 130002; }, {"SR-1 Soap"}},
        {kReturnDetail, "item", [this](FilterValues& v) { v.item.key = tea(); }, {}},
        {kPurchaseDetail, "item", [this](FilterValues& v) { v.item.key = tea(); }, {"PI-1 Tea"}},
        {kPurchaseDetail, "group", [this](FilterValues& v) { v.group.key = toiletries(); }, {"PI-1 Soap"}},
        {kPurchaseDetail, "party", [](FilterValues& v) { v.account = 130002; }, {}},
        {kPurchaseDetail, "region", [&](FilterValues& v) { v.region.key = north; }, {}},
        {kPurchaseDetail, "dates", [](FilterValues& v) { v.from = v.to = QDate(2024, 7, 3); }, {}},
        {kItemSales, "nothing set", [](FilterValues&) {}, byItem},
        {kItemSales, "batch with _ and mixed case", [](FilterValues& v) { v.batch = QStringLiteral("a_1"); },
         {"SI-1 Soap", "SI-1 Tea"}},
        {kItemSales, "batch in its own case", [](FilterValues& v) { v.batch = QStringLiteral("ab1"); }, {"SI-1 Tea"}},
        {kItemSales, "batch %", [](FilterValues& v) { v.batch = QStringLiteral("%"); }, byItem},
        {kItemSales, "batch 5%", [](FilterValues& v) { v.batch = QStringLiteral("5%"); }, {"SI-2 Soap"}},
        {kItemSales, "batch \\", [](FilterValues& v) { v.batch = QStringLiteral("\\"); }, {"SI-2 Soap"}},
        {kItemSales, "batch %\\B", [](FilterValues& v) { v.batch = QStringLiteral("%\\B"); }, {"SI-2 Soap"}},
        {kItemSales, "blank batch", [](FilterValues& v) { v.batch = QStringLiteral("   "); }, byItem},
        {kItemSales, "batch nowhere", [](FilterValues& v) { v.batch = QStringLiteral("zz"); }, {}},
        {kItemSales, "category", [](FilterValues& v) { v.category.key = 5; }, {"SI-1 Soap", "SI-1 Tea"}},
        {kItemSales, "group", [this](FilterValues& v) { v.group.key = grocery(); }, {"SI-1 Tea"}},
        {kItemSales, "party", [](FilterValues& v) { v.account = 130002; }, {"SI-1 Soap", "SI-1 Tea"}},
        {kItemSales, "area", [&](FilterValues& v) { v.area.key = saddar; }, {"SI-1 Soap", "SI-1 Tea"}},
        {kItemSales, "booked by", [](FilterValues& v) { v.bookedBy.key = 240001; }, byItem},
        {kItemSales, "number range", [](FilterValues& v) {
             // The upper end may lie beyond the last number in use.
             v.numberFrom = QStringLiteral("2");
             v.numberTo = QStringLiteral("9");
         }, {"SI-2 Soap"}},
        {kItemReturns, "region", [&](FilterValues& v) { v.region.key = north; }, {"SR-1 Soap"}},
        {kItemReturns, "group", [this](FilterValues& v) { v.group.key = grocery(); }, {}},
        {kItemReturns, "dates", [](FilterValues& v) { v.from = v.to = QDate(2024, 7, 8); }, {"SR-1 Soap"}},
        {kItemReturns, "number", [](FilterValues& v) { v.numberFrom = QStringLiteral("2"); }, {}},
        {kItemPurchases, "party", [](FilterValues& v) { v.account = 230002; }, {"PI-1 Soap", "PI-1 Tea"}},
        {kItemPurchases, "item", [this](FilterValues& v) { v.item.key = soap(); }, {"PI-1 Soap"}},
        {kItemPurchases, "area", [&](FilterValues& v) { v.area.key = saddar; }, {}},
        {kItemPurchases, "number", [](FilterValues& v) { v.numberFrom = QStringLiteral("1"); },
         {"PI-1 Soap", "PI-1 Tea"}},
    };
    for (const Case& c : cases) {
        // Fresh filters for each case, so that one case can't leave a filter behind for the next.
        FilterValues v = july();
        c.set(v);
        // A failure doesn't stop the loop. The screen and the name of the case tell which row of
        // the table it was.
        EXPECT_EQ(linesOf(job(c.screen, v)), c.expected) << c.screen << ": " << c.name;
    }
}

TEST_P(LineReportsTest, EveryLineStyleNamesExactlyItsDesignsColumnsWithTheirKinds)
{
    db().exec(QStringLiteral("UPDATE VoucherDetails SET BatchNo = 'A_1' WHERE ItemID IS NOT NULL"));
    // Goes over each screen, each style it has and both ways of running it, with and without an
    // item. A new style is therefore checked without being listed here.
    for (const char* screen : {kSalesDetail, kReturnDetail, kPurchaseDetail, kItemSales, kItemReturns, kItemPurchases}) {
        const reports::ReportScreenConfig& config = reports::reportScreenConfig(QString::fromLatin1(screen));
        for (const reports::StyleSpec& style : config.styles) {
            for (bool oneItem : {false, true}) {
                FilterValues v = july();
                // The item must occur in each kind of document, or there are no rows to compare.
                // The purchase return PR-1 has just Tea and the sales return SR-1 just Soap, so
                // the first letter of the kind decides.
                if (oneItem)
                    v.item = {style.query.kinds.first().startsWith(QLatin1Char('P')) ? tea() : soap(), {}};
                // The one-item design replaces the usual one when an item is chosen and the style
                // has such a design. Other styles keep their own design for both runs.
                const QString designName = oneItem && !style.designWithItem.isEmpty() ? style.designWithItem : style.design;
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(screen), style.text, designName).toStdString());
                const auto design = reportlib::buildDesign(designName);
                // Calls the row builder with the query of the style itself, so the style index
                // inside the filters doesn't decide anything here.
                const std::vector<reports::NamedRow> rows = reports::lineRows(db(), style.query, v, settings::appSettings());
                // The first row is read below, which needs at least one.
                ASSERT_FALSE(rows.empty());
                QStringList named;
                for (const auto& [name, value] : rows.front().values())
                    named << name;
                QStringList declared;
                for (const report::ColumnDef& column : design->columns)
                    declared << column.name;
                // Compared as lists, so a missing, extra, misspelt or misplaced column each fail.
                EXPECT_EQ(named, declared) << "every column, in the design's order";
                for (const auto& [name, value] : rows.front().values()) {
                    // The kind is looked up by the name of the column in the design, not by its
                    // place in the row.
                    const report::ValueKind kind = design->columns[std::size_t(design->columnIndex(name))].kind;
                    if (kind == report::ValueKind::Number || kind == report::ValueKind::WholeNumber) {
                        bool isNumber = false;
                        // Text is accepted if it reads as a number, while an empty or null value
                        // in a number column fails.
                        value.toDouble(&isNumber);
                        EXPECT_TRUE(isNumber) << name.toStdString() << " " << value.toString().toStdString();
                    }
                }
                // The style and its design are written in different places, and this keeps their
                // parameter counts equal.
                EXPECT_EQ(design->parameters.size(), style.params.size());
            }
        }
    }
}

ORVEX_DB_TEST(LineReportsTest);

// A plain TEST, since the function works on its arguments alone and needs no database.
TEST(LineReportsCashSaleName, TheTypedNameShowsForTheCashAccountAndTheKindsCashParty)
{
    // For the cash account 110001 the typed name is returned as it is, even when empty. The cash
    // party depends on the kind of document: 130001 for SI- and 230001 for PR-. There a blank name
    // falls back to the title, as does any other party, and so does 130001 on a PI- document.
    const struct {
        qint64 party;
        const char* typed;
        const char* kind;
        const char* expected;
    } cases[] = {
        {110001, "Nadeem", "SI-", "Nadeem"},   {110001, "", "SI-", ""},
        {130001, "Nadeem", "SI-", "Nadeem"},   {130001, "  ", "SI-", "Cash Sale"},
        {130001, "Nadeem", "PI-", "Cash Sale"}, {230001, "Karim", "PR-", "Karim"},
        {130002, "Nadeem", "SI-", "Cash Sale"},
    };
    // The title passed in is the same for each case, so "Cash Sale" in the result means that the
    // typed name was not used.
    for (const auto& c : cases)
        EXPECT_EQ(reports::cashSaleName(c.party, QString::fromLatin1(c.typed), QStringLiteral("Cash Sale"),
                                        QString::fromLatin1(c.kind), 110001),
                  QString::fromLatin1(c.expected))
            << c.party << " " << c.kind;
}

TEST(LineReportsCaption, EachScreenNamesItsOwnFiltersWithNumbersWrittenPlain)
{
    // Sets more filters than a single screen names, so each caption also shows what its screen
    // leaves out.
    FilterValues v;
    v.from = {2024, 7, 1};
    v.to = {2024, 7, 31};
    v.region = {1, QStringLiteral("North")};
    v.account = 130002;
    v.accountBox = QStringLiteral("130002");
    v.accountText = QStringLiteral("Ali Traders Saddar");
    v.bookedBy = {240001, QStringLiteral("Saleem")};
    v.group = {1, QStringLiteral("Toiletries")};
    v.category = {5, QStringLiteral("Retail")};
    // Appears in none of the expected captions, although the sales list does filter by it.
    v.billNo = QStringLiteral("77");
    // Numbers are written plain in the caption: 007 becomes 7 and 9.0 becomes 9.
    v.numberFrom = QStringLiteral("007");
    v.numberTo = QStringLiteral("9.0");
    // The batch goes in untrimmed, which is why two spaces follow "Batch:" in the expected text.
    v.batch = QStringLiteral(" a_1");
    // The sales detail gives the party by title alone, while the other five put the account number
    // before it. The purchase screens leave out Booked.By, the type comes with the two sales
    // lists, and the batch just with the sales list by item.
    const struct {
        const char* screen;
        const char* expected;
    } cases[] = {
        {kSalesDetail, "Region: North, A/c Title: Ali Traders Saddar, Booked.By: Saleem, Group: Toiletries,"
                       " Type: Retail,  Inv.# 7 To 9,  From: 01-Jul-2024 To 31-Jul-2024"},
        {kReturnDetail, "Region: North, A/c Title: 130002 - Ali Traders Saddar, Booked.By: Saleem, Group: Toiletries,"
                        "  Inv.# 7 To 9,  From: 01-Jul-2024 To 31-Jul-2024"},
        {kPurchaseDetail, "Region: North, A/c Title: 130002 - Ali Traders Saddar, Group: Toiletries,"
                          "  Inv.# 7 To 9,  From: 01-Jul-2024 To 31-Jul-2024"},
        {kItemSales, "Region: North, A/c Title: 130002 - Ali Traders Saddar, Booked.By: Saleem, Group: Toiletries,"
                     " Type: Retail, Batch:  a_1,  Inv.# 7 To 9,  From: 01-Jul-2024 To 31-Jul-2024"},
        {kItemReturns, "Region: North, A/c Title: 130002 - Ali Traders Saddar, Booked.By: Saleem, Group: Toiletries,"
                       "  Inv.# 7 To 9,  From: 01-Jul-2024 To 31-Jul-2024"},
        {kItemPurchases, "Region: North, A/c Title: 130002 - Ali Traders Saddar, Group: Toiletries,"
                         "  Inv.# 7 To 9,  From: 01-Jul-2024 To 31-Jul-2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::buildCaption(reports::reportScreenConfig(QString::fromLatin1(c.screen)).filterCaption, v),
                  QString::fromLatin1(c.expected))
            << c.screen;
    FilterValues day;
    // With both dates the same the caption writes one date in place of a range.
    day.from = day.to = QDate(2024, 7, 31);
    // A From number without a To stays out of the caption, even though the rows are filtered by
    // it.
    day.numberFrom = QStringLiteral("5");
    EXPECT_EQ(reports::buildCaption(reports::reportScreenConfig(QString::fromLatin1(kSalesDetail)).filterCaption, day),
              QStringLiteral(" Date: 31-Jul-2024"));
}

} // namespace
} // namespace orvex::test
