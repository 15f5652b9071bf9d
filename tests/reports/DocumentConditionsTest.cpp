// Each filter of the document reports keeps exactly the goods lines it names,
// alike on both databases.
#include "DocumentReportFixture.h"

#include "reports/DocumentConditions.h"

namespace orvex::test {
namespace {

using reports::Condition;
using reports::FilterValues;

class DocumentConditionsTest : public DocumentReportTest {
protected:
    // "VoucherNo goods" of every document whose goods lines pass, by number.
    QStringList kept(const std::vector<Condition>& conditions, const FilterValues& v)
    {
        reports::Statement s;
        // The condition that is true for all rows gives the query a WHERE from the start, so
        // further conditions can follow whether or not any filter is set.
        s.add(QStringLiteral("SELECT VoucherNo, SUM(ActualAmount) AS Goods FROM VW_Vouchers WHERE 1 = 1"));
        reports::addKinds(s, {QStringLiteral("SI-"), QStringLiteral("SR-"), QStringLiteral("PI-"), QStringLiteral("PR-")});
        reports::addItemLines(s);
        reports::addConditions(s, conditions, v);
        // Grouping makes a document without a passing line vanish from the list instead of showing
        // a sum of zero.
        s.add(QStringLiteral(" GROUP BY VoucherNo ORDER BY VoucherNo"));
        const db::RecordSet rows = db().query(s.sql, s.values);
        QStringList found;
        for (int r = 0; r < rows.recordCount(); ++r)
            found << rows.value(r, "VoucherNo").toString() + QLatin1Char(' ') +
                         QString::number(rows.value(r, "Goods").toDouble());
        return found;
    }

