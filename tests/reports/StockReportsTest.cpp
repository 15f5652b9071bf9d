// The stock and item reports on the corner shop's books, on both databases:
// the stock summary, the stock ledger and its batches, the gross profit and
// the rate list, each with its filters, tied to the stock balance the
// documents check against.
#include "DocumentReportFixture.h"
#include "OpenedReports.h"

#include "catalogue/ItemQueries.h"
#include "platform/report/ReportDesign.h"
#include "reportlib/DesignCatalogue.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "reports/StockReports.h"

#include <cmath>
#include <functional>

namespace orvex::test {
namespace {

using reports::FilterValues;

// One shaped row, its values by the design's column names.
using Row = std::map<QString, QVariant>;

// Holds what the cases share: july() builds the filters, job() prepares the run, rows() shapes its
// records and column() turns one column into text that compares with a QStringList. The remaining
// helpers add vouchers, batches or a session to the books. Expected figures rest on the fixture's
// vouchers. For Soap these are 24 in on PI-1, 12 out on SI-1, 6 out on SI-2 and 2 back on SR-1, so
// changing one of them moves numbers in nearly every case.
class StockReportsTest : public DocumentReportTest {
protected:
    static const reports::ReportScreenConfig& screen(const char16_t* name) { return reports::reportScreenConfig(name); }

    // The July filters of a screen with the session 2024 chosen.
    FilterValues july(int style = 0) const
    {
        // Only the session, its text, the dates and the style are set, so every other filter keeps
        // its default. The style is an index into the screen's own list, so the same number
        // selects a different report on another screen.
        FilterValues v;
        v.session = session();
        v.sessionText = QStringLiteral("2024");
        v.from = {2024, 7, 1};
        v.to = {2024, 7, 31};
        v.style = style;
        return v;
    }

    // Prepares the run and returns a copy of its job. Use it only where a job is expected; a case
    // about a refusal has to call prepareJob itself.
    reports::ReportJob job(const char16_t* name, const FilterValues& v)
    {
        const reports::PreparedRun run = reports::prepareJob(db(), screen(name), v, settings::appSettings());
        EXPECT_FALSE(run.refusal.has_value());
        // EXPECT_FALSE only records the failure and carries on, and a fatal ASSERT cannot be used
        // in a function that returns a value. Throwing ends the case before an empty optional is
        // dereferenced.
        if (!run.job)
            throw std::runtime_error("no job");
        return *run.job;
    }

    // Prepares a fresh job on each call, so rows read after a posting or a changed filter include
    // that change. A case that also looks at the title or the caption prepares a second job from
    // the same filters.
    std::vector<Row> rows(const char16_t* name, const FilterValues& v)
    {
        const reports::ReportJob j = job(name, v);
        std::vector<Row> out;
        for (int r = 0; r < j.rows.recordCount(); ++r) {
            Row row;
            // Values are keyed by field name and not by position, so the expectations survive a
            // change in column order, while two fields of one name would collapse into one entry.
            for (int c = 0; c < j.rows.fieldCount(); ++c)
                row[j.rows.fieldName(c)] = j.rows.value(r, c);
            out.push_back(row);
        }
        return out;
    }

    // A column of every row, as text ("8" for 8.0).
    static QStringList column(const std::vector<Row>& rows, const QString& name)
    {
        QStringList values;
        for (const Row& row : rows) {
            // A column name the report lacks makes at() throw, which fails the case instead of
            // comparing blanks. Names must therefore match the design's spelling exactly.
            const QVariant v = row.at(name);
            // Doubles go through QString::number with its six significant digits: 15.5 stays
            // "15.5" and 1000 stays "1000", but 1234567 would become "1.23457e+06". Keep expected
            // figures short. A null value becomes an empty string.
            values << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
        }
        return values;
    }

    // The key does the filtering and the text is what the caption shows, so a case can check both
    // from one choice.
    FilterValues::Choice choose(qint64 key, const QString& text) const { return {key, text}; }

    // The balance the documents work with, used as an independent check on the reports. The asOf
    // day itself is left out: the ledger case passes From to get the opening and the day after To
    // to get the closing.
    double stockBalance(qint64 item, const QDate& asOf) const
    {
        const settings::AppSettings& s = settings::appSettings();
        // db() is not const in the fixture, hence the cast in this const helper. The purchase and
        // sale accounts come from the same settings that prepareJob is given.
        return catalogue::stockBalance(const_cast<StockReportsTest*>(this)->db(),
                                       {s.gPurchaseAccount, s.gSaleAccount, false}, session(), item, asOf, false);
    }

    // Matches (code 9), never bought, sold to the walk-in customer on 12-Jul.
    qint64 addUnboughtSale()
    {
        // With no purchase behind it the item has no cost and its balance goes to -3, which the
        // cases on valuation, on the stock filter and on gross profit need.
        const qint64 matches = addItem(9, QStringLiteral("Matches"), grocery(), 1, 0, 0, 5, 5);
        // Positive amounts are debits and negative ones credits, and the two lines sum to zero.
        // The voucher is posted first because the header and the goods line refer to it by its
        // number.
        post(QStringLiteral("SI-3"), {2024, 7, 12}, {{310001, -15}, {110001, 15}});
        header(QStringLiteral("SI-3"), 130001, {}, {}, {15, 0, 15, 0, 0, 0, 15, 15});
        // Amount, quantity and rate have to agree: 3 at 5 make the 15 posted to 310001.
        goods(QStringLiteral("SI-3"), 310001, 15, matches, 3, 0, 5);
        return matches;
    }

    void setBatch(const QString& number, qint64 item, const QString& batch)
    {
        // Only the lines of the one item change, so Tea on the same voucher keeps its batch. The
        // subquery has to yield a single voucher, so the number given must be used once in the
        // books.
        db().exec(QStringLiteral("UPDATE VoucherDetails SET BatchNo = ? WHERE ItemID = ?"
                                 " AND VoucherID = (SELECT VoucherID FROM Voucher WHERE VoucherNo = ?)"),
                  {batch, item, number});
    }

