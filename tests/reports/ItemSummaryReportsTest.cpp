// The item and group summaries on the corner shop's July, on both databases:
// the sums per item, area and group under every filter, tied to the item
// lines of the same documents, and the jobs each screen's styles make.
#include "DocumentReportFixture.h"

#include "reports/ItemSummaryReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"

namespace orvex::test {
namespace {

using reports::Condition;
using reports::FilterValues;
using reports::ItemSummaryQuery;
using reports::ItemSummaryRow;
using reports::SummaryShape;

// One expected row: the area or group name (empty where the shape has none),
// the item, and its quantity (with bonus where the shape adds it) and amount.
struct Expected {
    QString under;
    QString item;
    double qty;
    double amount;
};

// Runs the summaries through rows() and checks them two ways: against rows written out by hand and
// against itemLines(), a separate query on the posted lines. Documents are picked by the prefix of
// their number, such as SI- for sales.
class ItemSummaryReportsTest : public DocumentReportTest {
protected:
    void SetUp() override
    {
        DocumentReportTest::SetUp();
        if (IsSkipped())
            return;
        // SI-2 in the category "Retail".
        m_retail = db().insertReturningId(
            QStringLiteral("INSERT INTO Combos (ComboCode, ComboName, Active, Type) VALUES (1, 'Retail', 0, 0)"), {},
            QStringLiteral("ComboID"));
        // Just SI-2 gets the category, so the category filter has one invoice to find and one to
        // leave out.
        db().exec(QStringLiteral("UPDATE Voucher SET TransID = ? WHERE VoucherNo = 'SI-2'"), {m_retail});
    }

    static FilterValues july()
    {
        FilterValues v;
        v.from = {2024, 7, 1};
        v.to = {2024, 7, 31};
        return v;
    }

    static const std::vector<Condition>& salesConditions()
    {
        static const std::vector<Condition> conditions = {
            Condition::Party, Condition::Group,    Condition::Region, Condition::Area,        Condition::Item,
            Condition::Category, Condition::BookedBy, Condition::Dates, Condition::NumberRange};
        return conditions;
    }

    std::vector<ItemSummaryRow> rows(QStringList kinds, SummaryShape shape, const FilterValues& v, bool net = false)
    {
        return reports::itemSummaryRows(db(), ItemSummaryQuery{std::move(kinds), net, shape, salesConditions()}, v);
    }

    // Brings rows of different shapes to one form for expectRows, keeping their order. The name
    // goes into under for the area and group shapes; the item totals leave it empty.
    static std::vector<Expected> seen(const std::vector<ItemSummaryRow>& rows, SummaryShape shape)
    {
        std::vector<Expected> out;
        for (const ItemSummaryRow& r : rows) {
            // The totals per item and per group show quantity with bonus, the others leave the
            // bonus out. Soap sells 16 with 2 bonus: 18 in the item totals, but 6 and 10 in the
            // two area rows.
            const bool withBonus = shape == SummaryShape::ItemTotals || shape == SummaryShape::GroupItems;
            out.push_back({shape == SummaryShape::AreaItems    ? r.areaName
                           : shape == SummaryShape::GroupItems ? r.groupName
                                                               : QString(),
                           r.itemName, withBonus ? r.qty + r.bonus : r.qty, r.actualAmount});
        }
        return out;
    }