    // Takes the first column of the first row. The region and area queries below have no condition
    // of their own, so they depend on the fixture's tables giving the wanted row first.
    qint64 keyOf(const QString& sql) { return db().query(sql).value(0, 0).toLongLong(); }
};

TEST_P(DocumentConditionsTest, EachFilterKeepsTheGoodsLinesItNames)
{
    const qint64 north = keyOf(QStringLiteral("SELECT RegionID FROM Region"));
    const qint64 saddar = keyOf(QStringLiteral("SELECT AreaID FROM Area"));
    // SI-2 alone receives these three values, so the filters on bill number, deliverer and
    // category each have exactly one document to find.
    db().exec(QStringLiteral("UPDATE Voucher SET BillNo = '77', DeliveredByID = 240001, TransID = 5"
                             " WHERE VoucherNo = 'SI-2'"));
    // Two batches that the pattern "a_1" must both match: the underscore stands for any one
    // character, and the letter case of "A_1" makes no difference.
    db().exec(QStringLiteral("UPDATE VoucherDetails SET BatchNo = 'A_1' WHERE ItemID IS NOT NULL AND Qty = 10"));
    db().exec(QStringLiteral("UPDATE VoucherDetails SET BatchNo = 'ab1' WHERE ItemID IS NOT NULL AND Qty = 6"));
    const qint64 brand = db().insertReturningId(
        QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (1, 'Lever')"), {},
        QStringLiteral("CompanyID"));
    // Company and rack are set on the tea item and not on the documents. Their filters must
    // therefore give the same result as the item filter: PI-1 2000, PR-1 400 and SI-1 1000.
    db().exec(QStringLiteral("UPDATE Items SET CompanyID = ?, RackID = 9 WHERE ItemID = ?"), {brand, tea()});

    // The sums split by item: PI-1 is 2000 of tea plus 240 of toiletries, and SI-1 is 1000 plus
    // 150. A filter on goods shrinks a document's sum, while a filter on the party keeps it whole
    // or drops it.
    const QStringList all{"PI-1 2240", "PR-1 400", "SI-1 1150", "SI-2 90", "SR-1 30"};
    struct Case {
        const char* name;
        std::vector<Condition> conditions;
        // A function rather than ready values, because keys such as tea(), brand and north exist
        // only once the rows are in the database.
        std::function<void(FilterValues&)> set;
        QStringList expected;
    };
    // The first case names many conditions but sets no value, which shows that a listed condition
    // without a value restricts nothing.
    const Case cases[] = {
        {"nothing set", {Condition::Party, Condition::Group, Condition::Item, Condition::Region, Condition::Area,
                         Condition::BookedBy, Condition::DeliveredBy, Condition::Category, Condition::BillNo,
                         Condition::NumberRange, Condition::Batch, Condition::Company, Condition::Rack},
         [](FilterValues&) {}, all},
        {"party", {Condition::Party}, [](FilterValues& v) { v.account = 130002; }, {"SI-1 1150", "SR-1 30"}},
        {"group", {Condition::Group}, [this](FilterValues& v) { v.group.key = toiletries(); },
         {"PI-1 240", "SI-1 150", "SI-2 90", "SR-1 30"}},
        {"item", {Condition::Item}, [this](FilterValues& v) { v.item.key = tea(); },
         {"PI-1 2000", "PR-1 400", "SI-1 1000"}},
        {"region", {Condition::Region}, [&](FilterValues& v) { v.region.key = north; }, {"SI-1 1150", "SR-1 30"}},
        {"area", {Condition::Area}, [&](FilterValues& v) { v.area.key = saddar; }, {"SI-1 1150", "SR-1 30"}},
        {"booked by", {Condition::BookedBy}, [](FilterValues& v) { v.bookedBy.key = 240001; },
         {"SI-1 1150", "SI-2 90"}},
        {"delivered by", {Condition::DeliveredBy}, [](FilterValues& v) { v.deliveredBy.key = 240001; }, {"SI-2 90"}},
        {"category", {Condition::Category}, [](FilterValues& v) { v.category.key = 5; }, {"SI-2 90"}},
        {"Ref. No trimmed", {Condition::BillNo}, [](FilterValues& v) { v.billNo = QStringLiteral(" 77 "); },
         {"SI-2 90"}},
        {"blank Ref. No", {Condition::BillNo}, [](FilterValues& v) { v.billNo = QStringLiteral("  "); }, all},
        {"dates", {Condition::Dates},
         [](FilterValues& v) {
             v.from = {2024, 7, 6};
             v.to = {2024, 7, 8};
         },
         {"SI-2 90", "SR-1 30"}},
        {"one number", {Condition::NumberRange}, [](FilterValues& v) { v.numberFrom = QStringLiteral("2"); },
         {"SI-2 90"}},
        {"a range", {Condition::NumberRange},
         [](FilterValues& v) {
             // The bounds are compared as fractions and not rounded: 0.5 to 1.9 lets number 1
             // through and keeps 2 out. With From alone the number must be equal, so 1.5 finds
             // nothing, and To alone is ignored.
             v.numberFrom = QStringLiteral("0.5");
             v.numberTo = QStringLiteral("1.9");
         },
         {"PI-1 2240", "PR-1 400", "SI-1 1150", "SR-1 30"}},
        {"a fraction alone", {Condition::NumberRange}, [](FilterValues& v) { v.numberFrom = QStringLiteral("1.5"); },
         {}},
        {"To alone", {Condition::NumberRange}, [](FilterValues& v) { v.numberTo = QStringLiteral("1"); }, all},
        {"batch pattern", {Condition::Batch}, [](FilterValues& v) { v.batch = QStringLiteral("a_1"); },
         {"SI-1 150", "SI-2 90"}},
        {"batch backslash", {Condition::Batch}, [](FilterValues& v) { v.batch = QStringLiteral("\\"); }, {}},
        {"company", {Condition::Company}, [&](FilterValues& v) { v.company.key = brand; },
         {"PI-1 2000", "PR-1 400", "SI-1 1000"}},
        {"rack", {Condition::Rack}, [](FilterValues& v) { v.rack.key = 9; }, {"PI-1 2000", "PR-1 400", "SI-1 1000"}},
        {"session", {Condition::Session}, [](FilterValues& v) { v.session = -1; }, {}},
    };
    for (const Case& c : cases) {
        // New filter values for each case, so nothing set by an earlier case can narrow a later
        // one.
        FilterValues v;
        c.set(v);
        EXPECT_EQ(kept(c.conditions, v), c.expected) << c.name;
    }
}

ORVEX_DB_TEST(DocumentConditionsTest);

} // namespace
} // namespace orvex::test