    // Session "2023" before the fixture's, with a purchase of 5 Soap on 15-Dec-2023.
    qint64 addEarlierSession()
    {
        const qint64 earlier = addSession(QStringLiteral("2023"), QDate(2023, 1, 1), QDate(2023, 12, 31));
        // The voucher is tied to the earlier session explicitly. That keeps PI-0 out of a run
        // filtered on 2024 and lets it count once the session filter is lifted.
        const qint64 voucher = addVoucher(QStringLiteral("PI-0"), {2023, 12, 15}, earlier);
        addLine(voucher, 410001, 50, QStringLiteral("Dr"));
        addLine(voucher, 230002, 50, QStringLiteral("Cr"));
        header(QStringLiteral("PI-0"), 230002, {}, {}, {50, 0, 50, 0, 0, 0, 50, 0});
        // 5 at 10 make the 50 on both ledger lines and in the header.
        goods(QStringLiteral("PI-0"), 410001, 50, soap(), 5, 0, 10);
        return earlier;
    }
};

TEST_P(StockReportsTest, QuantityWiseGivesEachItemsOpeningInAndOut)
{
    // Goods coming back count as movements here. Soap's 26 in are 24 bought and 2 returned by a
    // customer, and its 18 out are 12 and 6 sold, 2 bonus pieces among the 12. Tea's 3 out are 2
    // sold and 1 sent back to the supplier.
    const auto soapAndTea = rows(u"frm_rpt_ProductB", july(0));
    ASSERT_EQ(soapAndTea.size(), 2u);
    EXPECT_EQ(column(soapAndTea, QStringLiteral("ProductCode")), (QStringList{"7", "8"}));
    EXPECT_EQ(column(soapAndTea, QStringLiteral("ProductTitle")), (QStringList{"Soap - (7)", "Tea - (8)"}));
    // The unit column carries the pack size, 12 pieces for Soap and 1 for Tea.
    EXPECT_EQ(column(soapAndTea, QStringLiteral("UnitTitle")), (QStringList{"12", "1"}));
    EXPECT_EQ(column(soapAndTea, QStringLiteral("Opening")), (QStringList{"0", "0"}));
    EXPECT_EQ(column(soapAndTea, QStringLiteral("Purchase")), (QStringList{"26", "5"}));
    EXPECT_EQ(column(soapAndTea, QStringLiteral("Sales")), (QStringList{"18", "3"}));

    // W2: the lines before 06-Jul make the opening; a line dated on From is in the period.
    FilterValues w2 = july(0);
    w2.from = {2024, 7, 6};
    w2.to = {2024, 7, 12};
    // Soap opens at 24 - 12 = 12, then SI-2 takes 6 and SR-1 brings back 2. Tea opens at 5 - 2 = 3
    // and does not move, because its purchase return is dated after the 12th.
    const auto week = rows(u"frm_rpt_ProductB", w2);
    EXPECT_EQ(column(week, QStringLiteral("Opening")), (QStringList{"12", "3"}));
    EXPECT_EQ(column(week, QStringLiteral("Purchase")), (QStringList{"2", "0"}));
    EXPECT_EQ(column(week, QStringLiteral("Sales")), (QStringList{"6", "0"}));

    const reports::ReportJob j = job(u"frm_rpt_ProductB", july(0));
    EXPECT_EQ(j.design, QStringLiteral("rpt_ProductSummary"));
    EXPECT_EQ(j.title, QStringLiteral("Item Wise Stock Summary Report"));
    // The leading blank belongs to the date part. With a filter named before it, the comma's own
    // blank and this one give the two spaces seen in captions such as "Group: Toiletries,  From:".
    EXPECT_EQ(j.caption, QStringLiteral(" From: 01-Jul-2024 To 31-Jul-2024"));
    EXPECT_EQ(j.parameters.size(), 4u);
}

TEST_P(StockReportsTest, SalesWiseValuesTheTrueEndStockAtTheLooseRate)
{
    const auto items = rows(u"frm_rpt_ProductB", july(2));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(column(items, QStringLiteral("ItemName")), (QStringList{"Soap - (7)", "Tea - (8)"}));
    EXPECT_EQ(column(items, QStringLiteral("PurchaseQty")), (QStringList{"24", "5"}));
    // Style 2 counts invoiced pieces only: 10 + 6 = 16 for Soap, without the 2 bonus pieces or the
    // 2 returned. Style 0 shows 18 out and 26 in for the same movements.
    EXPECT_EQ(column(items, QStringLiteral("SaleQty")), (QStringList{"16", "2"}));
    // Tea's purchase return leaves the period's purchases and sales alone but not its end stock.
    EXPECT_EQ(column(items, QStringLiteral("EndStockQty")), (QStringList{"8", "2"}));
    EXPECT_EQ(column(items, QStringLiteral("AvgPurchaseeRate")), (QStringList{"10", "400"}));
    // End stock times the loose rate: 8 x 10 = 80 for Soap and 2 x 400 = 800 for Tea.
    EXPECT_EQ(column(items, QStringLiteral("StockAmount")), (QStringList{"80", "800"}));
    // These are rates per pack. Soap's 120 is 12 pieces at 10, while Tea's pack of 1 makes its
    // pack rate and its loose rate equal.
    EXPECT_EQ(column(items, QStringLiteral("PRate")), (QStringList{"120", "400"}));
    EXPECT_EQ(column(items, QStringLiteral("SRate")), (QStringList{"180", "500"}));
    // The value is net of returns although SaleQty is not: (16 - 2) x 15 = 210 for Soap.
    EXPECT_EQ(column(items, QStringLiteral("SaleValue")), (QStringList{"210", "1000"}));
    EXPECT_EQ(job(u"frm_rpt_ProductB", july(2)).title, QStringLiteral("Item Wise Stock And Sale Summary Report"));
}

TEST_P(StockReportsTest, AmountWiseValuesTheBalanceAtTheAveragePurchaseRate)
{
    const auto items = rows(u"frm_rpt_ProductB", july(1));
    EXPECT_EQ(column(items, QStringLiteral("ItemName")), (QStringList{"Soap - (7)", "Tea - (8)"}));
    // The balance is opening plus in less out, 0 + 26 - 18 = 8 for Soap and 0 + 5 - 3 = 2 for Tea,
    // the same movements as in style 0.
    EXPECT_EQ(column(items, QStringLiteral("Qty")), (QStringList{"8", "2"}));
    EXPECT_EQ(column(items, QStringLiteral("Amount")), (QStringList{"80", "800"}));
    EXPECT_EQ(job(u"frm_rpt_ProductB", july(1)).design, QStringLiteral("rpt_InvoiceE"));

    // A purchase after To still counts in the plain average: 10 and 20 give 15.
    post(QStringLiteral("PI-2"), {2024, 7, 20}, {{410001, 200}, {230002, -200}});
    goods(QStringLiteral("PI-2"), 410001, 200, soap(), 10, 0, 20);
    FilterValues early = july(1);
    // Stopping on the 15th keeps the 10 pieces of PI-2 out of the balance while its rate still
    // enters the average.
    early.to = {2024, 7, 15};
    // Soap is 8 x 15 = 120; weighting by quantity would give (240 + 200) / 34, about 12.94,
    // instead of 15. Tea is 3 x 400 = 1200, since its purchase return comes after the 15th.
    EXPECT_EQ(column(rows(u"frm_rpt_ProductB", early), QStringLiteral("Amount")), (QStringList{"120", "1200"}));
    // An item on no purchase invoice of the session is worth nothing.
    addUnboughtSale();
    const auto withMatches = rows(u"frm_rpt_ProductB", july(1));
    // Rows come in order of item name, which puts Matches ahead of Soap and Tea.
    EXPECT_EQ(withMatches.front().at(QStringLiteral("ItemName")).toString(), QStringLiteral("Matches - (9)"));
    EXPECT_EQ(withMatches.front().at(QStringLiteral("Qty")).toDouble(), -3.0);
    EXPECT_EQ(withMatches.front().at(QStringLiteral("Amount")).toDouble(), 0.0);
}

TEST_P(StockReportsTest, ReOrderWiseListsTheItemsAtOrBelowTheirLevelWhateverTheStockFilter)
{
    addItem(10, QStringLiteral("Salt"), grocery(), 1, 0, 0, 0, 0);
    // A level of 10 puts Soap's balance of 8 under it, so Soap must be listed.
    db().exec(QStringLiteral("UPDATE Items SET ReOrder = 10 WHERE ItemID = ?"), {soap()});
    // On the other styles filter 2 keeps balances above zero and 3 those below. If this style
    // applied them, 2 would drop Salt and 3 would drop both items, so equal rows under all three
    // values prove the filter is ignored.
    for (int filter : {0, 2, 3}) {
        SCOPED_TRACE(filter);
        FilterValues v = july(3);
        v.stockFilter = filter;
        const auto items = rows(u"frm_rpt_ProductB", v);
        // Salt: no stock and a level of 0; Tea's 2 stands above its level of 0.
        EXPECT_EQ(column(items, QStringLiteral("ItemName")), (QStringList{"Salt - (10)", "Soap - (7)"}));
        EXPECT_EQ(column(items, QStringLiteral("Qty")), (QStringList{"0", "8"}));
        EXPECT_EQ(column(items, QStringLiteral("Amount")), (QStringList{"0", "80"}));
    }
    EXPECT_EQ(job(u"frm_rpt_ProductB", july(3)).title, QStringLiteral("Item Wise Re-Order Level Report"));
}

TEST_P(StockReportsTest, TheSalesStylesNetTheReturnsByAreaAndByItem)
{
    // Styles 4 and 5 give the same rows and differ only in the design they print with.
    for (int style : {4, 5}) {
        SCOPED_TRACE(style);
        const reports::ReportJob j = job(u"frm_rpt_ProductB", july(style));
        EXPECT_EQ(j.design, style == 4 ? QStringLiteral("rpt_AreaWiseSummarizeA") : QStringLiteral("rpt_AreaWiseSummarizeB"));
        EXPECT_EQ(j.title, QStringLiteral("Area Wise Items Sale Summarize Report"));
        EXPECT_EQ(j.parameters.size(), 3u);
        const auto areas = rows(u"frm_rpt_ProductB", july(style));
        // The blank area belongs to the walk-in sale SI-2, whose customer has no area. It must
        // keep a row of its own, or its 6 Soap would vanish from the report.
        EXPECT_EQ(column(areas, QStringLiteral("AreaTitle")), (QStringList{"", "Saddar", "Saddar"}));
        // The item's name stands in the SectorTitle column on these two designs, without the code
        // that the stock styles add.
        EXPECT_EQ(column(areas, QStringLiteral("SectorTitle")), (QStringList{"Soap", "Soap", "Tea"}));
        // Saddar's Soap is 10 sold less 2 returned. The 2 bonus pieces have a column of their own
        // and are not part of QTY.
        EXPECT_EQ(column(areas, QStringLiteral("QTY")), (QStringList{"6", "8", "2"}));
        EXPECT_EQ(column(areas, QStringLiteral("Bonus")), (QStringList{"0", "2", "0"}));
        EXPECT_EQ(column(areas, QStringLiteral("Amount")), (QStringList{"90", "120", "1000"}));
    }
    const reports::ReportJob items = job(u"frm_rpt_ProductB", july(6));
    EXPECT_EQ(items.design, QStringLiteral("rpt_InvoiceJ"));
    EXPECT_EQ(items.title, QStringLiteral("Item Wise Sales Summary Report"));
    EXPECT_EQ(items.parameters.size(), 4u);
    const auto byItem = rows(u"frm_rpt_ProductB", july(6));
    EXPECT_EQ(column(byItem, QStringLiteral("ItemName")), (QStringList{"Soap", "Tea"}));
    // The areas add up to the item: 6 + 8 = 14 for Soap, with the bonus again kept apart.
    EXPECT_EQ(column(byItem, QStringLiteral("Qty")), (QStringList{"14", "2"}));
    EXPECT_EQ(column(byItem, QStringLiteral("Bonus")), (QStringList{"2", "0"}));
    EXPECT_EQ(column(byItem, QStringLiteral("ActualAmount")), (QStringList{"210", "1000"}));
    EXPECT_EQ(column(byItem, QStringLiteral("DiscAmount")), (QStringList{"0", "100"}));
    // Net is the actual amount less the discount, 1000 - 100 = 900 for Tea.
    EXPECT_EQ(column(byItem, QStringLiteral("NetAmount")), (QStringList{"210", "900"}));

    // The session, item and period filters hold here too.
    FilterValues narrowed = july(6);
    narrowed.group = choose(grocery(), QStringLiteral("Grocery"));
    EXPECT_EQ(column(rows(u"frm_rpt_ProductB", narrowed), QStringLiteral("ItemName")), QStringList{"Tea"});
    narrowed = july(6);
    narrowed.from = narrowed.to = {2024, 7, 8};
    // On the 8th there is only the return SR-1, so the netted quantity turns negative instead of
    // the row disappearing.
    EXPECT_EQ(column(rows(u"frm_rpt_ProductB", narrowed), QStringLiteral("Qty")), QStringList{"-2"});
    narrowed = july(6);
    // The dates still cover July 2024 and only the session changes, so an empty result shows that
    // the session filters on its own.
    narrowed.session = addSession(QStringLiteral("2025"), QDate(2025, 1, 1), QDate(2025, 12, 31));
    EXPECT_TRUE(rows(u"frm_rpt_ProductB", narrowed).empty());
}

TEST_P(StockReportsTest, EveryStyleFillsItsDesignsColumnsAndParameters)
{
    // Soap's 8 must lie at or below its level, so that the re-order style also has a row for the
    // check on the record count.
    db().exec(QStringLiteral("UPDATE Items SET ReOrder = 10 WHERE ItemID = ?"), {soap()});
    for (const char16_t* name : {u"frm_rpt_Product", u"frm_rpt_ProductA", u"frm_rpt_ProductB", u"frm_rpt_ProductD"}) {
        const reports::ReportScreenConfig& config = screen(name);
        // The loop follows the screen's own list of styles, so a style added there is covered
        // without touching this case.
        for (int style = 0; style < int(config.styles.size()); ++style) {
            SCOPED_TRACE(config.styles[std::size_t(style)].text.toStdString());
            FilterValues v = july(style);
            // An item is chosen for every screen because the ledger style of frm_rpt_ProductA
            // refuses to run without one.
            v.item = choose(soap(), QStringLiteral("Soap"));
            const reports::ReportJob j = job(name, v);
            const auto design = reportlib::buildDesign(j.design);
            // Columns and parameters are compared with the design by number only; their names and
            // values are checked in the cases for each style.
            EXPECT_EQ(j.rows.fieldCount(), int(design->columns.size()));
            EXPECT_GT(j.rows.recordCount(), 0);
            EXPECT_EQ(j.parameters.size(), design->parameters.size());
        }
    }
}

TEST_P(StockReportsTest, TheStockFilterKeepsItemsByTheirBalance)
{
    // Matches has no stock line before its sale: a balance of -3.
    addUnboughtSale();
    // With Salt at 0, Matches at -3, Soap at 8 and Tea at 2, every sign of balance occurs, so no
    // two filters can pass with the same list.
    const qint64 salt = addItem(10, QStringLiteral("Salt"), grocery(), 1, 0, 0, 0, 0);
    Q_UNUSED(salt);
    // 0 keeps every item, 1 those whose balance is not zero, 2 those above zero, 3 those below and
    // 4 those at exactly zero. Items stay in order of name throughout.
    const struct {
        int filter;
        QStringList items;
    } cases[] = {
        {0, {"Matches - (9)", "Salt - (10)", "Soap - (7)", "Tea - (8)"}},
        {1, {"Matches - (9)", "Soap - (7)", "Tea - (8)"}},
        {2, {"Soap - (7)", "Tea - (8)"}},
        {3, {"Matches - (9)"}},
        {4, {"Salt - (10)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // Two styles are enough to see the filter work on differently shaped rows: style 0 names
        // the item in ProductTitle and style 2 in ItemName.
        for (int style : {0, 2}) {
            FilterValues v = july(style);
            v.stockFilter = c.filter;
            EXPECT_EQ(column(rows(u"frm_rpt_ProductB", v), style == 0 ? QStringLiteral("ProductTitle")
                                                                      : QStringLiteral("ItemName")),
                      c.items);
        }
    }
}

TEST_P(StockReportsTest, EveryStockSummaryFilterNarrowsTheItems)
{
    const qint64 company = db().insertReturningId(
        QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (1, 'Lever')"), {},
        QStringLiteral("CompanyID"));
    const qint64 rack = db().insertReturningId(QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (1, 'R1')"),
                                               {}, QStringLiteral("RackID"));
    // Only Soap gets the company and only Tea the rack. Each filter then leaves exactly one item,
    // and the group Toiletries together with rack R1 leaves none.
    db().exec(QStringLiteral("UPDATE Items SET CompanyID = ? WHERE ItemID = ?"), {company, soap()});
    db().exec(QStringLiteral("UPDATE Items SET RackID = ? WHERE ItemID = ?"), {rack, tea()});
    // The "out" list is the Sales column of the items found, bonus pieces included: 18 for Soap
    // and 3 for Tea over July.
    const struct {
        const char* name;
        std::function<void(FilterValues&)> set;
        QStringList items;
        QStringList out;
        QString caption;
    } cases[] = {
        {"group", [&](FilterValues& v) { v.group = choose(toiletries(), QStringLiteral("Toiletries")); },
         {"Soap - (7)"}, {"18"}, "Group: Toiletries,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"company", [&](FilterValues& v) { v.company = choose(company, QStringLiteral("Lever")); }, {"Soap - (7)"},
         {"18"}, "Company: Lever,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"rack", [&](FilterValues& v) { v.rack = choose(rack, QStringLiteral("R1")); }, {"Tea - (8)"}, {"3"},
         "Rack: R1,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"item by code and list",
         [&](FilterValues& v) {
             v.item = choose(tea(), QStringLiteral("Tea"));
             // The code is carried into the caption as typed, zeros included, and put before the
             // item's name. Where it is left empty the caption gives the name alone.
             v.itemCode = QStringLiteral("0008");
         },
         {"Tea - (8)"}, {"3"}, "Item: 0008 - Tea,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"group and rack that no item has together",
         [&](FilterValues& v) {
             v.group = choose(toiletries(), QStringLiteral("Toiletries"));
             v.rack = choose(rack, QStringLiteral("R1"));
         },
         {}, {}, "Group: Toiletries, Rack: R1,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"one day", [](FilterValues& v) { v.from = v.to = {2024, 7, 5}; }, {"Soap - (7)", "Tea - (8)"},
         {"12", "2"}, " Dated: 05-Jul-2024"},
        {"no session: every session",
         [](FilterValues& v) {
             // The fixture's movements all lie in one session, so lifting the filter changes
             // neither the figures nor the caption here. The case with an earlier session shows
             // the difference.
             v.session.reset();
         },
         {"Soap - (7)", "Tea - (8)"}, {"18", "3"}, " From: 01-Jul-2024 To 31-Jul-2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh filters, so a choice made by one cannot leak into the next.
        FilterValues v = july(0);
        c.set(v);
        const auto found = rows(u"frm_rpt_ProductB", v);
        EXPECT_EQ(column(found, QStringLiteral("ProductTitle")), c.items);
        EXPECT_EQ(column(found, QStringLiteral("Sales")), c.out);
        EXPECT_EQ(job(u"frm_rpt_ProductB", v).caption, c.caption);
    }
}

TEST_P(StockReportsTest, WithoutASessionEverySessionCountsInTheSummaryAndTheLedger)
{
    addEarlierSession();
    FilterValues every = july(0);
    every.session.reset();
    const auto all = rows(u"frm_rpt_ProductB", every);
    // The 5 pieces of PI-0 are dated before From, so they enter as opening and leave July's
    // purchases at 26.
    EXPECT_EQ(column(all, QStringLiteral("Opening")), (QStringList{"5", "0"}));
    EXPECT_EQ(column(all, QStringLiteral("Purchase")), (QStringList{"26", "5"}));
    const auto current = rows(u"frm_rpt_ProductB", july(0));
    EXPECT_EQ(column(current, QStringLiteral("Opening")), (QStringList{"0", "0"}));

    every.item = choose(soap(), QStringLiteral("Soap"));
    const reports::ReportJob ledger = job(u"frm_rpt_ProductA", every);
    // Parameter 2 of the ledger is the opening balance. The row count stays at 4 because PI-0 lies
    // outside the period and is counted only there.
    EXPECT_EQ(ledger.parameters.at(2).toDouble(), 5.0) << "the opening covers the sessions the rows do";
    EXPECT_EQ(ledger.rows.recordCount(), 4);
}

TEST_P(StockReportsTest, TheLedgerRunsFromTheOpeningToTheClosing)
{
    // The three periods cover an opening of zero, an opening carried from earlier lines and a
    // period without lines. W1 runs 0 + 24 - 12 - 6 + 2 = 8 and W2 runs 12 - 6 + 2 = 8.
    const struct {
        const char* name;
        QDate from, to;
        double opening;
        QStringList numbers, in, out;
        double closing;
        QString caption;
    } cases[] = {
        {"W1", {2024, 7, 1}, {2024, 7, 31}, 0, {"PI-1", "SI-1", "SI-2", "SR-1"}, {"24", "0", "0", "2"},
         {"0", "12", "6", "0"}, 8, "Item: 7 - Soap,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"W2", {2024, 7, 6}, {2024, 7, 12}, 12, {"SI-2", "SR-1"}, {"0", "2"}, {"6", "0"}, 8,
         "Item: 7 - Soap,  From: 06-Jul-2024 To 12-Jul-2024"},
        // A period without movements: the stock held is the opening and the closing.
        {"W3", {2024, 7, 20}, {2024, 7, 31}, 8, {}, {}, {}, 8, "Item: 7 - Soap,  From: 20-Jul-2024 To 31-Jul-2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilterValues v = july(0);
        v.from = c.from;
        v.to = c.to;
        v.item = choose(soap(), QStringLiteral("Soap"));
        v.itemCode = QStringLiteral("7");
        const reports::ReportJob j = job(u"frm_rpt_ProductA", v);
        EXPECT_EQ(j.design, QStringLiteral("rpt_ProductLedger"));
        EXPECT_EQ(j.title, QStringLiteral("Product Wise Ledger Report"));
        // The size is asserted, not merely expected, because the lines after it index into the
        // list.
        ASSERT_EQ(j.parameters.size(), 6u);
        EXPECT_EQ(j.parameters[0].toString(), QStringLiteral("Corner Shop"));
        EXPECT_EQ(j.parameters[1].toString(), QStringLiteral("Main Bazar"));
        EXPECT_EQ(j.parameters[2].toDouble(), c.opening);
        EXPECT_EQ(j.parameters[3].toInt(), 2);
        EXPECT_EQ(j.parameters[4].toString(), c.caption);
        EXPECT_EQ(j.caption, c.caption);
        const auto lines = rows(u"frm_rpt_ProductA", v);
        EXPECT_EQ(column(lines, QStringLiteral("VoucherNo")), c.numbers);
        EXPECT_EQ(column(lines, QStringLiteral("InQty")), c.in);
        EXPECT_EQ(column(lines, QStringLiteral("OutQty")), c.out);
        // The closing is worked out from the opening parameter and the rows, so a line missing
        // from the rows shows up as a wrong balance.
        double closing = c.opening;
        for (const Row& row : lines)
            closing += row.at(QStringLiteral("InQty")).toDouble() - row.at(QStringLiteral("OutQty")).toDouble();
        EXPECT_EQ(closing, c.closing);
        // The closing equals the summary's balance and the stock the documents check.
        FilterValues summary = v;
        // Filter 0 keeps the item whatever its balance, and the item chosen in v makes Soap the
        // single row that at(0) reads.
        summary.stockFilter = 0;
        const auto soapRow = rows(u"frm_rpt_ProductB", summary).at(0);
        // In W2 the summary gives 12 + 2 - 6 = 8, the same closing the ledger's rows lead to.
        EXPECT_EQ(soapRow.at(QStringLiteral("Opening")).toDouble() + soapRow.at(QStringLiteral("Purchase")).toDouble() -
                      soapRow.at(QStringLiteral("Sales")).toDouble(),
                  closing);
        // The date is exclusive, so the day after To takes in the lines of To itself, and From
        // alone gives the stock before the period.
        EXPECT_EQ(stockBalance(soap(), c.to.addDays(1)), closing);
        EXPECT_EQ(stockBalance(soap(), c.from), c.opening);
        // The print shows both, whether or not lines follow.
        const QStringList printed = printedLines(*reports::makeReport(j));
        // The print is checked apart from the job, since a period without rows could leave the
        // opening or the closing off the page.
        EXPECT_EQ(amountsOfLine(printed, QStringLiteral("Opening")), QList<double>{c.opening});
        EXPECT_EQ(amountsOfLine(printed, QStringLiteral("Closing")), QList<double>{c.closing})
            << printed.join('\n').toStdString();
    }
}

TEST_P(StockReportsTest, TheLedgerWithoutAnItemIsRefused)
{
    FilterValues v = july(0);
    // job() throws when no job is made, so the refusal has to be read from prepareJob directly.
    const reports::PreparedRun run = reports::prepareJob(db(), screen(u"frm_rpt_ProductA"), v, settings::appSettings());
    ASSERT_TRUE(run.refusal.has_value());
    EXPECT_EQ(*run.refusal, reports::Refusal::ItemRequiredForLedger);
    EXPECT_EQ(reports::refusalText(*run.refusal), QStringLiteral("Please Select A Valid Item To View its Ledger."));
    EXPECT_FALSE(run.job.has_value());
    // The batch summary needs none.
    v.style = 1;
    // Style 1 of the same screen runs with no item chosen, which ties the refusal to the style and
    // not to the screen.
    EXPECT_FALSE(reports::prepareJob(db(), screen(u"frm_rpt_ProductA"), v, settings::appSettings()).refusal);
}

TEST_P(StockReportsTest, EveryLedgerFilterNarrowsTheRowsAndTheOpeningAlike)
{
    // The three batches are picked for the text match: "A_1" and "AB1" differ only where the
    // underscore stands, and the third holds a backslash. SR-1 gets none.
    setBatch(QStringLiteral("SI-1"), soap(), QStringLiteral("A_1"));
    setBatch(QStringLiteral("SI-2"), soap(), QStringLiteral("AB1"));
    setBatch(QStringLiteral("PI-1"), soap(), QStringLiteral("X\\1"));
    // All cases start on the 6th, so PI-1 and SI-1 fall into the opening while SI-2 and SR-1 are
    // listed. A filter applied to the rows but not to the opening would show as a wrong figure
    // here.
    const struct {
        const char* name;
        std::function<void(FilterValues&)> set;
        double opening;
        QStringList numbers;
        QString caption;
    } cases[] = {
        {"item alone", [](FilterValues&) {}, 12, {"SI-2", "SR-1"}, "Item: 7 - Soap,  From: 06-Jul-2024 To 31-Jul-2024"},
        {"group of the item", [&](FilterValues& v) { v.group = choose(toiletries(), QStringLiteral("Toiletries")); },
         12, {"SI-2", "SR-1"}, "Group: Toiletries, Item: 7 - Soap,  From: 06-Jul-2024 To 31-Jul-2024"},
        {"another group", [&](FilterValues& v) { v.group = choose(grocery(), QStringLiteral("Grocery")); }, 0, {},
         "Group: Grocery, Item: 7 - Soap,  From: 06-Jul-2024 To 31-Jul-2024"},
        {"party",
         [](FilterValues& v) {
             // For this party the opening is -12: SI-1's goods went out to it, and the purchase
             // belongs to another account. A negative opening is right for a filtered ledger.
             v.account = 130002;
             v.accountBox = QStringLiteral("130002");
             v.accountText = QStringLiteral("Ali Traders Saddar");
         },
         -12, {"SR-1"}, "Item: 7 - Soap, Account: Ali Traders Saddar,  From: 06-Jul-2024 To 31-Jul-2024"},
        // "_" keeps its meaning of any one character, letter case aside.
        {"batch a_1", [](FilterValues& v) { v.batch = QStringLiteral("a_1"); }, -12, {"SI-2"},
         "Item: 7 - Soap, Batch: a_1,  From: 06-Jul-2024 To 31-Jul-2024"},
        {"batch with a backslash", [](FilterValues& v) { v.batch = QStringLiteral("x\\"); }, 24, {},
         "Item: 7 - Soap, Batch: x\\,  From: 06-Jul-2024 To 31-Jul-2024"},
        {"blank batch", [](FilterValues& v) { v.batch = QStringLiteral("  "); }, 12, {"SI-2", "SR-1"},
         "Item: 7 - Soap,  From: 06-Jul-2024 To 31-Jul-2024"},
        {"dates", [](FilterValues& v) { v.from = v.to = {2024, 7, 8}; }, 6, {"SR-1"}, "Item: 7 - Soap,  Dated: 08-Jul-2024"},
        {"another session",
         [&](FilterValues& v) {
             // The empty session is added when this case runs, once, because the loop calls each
             // setter a single time.
             v.session = addSession(QStringLiteral("2025"), QDate(2025, 1, 1), QDate(2025, 12, 31));
         },
         0, {}, "Item: 7 - Soap,  From: 06-Jul-2024 To 31-Jul-2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilterValues v = july(0);
        v.from = {2024, 7, 6};
        v.item = choose(soap(), QStringLiteral("Soap"));
        v.itemCode = QStringLiteral("7");
        c.set(v);
        const reports::ReportJob j = job(u"frm_rpt_ProductA", v);
        EXPECT_EQ(j.parameters.at(2).toDouble(), c.opening);
        EXPECT_EQ(column(rows(u"frm_rpt_ProductA", v), QStringLiteral("VoucherNo")), c.numbers);
        EXPECT_EQ(j.caption, c.caption);
    }
}

TEST_P(StockReportsTest, TheBatchSummaryGivesOneRowPerItemAndBatch)
{
    setBatch(QStringLiteral("SI-1"), soap(), QStringLiteral("A_1"));
    // SI-2 gets "." while PI-1 and SR-1 keep an empty batch, so the merging of the two has lines
    // of both kinds to work on.
    setBatch(QStringLiteral("SI-2"), soap(), QStringLiteral("."));
    FilterValues v = july(1);
    v.batch = QStringLiteral("A");   // named by no caption: the summary does not apply it
    const reports::ReportJob all = job(u"frm_rpt_ProductA", v);
    EXPECT_EQ(all.design, QStringLiteral("rpt_ProductSummary"));
    EXPECT_EQ(all.title, QStringLiteral("Batch Wise Item Summary Report"));
    EXPECT_EQ(all.caption, QString());
    const auto every = rows(u"frm_rpt_ProductA", v);
    // An empty batch and "." are one batch.
    EXPECT_EQ(column(every, QStringLiteral("ItemName")), (QStringList{"Soap", "Soap", "Tea"}));
    // Without a chosen item the batch is prefixed with the item's name, since "." alone would not
    // tell Soap's row from Tea's.
    EXPECT_EQ(column(every, QStringLiteral("BatchNo")), (QStringList{"Soap - .", "Soap - A_1", "Tea - ."}));
    EXPECT_EQ(column(every, QStringLiteral("Purchase")), (QStringList{"26", "0", "5"}));
    // The "." row of Soap takes SI-2's 6 and A_1 the 12 of SI-1. The batch A_1 shows 0 in because
    // the purchase and the return carry no batch.
    EXPECT_EQ(column(every, QStringLiteral("Sales")), (QStringList{"6", "12", "3"}));
    EXPECT_EQ(column(every, QStringLiteral("Opening")), (QStringList{"0", "0", "0"}));

    v.item = choose(soap(), QStringLiteral("Soap"));
    v.itemCode = QStringLiteral("7");
    v.group = choose(toiletries(), QStringLiteral("Toiletries"));
    const auto one = rows(u"frm_rpt_ProductA", v);
    // With one item chosen the prefix is dropped and only the batch remains.
    EXPECT_EQ(column(one, QStringLiteral("BatchNo")), (QStringList{".", "A_1"}));
    EXPECT_EQ(job(u"frm_rpt_ProductA", v).caption, QStringLiteral("Group: Toiletries, Item: 7 - Soap"));
    // Soap is not in Grocery, so item and group together match nothing: the filters are combined,
    // and the item does not override the group.
    v.group = choose(grocery(), QStringLiteral("Grocery"));
    EXPECT_TRUE(rows(u"frm_rpt_ProductA", v).empty());
}

// The printed page heads every text column by what stands under it: the
// batch summary (one design with the stock summary) its item names and
// batches, the stock summary its item codes and names.
TEST_P(StockReportsTest, TheSummariesHeadEachColumnByWhatItHolds)
{
    setBatch(QStringLiteral("SI-1"), soap(), QStringLiteral("A_1"));
    // Pairs a value expected on the page with the heading that must stand over it. The values have
    // to be exact printed texts, so the batch reads "A_1" with one item chosen and "Soap - A_1"
    // without.
    struct Case {
        const char16_t* screen;
        int style;
        bool itemChosen;
        std::vector<std::pair<QString, QString>> headingOf;   // printed value -> its column's heading
    };
    const Case cases[] = {
        {u"frm_rpt_ProductA", 1, true, {{"Soap", "Item"}, {"A_1", "Batch"}}},
        {u"frm_rpt_ProductA", 1, false, {{"Soap", "Item"}, {"Soap - A_1", "Batch"}, {"Tea - .", "Batch"}}},
        {u"frm_rpt_ProductB", 0, true, {{"7", "Code"}, {"Soap - (7)", "Item"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.screen).toStdString() + " style " + std::to_string(c.style) +
                     (c.itemChosen ? " one item" : " every item"));
        FilterValues v = july(c.style);
        if (c.itemChosen) {
            v.item = choose(soap(), QStringLiteral("Soap"));
            v.itemCode = QStringLiteral("7");
        }
        const std::unique_ptr<report::Report> report = reports::makeReport(job(c.screen, v));
        // The layout gives every text its rectangle, which is what lets a heading be matched to a
        // value by position instead of by the design's column order.
        const std::vector<report::LaidOutPage> pages = report::layoutReport(*report);
        ASSERT_FALSE(pages.empty());
        const report::LaidOutPage& page = pages.front();
        const QString all = page.lines().join('\n');
        // The headings are the texts on the line of the "Opening" heading.
        const report::PlacedItem* opening = page.find(QStringLiteral("Opening"));
        ASSERT_NE(opening, nullptr) << all.toStdString();
        std::vector<const report::PlacedItem*> headings;
        for (const report::PlacedItem& item : page.items) {
            // Tops less than 1 apart count as one line, which absorbs rounding in the layout. The
            // kind is checked so that other placed items do not pass as headings.
            if (item.kind == report::ItemKind::Text && std::abs(item.rect.top() - opening->rect.top()) < 1)
                headings.push_back(&item);
        }
        for (const auto& [value, expected] : c.headingOf) {
            const report::PlacedItem* cell = page.find(value);
            ASSERT_NE(cell, nullptr) << value.toStdString() << " not printed:\n" << all.toStdString();
            // A text found above the headings, in the title or the caption, would not be the
            // column's cell, so the match must lie below them.
            EXPECT_GT(cell->rect.top(), opening->rect.bottom()) << value.toStdString();
            // The heading whose cell shares the most width with the value's.
            const report::PlacedItem* above = nullptr;
            // Starting at 0 means that a heading has to share some width to be taken at all; if
            // none does, the assertion after the loop reports it.
            double shared = 0;
            for (const report::PlacedItem* heading : headings) {
                // Overlap is the smaller right edge less the larger left one. A heading from 10 to
                // 50 over a cell from 40 to 90 shares 50 - 40 = 10, while one from 100 to 140
                // gives 90 - 100 = -10 and is passed over.
                const double overlap = std::min(heading->rect.right(), cell->rect.right()) -
                                       std::max(heading->rect.left(), cell->rect.left());
                if (overlap > shared) {
                    shared = overlap;
                    above = heading;
                }
            }
            ASSERT_NE(above, nullptr) << value.toStdString() << " under no heading:\n" << all.toStdString();
            EXPECT_EQ(above->text, expected) << value.toStdString() << "\n" << all.toStdString();
        }
    }
}

TEST_P(StockReportsTest, GrossProfitNetsReturnsAndCostsAnItemNeverBoughtAtNothing)
{
    addUnboughtSale();
    // Style 0 costs at the average purchase rate and style 1 at the last one. With a single
    // purchase per item they agree, so both cases expect the same figures until PI-2 is posted.
    const struct {
        int style;
        QStringList qty, amount, cost, gross, discount, net;
    } cases[] = {
        {0, {"3", "14", "2"}, {"15", "210", "1000"}, {"0", "140", "800"}, {"15", "70", "200"}, {"0", "0", "100"},
         {"15", "70", "100"}},
        {1, {"3", "14", "2"}, {"15", "210", "1000"}, {"0", "140", "800"}, {"15", "70", "200"}, {"0", "0", "100"},
         {"15", "70", "100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        FilterValues v = july(c.style);
        const auto items = rows(u"frm_rpt_ProductD", v);
        EXPECT_EQ(column(items, QStringLiteral("ItemName")), (QStringList{"Matches", "Soap", "Tea"}));
        EXPECT_EQ(column(items, QStringLiteral("SaleQty")), c.qty);
        EXPECT_EQ(column(items, QStringLiteral("SaleAmount")), c.amount);
        // Cost is the net quantity at the purchase rate: 14 x 10 = 140 for Soap, its bonus pieces
        // not included, and 2 x 400 = 800 for Tea.
        EXPECT_EQ(column(items, QStringLiteral("CostAmount")), c.cost);
        EXPECT_EQ(column(items, QStringLiteral("GrossProfit")), c.gross);
        EXPECT_EQ(column(items, QStringLiteral("Discount")), c.discount);
        // Net profit is gross less discount. Tea makes 1000 - 800 = 200 gross and 200 - 100 = 100
        // net.
        EXPECT_EQ(column(items, QStringLiteral("NetProfit")), c.net);
        const reports::ReportJob j = job(u"frm_rpt_ProductD", v);
        EXPECT_EQ(j.design, QStringLiteral("rpt_ItemCost"));
        EXPECT_EQ(j.title, QStringLiteral("Item Wise Gross Profit Report"));
        ASSERT_EQ(j.parameters.size(), 5u);
        EXPECT_EQ(j.parameters[3], QVariant(false));
    }
    // Two purchases at 10 and 20 average 15 whatever their quantities; the last rate stays PRate2.
    const qint64 voucher = post(QStringLiteral("PI-2"), {2024, 7, 20}, {{410001, 200}, {230002, -200}});
    Q_UNUSED(voucher);
    goods(QStringLiteral("PI-2"), 410001, 200, soap(), 10, 0, 20);
    // At the average of 15 Soap costs 14 x 15 = 210. The purchase is dated the 20th, later than
    // the sales, and still changes their cost.
    EXPECT_EQ(column(rows(u"frm_rpt_ProductD", july(0)), QStringLiteral("CostAmount")),
              (QStringList{"0", "210", "800"}));
    // Style 1 stays at 14 x 10 = 140, because posting PI-2 here leaves the rate stored on the item
    // as it was.
    EXPECT_EQ(column(rows(u"frm_rpt_ProductD", july(1)), QStringLiteral("CostAmount")),
              (QStringList{"0", "140", "800"}));
}

TEST_P(StockReportsTest, EveryGrossProfitFilterNarrowsTheSales)
{
    // The database hands out these keys, so they are looked up by name and not written as numbers.
    const qint64 north = db().scalar(QStringLiteral("SELECT RegionID FROM Region WHERE RegionName = 'North'")).toLongLong();
    const qint64 saddar = db().scalar(QStringLiteral("SELECT AreaID FROM Area WHERE AreaName = 'Saddar'")).toLongLong();
    // Quantities are sales less returns without bonus. Region and area keep only the customer in
    // Saddar, 10 - 2 = 8, because the walk-in sale of 6 has neither.
    const struct {
        const char* name;
        std::function<void(FilterValues&)> set;
        QStringList items, qty;
        QString caption;
    } cases[] = {
        {"none", [](FilterValues&) {}, {"Soap", "Tea"}, {"14", "2"}, " From: 01-Jul-2024 To 31-Jul-2024"},
        {"group", [&](FilterValues& v) { v.group = choose(grocery(), QStringLiteral("Grocery")); }, {"Tea"}, {"2"},
         "Group: Grocery,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"item", [&](FilterValues& v) { v.item = choose(soap(), QStringLiteral("Soap")); }, {"Soap"}, {"14"},
         "Item: Soap,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"region", [&](FilterValues& v) { v.region = choose(north, QStringLiteral("North")); }, {"Soap", "Tea"},
         {"8", "2"}, "Region: North,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"area", [&](FilterValues& v) { v.area = choose(saddar, QStringLiteral("Saddar")); }, {"Soap", "Tea"},
         {"8", "2"}, "Area: Saddar,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"party",
         [](FilterValues& v) {
             v.account = 130001;
             v.accountBox = QStringLiteral("130001");
             v.accountText = QStringLiteral("Cash Sale");
         },
         {"Soap"}, {"6"}, "A/c Title: 130001 - Cash Sale,  From: 01-Jul-2024 To 31-Jul-2024"},
        {"booked by", [](FilterValues& v) { v.bookedBy = {240001, QStringLiteral("Saleem")}; }, {"Soap", "Tea"},
         {"16", "2"}, "Booked By: Saleem,  From: 01-Jul-2024 To 31-Jul-2024"},
        // The range keeps invoice 2 and every return of the period, and names nothing.
        {"invoice numbers",
         [](FilterValues& v) {
             // The range applies to invoices alone. SI-2's 6 less the 2 returned on SR-1 leave 4,
             // and Tea goes because its sale is on invoice 1.
             v.numberFrom = QStringLiteral("2");
             v.numberTo = QStringLiteral("5");
         },
         {"Soap"}, {"4"}, " From: 01-Jul-2024 To 31-Jul-2024"},
        {"dates", [](FilterValues& v) { v.from = v.to = {2024, 7, 5}; }, {"Soap", "Tea"}, {"10", "2"},
         " Date: 05-Jul-2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilterValues v = july(0);
        c.set(v);
        const auto items = rows(u"frm_rpt_ProductD", v);
        EXPECT_EQ(column(items, QStringLiteral("ItemName")), c.items);
        EXPECT_EQ(column(items, QStringLiteral("SaleQty")), c.qty);
        EXPECT_EQ(job(u"frm_rpt_ProductD", v).caption, c.caption);
    }
}

TEST_P(StockReportsTest, TheRateListNamesEachItemWithItsPackAndRates)
{
    const qint64 company = db().insertReturningId(
        QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (1, 'Lever')"), {},
        QStringLiteral("CompanyID"));
    const qint64 rack = db().insertReturningId(QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (1, 'R1')"),
                                               {}, QStringLiteral("RackID"));
    // A loose rate of 15.5 no longer equals the pack rate of 180 over 12 pieces, so the name and
    // the Amount column show which of the two rates each one uses.
    db().exec(QStringLiteral("UPDATE Items SET CompanyID = ?, SRate2 = 15.5 WHERE ItemID = ?"), {company, soap()});
    db().exec(QStringLiteral("UPDATE Items SET RackID = ?, Discontinue = 1 WHERE ItemID = ?"), {rack, tea()});

    // No session and no dates are set, so the list has to come from the items themselves and not
    // from their movements.
    FilterValues v;
    const auto rated = rows(u"frm_rpt_Product", v);
    EXPECT_EQ(column(rated, QStringLiteral("ItemID")), (QStringList{"7", "8"})) << "discontinued items too";
    // The name is built from the item, its pack size and the loose purchase and sale rates, with
    // 15.5 printed unrounded.
    EXPECT_EQ(column(rated, QStringLiteral("ItemName")),
              (QStringList{"Soap [PS= 12] [P@ 10] [S@ 15.5]", "Tea [PS= 1] [P@ 400] [S@ 500]"}));
    // Qty and Amount carry the purchase and sale rate per pack on this design, not a quantity and
    // a value.
    EXPECT_EQ(column(rated, QStringLiteral("Qty")), (QStringList{"120", "400"}));
    EXPECT_EQ(column(rated, QStringLiteral("Amount")), (QStringList{"180", "500"}));
    const reports::ReportJob j = job(u"frm_rpt_Product", v);
    EXPECT_EQ(j.design, QStringLiteral("rpt_ItemList"));
    EXPECT_EQ(j.title, QStringLiteral("Item Wise Rate List Report"));
    EXPECT_EQ(j.caption, QString()) << "no date part";
    EXPECT_EQ(j.parameters.size(), 3u);

    v.style = 1;
    const auto plain = rows(u"frm_rpt_Product", v);
    EXPECT_EQ(column(plain, QStringLiteral("ItemName")), (QStringList{"Soap [PS=12]", "Tea [PS=1]"}));
    // The plain style leaves the rate columns empty instead of zero, and its name keeps only the
    // pack size.
    EXPECT_EQ(column(plain, QStringLiteral("Qty")), (QStringList{"", ""}));
    EXPECT_EQ(job(u"frm_rpt_Product", v).title, QStringLiteral("Item Wise Rate List Report"));

    // The captions hold the filter alone, with no date part or trailing comma after it.
    const struct {
        const char* name;
        std::function<void(FilterValues&)> set;
        QStringList codes;
        QString caption;
    } cases[] = {
        {"group", [&](FilterValues& f) { f.group = choose(grocery(), QStringLiteral("Grocery")); }, {"8"},
         "Group: Grocery"},
        {"company", [&](FilterValues& f) { f.company = choose(company, QStringLiteral("Lever")); }, {"7"},
         "Company: Lever"},
        {"rack", [&](FilterValues& f) { f.rack = choose(rack, QStringLiteral("R1")); }, {"8"}, "Rack: R1"},
        {"item",
         [&](FilterValues& f) {
             f.item = choose(soap(), QStringLiteral("Soap"));
             f.itemCode = QStringLiteral("7");
         },
         {"7"}, "Item: 7 - Soap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilterValues f;
        c.set(f);
        EXPECT_EQ(column(rows(u"frm_rpt_Product", f), QStringLiteral("ItemID")), c.codes);
        EXPECT_EQ(job(u"frm_rpt_Product", f).caption, c.caption);
    }
}

} // namespace

// gtest runs TEST_P bodies only for a suite that has been given parameters, so the suite must be
// named here for the cases above to run.
ORVEX_DB_TEST(StockReportsTest);

} // namespace orvex::test