    // The item lines of the kind's documents under the same filters, summed
    // straight from the posted lines: quantity with bonus, and amount.
    std::pair<double, double> itemLines(const QString& kind, const FilterValues& v)
    {
        // The inner join to Items drops lines without an item, such as party or cash lines.
        // Accounts and Area are left joins, so a party without an area still counts: the walk-in
        // party's 6 Soap must be in the total.
        QString sql = QStringLiteral(
            "SELECT COALESCE(SUM(d.Qty + d.Bonus), 0), COALESCE(SUM(d.Amount), 0) FROM VoucherDetails d"
            " JOIN Voucher h ON h.VoucherID = d.VoucherID JOIN Items i ON i.ItemID = d.ItemID"
            " LEFT JOIN Accounts p ON p.AccountNo = h.BankAccountID LEFT JOIN Area a ON a.AreaID = p.AreaID"
            " WHERE h.VoucherNo LIKE ? AND h.VoucherDate >= ? AND h.VoucherDate < ?");
        // The end is the day after the last one with a strict less-than, so documents with a time
        // on 31 July still count. The values stand in the order of the question marks above.
        QVariantList bound = {kind + QLatin1Char('%'), v.from, v.to.addDays(1)};
        // Adds a condition and its value together, so that the markers and the bound values stay
        // in step. An unset filter adds neither.
        const auto add = [&](const char* condition, const std::optional<qint64>& key) {
            if (key) {
                sql += QLatin1String(" AND ") + QLatin1String(condition);
                bound << *key;
            }
        };
        add("h.BankAccountID = ?", v.account);
        add("i.GroupID = ?", v.group.key);
        add("a.RegionID = ?", v.region.key);
        add("p.AreaID = ?", v.area.key);
        add("d.ItemID = ?", v.item.key);
        add("h.TransID = ?", v.category.key);
        add("h.BookedByID = ?", v.bookedBy.key);
        // SUBSTR counts from 1, so position 4 skips a prefix such as SI- and leaves the number,
        // compared as an integer rather than as text. An empty box converts to 0 and sets no
        // condition.
        if (const double from = v.numberFrom.toDouble(); from > 0) {
            sql += QLatin1String(" AND CAST(SUBSTR(h.VoucherNo, 4) AS INTEGER) BETWEEN ? AND ?");
            // Without an upper number the range is the one document: 2 alone becomes BETWEEN 2 AND
            // 2.
            bound << qint64(from) << qint64(v.numberTo.toDouble() > 0 ? v.numberTo.toDouble() : from);
        }
        const db::RecordSet r = db().query(sql, bound);
        // COALESCE turns the sums over no lines into 0, which equals the totals of an empty list
        // of rows.
        return {r.value(0, 0).toDouble(), r.value(0, 1).toDouble()};
    }

    qint64 retail() const { return m_retail; }
    qint64 areaOf(qint64 account)
    {
        return db().scalar(QStringLiteral("SELECT AreaID FROM Accounts WHERE AccountNo = ?"), {account}).toLongLong();
    }
    qint64 regionOf(qint64 account)
    {
        return db().scalar(QStringLiteral("SELECT RegionID FROM Area WHERE AreaID = ?"), {areaOf(account)}).toLongLong();
    }

private:
    qint64 m_retail = 0;
};

// Rows are compared by position, so order matters. The size check is an ASSERT because the loop
// indexes both lists; it leaves this helper, and the calling test goes on.
void expectRows(const std::vector<Expected>& seen, const std::vector<Expected>& expected)
{
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].under, expected[i].under);
        EXPECT_EQ(seen[i].item, expected[i].item);
        EXPECT_DOUBLE_EQ(seen[i].qty, expected[i].qty);
        EXPECT_DOUBLE_EQ(seen[i].amount, expected[i].amount);
    }
}

