/*
 * Checks the invoice list query directly, without a screen, on the shop and invoices that the
 * region fixture sets up. One test runs a table of selections and compares the voucher numbers
 * with their order; the other changes a stored invoice and follows the net amounts, party names
 * and rounded total that come back.
 */
#include "RegionPrintFixture.h"

#include "sales/RegionInvoiceList.h"

namespace orvex::test {
namespace {

using sales::InvoiceSelection;

class RegionInvoiceListTest : public RegionPrintTest {
protected:
    // Reduces the result to voucher numbers in the order returned, so one comparison covers both
    // the choice and the sorting.
    QStringList numbers(const InvoiceSelection& selection)
    {
        QStringList out;
        for (const sales::ListedInvoice& i : sales::listInvoices(db(), selection, settings::appSettings().gCash, 2))
            out << i.number;
        return out;
    }
};

// Each filter of the screen narrows the list by itself and with the others;
// the list runs by date, then as saved.
TEST_P(RegionInvoiceListTest, EachFilterSelectsItsInvoices)
{
    const QDate today = TradeTest::today();
    const QDate before = today.addDays(-3);
    // Fills in today for a day left unset. Cases that test a missing day, or look for SI-5 from
    // three days back, are written without it.
    const auto on = [&](InvoiceSelection s) {
        if (!s.from.isValid())
            s.from = today;
        if (!s.to.isValid())
            s.to = today;
        return s;
    };
    // The expected lists are in result order: SI-5 has the highest number but the earliest day, so
    // it leads wherever the range reaches back to it.
    const struct {
        const char* name;
        InvoiceSelection selection;
        QStringList expected;
    } cases[] = {
        {"the work date, nothing else", on({}), {"SI-1", "SI-2", "SI-3", "SI-4"}},
        {"a region", on({.region = m_north}), {"SI-1", "SI-2", "SI-4"}},
        {"a region and an area", on({.region = m_north, .area = m_mall}), {"SI-1", "SI-4"}},
        {"an area alone", on({.area = m_canal}), {"SI-2"}},
        {"another region", on({.region = m_south}), {"SI-3"}},
        {"a region without invoices", on({.region = m_west}), {}},
        {"a range of days, earliest first", {.region = m_north, .from = before, .to = today},
         {"SI-5", "SI-1", "SI-2", "SI-4"}},
        {"a From day alone", {.from = before}, {"SI-5"}},
        {"a To day alone sets nothing", {.to = before}, {"SI-5", "SI-1", "SI-2", "SI-3", "SI-4"}},
        {"a To day before the From day", {.from = today, .to = before}, {}},
        {"a party", on({.party = 130003}), {"SI-2"}},
        {"an item", on({.item = m_oil}), {"SI-2", "SI-4"}},
        {"a group", on({.group = m_oilGroup}), {"SI-2", "SI-4"}},
        {"a salesman", on({.bookedBy = 240002}), {"SI-2"}},
        {"numbers from and to", on({.numberFrom = 2, .numberTo = 3}), {"SI-2", "SI-3"}},
        {"a From number alone", {.numberFrom = 5}, {"SI-5"}},
        {"a To number alone sets nothing", on({.numberTo = 1}), {"SI-1", "SI-2", "SI-3", "SI-4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers(c.selection), c.expected) << c.name;
}

// The net amount is the invoice's own (tax included); with an item chosen
// only that item's lines and their tax count, with the invoice's other amounts.
TEST_P(RegionInvoiceListTest, NetAmountsAndPartyNames)
{
    const settings::AppSettings& s = settings::appSettings();
    // m_invoice is indexed by voucher number while the list counts from 0, so this invoice is
    // listed[3]. Moving it to the cash account is what brings the customer name into play.
    db().exec(QStringLiteral("UPDATE Voucher SET Expense = 10, Discount = 3, InvDiscount = 2, AddLess = 1,"
                             " BankAccountID = ?, CustomerName = 'Walk-in Aslam' WHERE VoucherID = ?"),
              {s.gCash, m_invoice[4]});
    // Only From is set, which selects that single day, so SI-5 stays out and four invoices remain.
    InvoiceSelection all;
    all.from = TradeTest::today();
    const auto listed = sales::listInvoices(db(), all, s.gCash, 2);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].netAmount, 116) << "goods 100 and tax 16";
    EXPECT_EQ(listed[0].partyName, QStringLiteral("Ali Traders"));
    EXPECT_EQ(listed[0].date, TradeTest::today());
    EXPECT_EQ(listed[1].netAmount, 216);
    // The other amounts are carried with their signs: 216 + 10 - 3 - 2 + 1 = 222.
    EXPECT_EQ(listed[3].netAmount, 216 + 10 - 3 - 2 + 1);
    EXPECT_EQ(listed[3].partyName, QStringLiteral("Walk-in Aslam")) << "the cash account's invoice names its buyer";

    // The same selection is narrowed further, so the day still applies and just SI-2 and SI-4 are
    // left. SI-2 drops from 216 to 100.
    all.item = m_oil;
    const auto oil = sales::listInvoices(db(), all, s.gCash, 2);
    ASSERT_EQ(oil.size(), 2u);
    EXPECT_EQ(oil[0].netAmount, 100) << "the untaxed oil line, without the soap's tax";
    // Adding first would give 332.13. The expected 332.12 is 116 + 216.00 + 0.12, the amounts
    // being brought to two places before they are added.
    EXPECT_EQ(sales::listTotal({116, 216.005, 0.125}, 2), 332.12);
}

ORVEX_DB_TEST(RegionInvoiceListTest);

} // namespace
} // namespace orvex::test
