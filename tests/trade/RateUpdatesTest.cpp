/*
 * Checks which documents change an item's two stored purchase rates, and to what values. The first
 * test calls ratesFromLine() on lines built in memory and needs no database. The second saves real
 * documents through DocumentStore and reads PRate and PRate2 back from Items. Its steps share the
 * same items and run in order, so a later check builds on the rates an earlier one left.
 */
#include "TradeStoreFixture.h"

#include "trade/RateUpdates.h"

namespace orvex::test {
namespace {

using namespace trade;

TEST(RatesFromLine, UnitRatePackAndLooseAndNone)
{
    TradeLine unit;
    unit.rate = 10.125;
    TradeLine pack;
    pack.packRate = 100;
    pack.rate = 8.3333;
    // The cases hold pointers to the two lines above, which therefore have to outlive the table.
    struct Case {
        RatePolicy policy;
        const TradeLine* line;
        double inUnit;
        double pRate;
        double pRate2;
    };
    // Under UnitRate the second rate is the unit rate unchanged and the first is rate x pack size:
    // 10.125 x 12 = 121.5. Under PackAndLoose both rates come straight from the line and the pack
    // size of 12 changes neither.
    const Case cases[] = {
        {RatePolicy::UnitRate, &unit, 12, 121.5, 10.125},   // the pack rate from the unit rate
        {RatePolicy::UnitRate, &unit, 0, 10.125, 10.125},   // no pack size: the rate itself
        {RatePolicy::UnitRate, &unit, 2, 20.25, 10.125},
        {RatePolicy::UnitRate, &unit, 0.5, 5.06, 10.125},   // 5.0625 rounded to 2 places
        {RatePolicy::PackAndLoose, &pack, 12, 100, 8.3333},
    };
    for (const Case& c : cases) {
        const std::optional<ItemRates> rates = ratesFromLine(c.policy, *c.line, c.inUnit, 2);
        ASSERT_TRUE(rates.has_value());
        EXPECT_DOUBLE_EQ(rates->pRate, c.pRate) << c.inUnit;
        EXPECT_DOUBLE_EQ(rates->pRate2, c.pRate2) << c.inUnit;
    }
    // An empty result, rather than zero rates, means that the item keeps the rates it has.
    EXPECT_FALSE(ratesFromLine(RatePolicy::None, unit, 12, 2).has_value());
}

class RateUpdatesTest : public TradeStoreTest {
protected:
    // Returns PRate first and PRate2 second, the order the Rates pairs below rely on.
    std::pair<double, double> rates(qint64 item)
    {
        const db::RecordSet rs = db().query(QStringLiteral("SELECT PRate, PRate2 FROM Items WHERE ItemID = ?"), {item});
        return {rs.field(0).toDouble(), rs.field(1).toDouble()};
    }
    void setRates(qint64 item, double pRate, double pRate2)
    {
        db().exec(QStringLiteral("UPDATE Items SET PRate = ?, PRate2 = ? WHERE ItemID = ?"), {pRate, pRate2, item});
    }
};

// A new purchase invoice sets the rates it bought at: by the unit rate on the
// standard and fat screens, by pack and loose rates on the pack screen. The
// last line of an item wins. Returns, sales, updates and deletes change none.
TEST_P(RateUpdatesTest, NewPurchaseInvoicesOnlySetTheItemsRates)
{
    const auto save = [&](const char* name, std::vector<TradeLine> lines) {
        const ScreenSetup s = screenSetup(name);
        DocumentStore store(db(), s.store);
        // Sale documents are booked to the customer, and the others used here, the stock voucher
        // included, to the supplier.
        const qint64 party = s.store.kind->money == MoneySet::Sale ? Customer : Supplier;
        return store.saveNew(document(s, std::move(lines), party), context(*s.store.kind)).id;
    };
    using Rates = std::pair<double, double>;

    const ScreenSetup pi = screenSetup("PI");
    // The soap appears twice: its first line alone would give 9 x 12 = 108, but the last one gives
    // 120.
    const qint64 invoice = save("PI", {line(pi, m_soap, 2, 9), line(pi, m_nails, 10, 7.5), line(pi, m_soap, 1, 10)});
    EXPECT_EQ(rates(m_soap), Rates(120, 10)) << "pack of 12 at 10 a unit; the later line wins";
    EXPECT_EQ(rates(m_nails), Rates(7.5, 7.5)) << "no pack size";

    const ScreenSetup pi3 = screenSetup("PI3");
    TradeLine fat = line(pi3, m_oil, 37, 1000);
    fat.fat = 4.3;
    // The fat is set after line() has built the line, so its amounts are computed again before
    // saving.
    computeLine(pi3.store.model, fat, 2);
    save("PI3", {fat});
    EXPECT_EQ(rates(m_oil), Rates(6000, 1000)) << "per net unit, pack of 6";

    const ScreenSetup pi2 = screenSetup("PI2");
    save("PI2", {line(pi2, m_soap, 2, 100)});
    // The loose rate keeps four decimals: 100 / 12 = 8.3333.
    EXPECT_EQ(rates(m_soap), Rates(100, 8.3333)) << "the pack rate and the loose rate of 100 / 12";

    // Marker values that none of the following documents would produce, so that any write to the
    // rates shows.
    setRates(m_soap, 1, 2);
    const ScreenSetup pr = screenSetup("PR");
    save("PR", {line(pr, m_soap, 1, 50)});
    const ScreenSetup si = screenSetup("SI");
    save("SI", {line(si, m_soap, 1, 70)});
    const ScreenSetup stockReceive = screenSetup("STR");
    save("STR", {line(stockReceive, m_soap, 1, 40)});
    EXPECT_EQ(rates(m_soap), Rates(1, 2)) << "returns, sales and stock vouchers change no rate";

    DocumentStore store(db(), pi.store);
    store.update(invoice, document(pi, {line(pi, m_soap, 1, 30)}, Supplier), context(*pi.store.kind));
    // Deleting the invoice does not bring back the rates from before it either.
    store.remove(invoice);
    EXPECT_EQ(rates(m_soap), Rates(1, 2)) << "an update or a delete changes no rate";
}

ORVEX_DB_TEST(RateUpdatesTest);

} // namespace
} // namespace orvex::test