// Every filter of the sales summaries, one at a time: the item rows, and the
// totals equal to the item lines of the same documents (a chosen party never
// brings in its party, expense, discount or cash lines).
TEST_P(ItemSummaryReportsTest, EveryFilterNarrowsTheItemLinesAlike)
{
    struct Case {
        const char* name;
        std::function<void(FilterValues&)> set;
        std::vector<Expected> expected;
    };
    // The figures come from two invoices. SI-1 to party 130002 has 12 Soap for 150 and 2 Tea for
    // 1000; SI-2 to party 130001, on 6 July, has 6 Soap for 90. Together that is 18 Soap for 240.
    // Saleem booked both, so that filter keeps all rows.
    const Case cases[] = {
        {"none", [](FilterValues&) {}, {{"", "Soap", 18, 240}, {"", "Tea", 2, 1000}}},
        {"group", [this](FilterValues& v) { v.group = {toiletries(), "Toiletries"}; }, {{"", "Soap", 18, 240}}},
        {"item", [this](FilterValues& v) { v.item = {tea(), "Tea"}; }, {{"", "Tea", 2, 1000}}},
        {"region", [this](FilterValues& v) { v.region = {regionOf(130002), "North"}; },
         {{"", "Soap", 12, 150}, {"", "Tea", 2, 1000}}},
        {"area", [this](FilterValues& v) { v.area = {areaOf(130002), "Saddar"}; },
         {{"", "Soap", 12, 150}, {"", "Tea", 2, 1000}}},
        {"party", [](FilterValues& v) { v.account = 130002; }, {{"", "Soap", 12, 150}, {"", "Tea", 2, 1000}}},
        {"walk-in party", [](FilterValues& v) { v.account = 130001; }, {{"", "Soap", 6, 90}}},
        {"invoice number", [](FilterValues& v) { v.numberFrom = "2"; }, {{"", "Soap", 6, 90}}},
        {"invoice numbers", [](FilterValues& v) { v.numberFrom = "1"; v.numberTo = "2"; },
         {{"", "Soap", 18, 240}, {"", "Tea", 2, 1000}}},
        {"no such invoice", [](FilterValues& v) { v.numberFrom = "3"; }, {}},
        {"one day", [](FilterValues& v) { v.from = v.to = {2024, 7, 6}; }, {{"", "Soap", 6, 90}}},
        {"booked by", [](FilterValues& v) { v.bookedBy = {240001, "Saleem"}; },
         {{"", "Soap", 18, 240}, {"", "Tea", 2, 1000}}},
        {"booked by nobody's", [](FilterValues& v) { v.bookedBy = {130003, "Bilal Store"}; }, {}},
        {"category", [this](FilterValues& v) { v.category = {retail(), "Retail"}; }, {{"", "Soap", 6, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new July for each case, so that filters do not pile up.
        FilterValues v = july();
        c.set(v);
        const std::vector<ItemSummaryRow> found = rows({"SI-"}, SummaryShape::ItemTotals, v);
        expectRows(seen(found, SummaryShape::ItemTotals), c.expected);
        double qty = 0, amount = 0;
        for (const ItemSummaryRow& r : found) {
            qty += r.qty + r.bonus;
            amount += r.actualAmount;
        }
        // The hand-written query gets the same filter values, so a filter that the summary ignores
        // or applies to the wrong column shows as a difference. With no matching invoice both
        // sides are 0.
        const auto [lineQty, lineAmount] = itemLines(QStringLiteral("SI-"), v);
        EXPECT_DOUBLE_EQ(qty, lineQty);
        EXPECT_DOUBLE_EQ(amount, lineAmount);
    }
}

// The documents each kind reads, and every shape's grouping and order.
TEST_P(ItemSummaryReportsTest, KindsAndShapesGiveTheirRows)
{
    struct Case {
        const char* name;
        QStringList kinds;
        SummaryShape shape;
        bool net;
        std::vector<Expected> expected;
    };
    // The net figures follow from the plain ones. Soap: 18 - 2 = 16 and 240 - 30 = 210; in Saddar
    // 10 - 2 = 8 and 150 - 30 = 120. Tea purchases: 5 - 1 = 4 and 2000 - 400 = 1600. Sales to a
    // party without an area come under an empty name, which sorts first.
    const Case cases[] = {
        {"sales by area", {"SI-"}, SummaryShape::AreaItems, false,
         {{"", "Soap", 6, 90}, {"Saddar", "Soap", 10, 150}, {"Saddar", "Tea", 2, 1000}}},
        {"sales by group", {"SI-"}, SummaryShape::GroupItems, false,
         {{"Grocery", "Tea", 2, 1000}, {"Toiletries", "Soap", 18, 240}}},
        {"sale returns", {"SR-"}, SummaryShape::ItemTotals, false, {{"", "Soap", 2, 30}}},
        {"purchases", {"PI-"}, SummaryShape::ItemTotals, false, {{"", "Soap", 24, 240}, {"", "Tea", 5, 2000}}},
        {"purchase returns by group", {"PR-"}, SummaryShape::GroupItems, false, {{"Grocery", "Tea", 1, 400}}},
        {"sales net of returns", {"SI-"}, SummaryShape::ItemTotals, true, {{"", "Soap", 16, 210}, {"", "Tea", 2, 1000}}},
        {"sales net of returns by area", {"SI-"}, SummaryShape::AreaItems, true,
         {{"", "Soap", 6, 90}, {"Saddar", "Soap", 8, 120}, {"Saddar", "Tea", 2, 1000}}},
        {"purchases net of returns", {"PI-"}, SummaryShape::ItemTotals, true,
         {{"", "Soap", 24, 240}, {"", "Tea", 4, 1600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(seen(rows(c.kinds, c.shape, july(), c.net), c.shape), c.expected);
    }

    // The line figures of style B: quantity and bonus apart, discount and net.
    const std::vector<ItemSummaryRow> figures = rows({"SI-"}, SummaryShape::ItemFigures, july());
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_DOUBLE_EQ(figures[0].qty, 16);
    EXPECT_DOUBLE_EQ(figures[0].bonus, 2);
    EXPECT_DOUBLE_EQ(figures[0].netAmount, 240);
    // Tea is 1000 before and 900 after its discount of 100. The amount that the other shapes are
    // checked for is the 1000, before discount.
    EXPECT_DOUBLE_EQ(figures[1].discAmount, 100);
    EXPECT_DOUBLE_EQ(figures[1].netAmount, 900);
    const auto shaped = reports::itemSummaryShape(figures, SummaryShape::ItemFigures);
    EXPECT_EQ(shaped[1].values()[7].first, QStringLiteral("GrossAmount"));
    EXPECT_DOUBLE_EQ(shaped[1].values()[7].second.toDouble(), 1000);
}

// Each screen's styles: design, title, rows, caption and parameters.
TEST_P(ItemSummaryReportsTest, EachStyleMakesItsJob)
{
    // rows is the count of report rows, and parameters the count the design is given: four where
    // the quantity mode is among them, three otherwise.
    struct Case {
        const char* screen;
        int style;
        const char* design;
        const char* title;
        int rows;
        int parameters;
    };
    // One design serves several reports, so the title tells them apart: rpt_InvoiceE prints sales,
    // sales returns and purchase returns. The three rows of the sales by area are Soap without an
    // area, Soap in Saddar and Tea in Saddar.
    const Case cases[] = {
        {"frm_rpt_SaleInvoiceB", 0, "rpt_InvoiceE", "Item Wise Sales Summary Report", 2, 4},
        {"frm_rpt_SaleInvoiceB", 1, "rpt_InvoiceJ", "Item Wise Sales Summary Report", 2, 4},
        {"frm_rpt_SaleInvoiceB", 2, "rpt_AreaWiseSummarizeA", "Area Wise Item Sales Summary Report", 3, 3},
        {"frm_rpt_SaleInvoiceB", 3, "rpt_AreaWiseSummarizeB", "Area Wise Item Sales Summary Report", 3, 3},
        {"frm_rpt_SaleInvoiceD", 0, "rpt_InvoiceF", "Group Wise Sales Summary Report", 2, 4},
        {"frm_rpt_SaleRInvoiceB", 0, "rpt_InvoiceE", "Item Wise Sales Return Summary Report", 1, 4},
        {"frm_rpt_SaleRInvoiceB", 3, "rpt_AreaWiseSummarizeB", "Area Wise Item Sales Return Summary Report", 1, 3},
        {"frm_rpt_SaleRInvoiceD", 0, "rpt_InvoiceF", "Group Wise Sales Return Summary Report", 1, 4},
        {"frm_rpt_PurchaseInvoiceB", 1, "rpt_InvoiceJ", "Item Wise Purchase Summary Report", 2, 4},
        {"frm_rpt_PurchaseInvoiceB", 2, "rpt_AreaWiseSummarizeA", "Area Wise Items Purchase Summary Report", 2, 3},
        {"frm_rpt_PurchaseInvoiceB", 3, "rpt_InvoiceE", "Item Wise Purchase Return Summary Report", 1, 4},
        {"frm_rpt_PurchaseInvoiceB", 5, "rpt_AreaWiseSummarizeA", "Area Wise Items Purchase Return Summary Report", 1,
         3},
        {"frm_rpt_PurchaseInvoiceD", 0, "rpt_InvoiceF", "Group Wise Purchase Summary Report", 2, 4},
        {"frm_rpt_PurchaseInvoiceD", 1, "rpt_InvoiceF", "Group Wise Purchase Return Summary Report", 1, 4},
    };
    // A copy, so the quantity mode set here does not reach the settings that appSettings() hands
    // to others.
    settings::AppSettings s = settings::appSettings();
    s.gDisplayQTYinPrints = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.style));
        FilterValues v = july();
        v.style = c.style;
        const reports::PreparedRun run =
            reports::prepareJob(db(), reports::reportScreenConfig(QString::fromLatin1(c.screen)), v, s);
        // job is dereferenced below, so a run without one ends the test.
        ASSERT_TRUE(run.job);
        EXPECT_EQ(run.job->design, QString::fromLatin1(c.design));
        EXPECT_EQ(run.job->title, QString::fromLatin1(c.title));
        EXPECT_EQ(run.job->rows.recordCount(), c.rows);
        ASSERT_EQ(int(run.job->parameters.size()), c.parameters);
        EXPECT_EQ(run.job->parameters[1].toString(), QStringLiteral(" From: 01-Jul-2024 To 31-Jul-2024"));
        if (c.parameters == 4) {
            EXPECT_EQ(run.job->parameters[3].toInt(), 1) << "the quantity mode";
        }
        EXPECT_EQ(run.job->wideZoom, 120);
    }
}

// The caption names the filters in each screen's order; the group-wise
// screens name no group, though it filters.
TEST_P(ItemSummaryReportsTest, CaptionsNameTheFiltersInTheScreensOrder)
{
    FilterValues v = july();
    v.region = {regionOf(130002), "North"};
    v.area = {areaOf(130002), "Saddar"};
    // The account narrows the rows; the caption is put together from the box text and the title,
    // giving 130002 - Ali Traders Saddar.
    v.account = 130002;
    v.accountBox = QStringLiteral("130002");
    v.accountText = QStringLiteral("Ali Traders Saddar");
    v.bookedBy = {240001, "Saleem"};
    v.group = {toiletries(), "Toiletries"};
    v.item = {soap(), "Soap"};
    // Retail matches SI-2 alone, which went to another party than 130002, so the sales screens
    // find no rows.
    v.category = {retail(), "Retail"};
    v.numberFrom = QStringLiteral("1");
    // Typed with zeros, it has to show as 7 in the caption.
    v.numberTo = QStringLiteral("007");
    // The number and date parts bring their own leading space, hence two spaces after the comma.
    const QString tail = QStringLiteral(",  Inv.# 1 To 7,  From: 01-Jul-2024 To 31-Jul-2024");
    struct Case {
        const char* screen;
        QString caption;
        int rows;
    };
    // The same values go to all the screens, and each names just its own filters: the category, as
    // Type, appears for sales alone, and Booked.By is missing for purchases.
    const Case cases[] = {
        {"frm_rpt_SaleInvoiceB",
         "Region: North, Area: Saddar, A/c Title: 130002 - Ali Traders Saddar, Booked.By: Saleem, Group: Toiletries,"
         " Item: Soap, Type: Retail" + tail, 0},
        {"frm_rpt_SaleInvoiceD",
         "Region: North, Area: Saddar, A/c Title: 130002 - Ali Traders Saddar, Booked.By: Saleem, Item: Soap,"
         " Type: Retail" + tail, 0},
        {"frm_rpt_SaleRInvoiceB",
         "Region: North, Area: Saddar, A/c Title: 130002 - Ali Traders Saddar, Booked.By: Saleem, Group: Toiletries,"
         " Item: Soap" + tail, 0},
        {"frm_rpt_SaleRInvoiceD",
         "Region: North, Area: Saddar, A/c Title: 130002 - Ali Traders Saddar, Booked.By: Saleem, Item: Soap" + tail,
         0},
        {"frm_rpt_PurchaseInvoiceB",
         "Region: North, Area: Saddar, A/c Title: 130002 - Ali Traders Saddar, Group: Toiletries, Item: Soap" + tail, 0},
        {"frm_rpt_PurchaseInvoiceD", "Region: North, Area: Saddar, A/c Title: 130002 - Ali Traders Saddar, Item: Soap" + tail,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const reports::PreparedRun run =
            reports::prepareJob(db(), reports::reportScreenConfig(QString::fromLatin1(c.screen)), v, settings::appSettings());
        // No matching rows still make a job, with its full caption.
        ASSERT_TRUE(run.job);
        EXPECT_EQ(run.job->caption, c.caption);
        EXPECT_EQ(run.job->rows.recordCount(), c.rows);
    }
}

ORVEX_DB_TEST(ItemSummaryReportsTest);

} // namespace
} // namespace orvex::test
