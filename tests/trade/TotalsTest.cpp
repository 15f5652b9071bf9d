/*
 * Pins down the arithmetic of computeTotals, which turns a document's lines, the typed footer
 * values and a screen's rules into totals. The rules choose how gross and net are built, how the
 * invoice discount and the cash box behave, whether add/less counts, and the money places.
 * Expected figures are worked by hand from small lines, so a changed formula shows up as a wrong
 * number.
 */
#include "trade/Totals.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using namespace trade;

// Builds a line whose net agrees with its parts, as the policies read different fields:
// priced(290, 5, 29) has net 290 + 5 - 29 = 266.
TradeLine priced(double amount, double tax = 0, double disc = 0)
{
    TradeLine l;
    l.amount = amount;
    l.taxAmount = tax;
    l.discAmount = disc;
    l.net = amount + tax - disc;
    return l;
}

TEST(Totals, WorkedExamplesOfEachPolicy)
{
    TypedTotals typed;
    typed.expense = 20;
    typed.invDiscAmount = 5;
    const std::vector<TradeLine> lines{priced(300, 0, 4), priced(100, 0, 6)};

    // Gross is the amounts plus expense, 400 + 20 = 420; both discounts come off afterwards, 420 -
    // 10 - 5 = 405.
    const Totals gross = computeTotals(lines, typed, {TotalsPolicy::SaleGross, InvDisc::AmountOnly,
                                                      CashBox::Editable, true, 2});
    EXPECT_DOUBLE_EQ(gross.amount, 400);
    EXPECT_DOUBLE_EQ(gross.itemDiscount, 10);
    EXPECT_DOUBLE_EQ(gross.gross, 420);
    EXPECT_DOUBLE_EQ(gross.net, 405);

    // Here the item discounts are already inside the line nets, 296 + 94 = 390, so gross is 410
    // and only the invoice discount of 5 is still to come off. Both policies reach the same net of
    // 405.
    const Totals netSum = computeTotals(lines, typed, {TotalsPolicy::SaleNetSum, InvDisc::Coupled, CashBox::Hidden,
                                                       true, 2});
    EXPECT_DOUBLE_EQ(netSum.netSum, 390);
    EXPECT_DOUBLE_EQ(netSum.gross, 410);
    EXPECT_DOUBLE_EQ(netSum.net, 405);

    // Pack: 290 + 33.33, tax 5, disc 29, expense 10, invoice discount 8.33, cash 300.
    TypedTotals packTyped;
    packTyped.expense = 10;
    packTyped.invDiscAmount = 8.33;
    packTyped.cash = 300;
    // Tax and expense enter the gross, 323.33 + 5 + 10 = 338.33; the discounts leave 338.33 - 29 -
    // 8.33 = 301, and cash of 300 leaves a balance of 1.
    const Totals pack = computeTotals({priced(290, 5, 29), priced(33.33)}, packTyped,
                                      {TotalsPolicy::Pack, InvDisc::Coupled, CashBox::CappedAtNet, false, 2});
    EXPECT_DOUBLE_EQ(pack.gross, 338.33);
    EXPECT_DOUBLE_EQ(pack.net, 301);
    EXPECT_DOUBLE_EQ(pack.balance, 1);
}

TEST(Totals, AddLessCountsIntoTheNetOnlyWhereTheScreenHasIt)
{
    TypedTotals typed;
    typed.addLess = 7;
    const std::vector<TradeLine> lines{priced(100)};
    EXPECT_DOUBLE_EQ(computeTotals(lines, typed, {TotalsPolicy::SaleGross, InvDisc::AmountOnly, CashBox::Editable,
                                                  true, 2}).net,
                     107);
    EXPECT_DOUBLE_EQ(computeTotals(lines, typed, {TotalsPolicy::Plain, InvDisc::AmountOnly, CashBox::Editable,
                                                  false, 2}).net,
                     100);
    // Add/less is signed: a negative value lowers the net, 100 - 7 = 93.
    typed.addLess = -7;
    EXPECT_DOUBLE_EQ(computeTotals(lines, typed, {TotalsPolicy::SaleGross, InvDisc::AmountOnly, CashBox::Editable,
                                                  true, 2}).net,
                     93);
}

TEST(Totals, CoupledInvoiceDiscount)
{
    // With coupled boxes the one typed last, the master, decides and the other is derived from it.
    // The percent is taken of the gross of 200, while the cap is gross less item discount, 180, so
    // no percent above 90 can stand.
    const TotalsRules coupled{TotalsPolicy::SaleGross, InvDisc::Coupled, CashBox::Editable, false, 2};
    const std::vector<TradeLine> lines{priced(200, 0, 20)};   // gross 200, item discount 20
    struct Case {
        const char* what;
        DiscountMaster master;
        double percent, amount;
        double wantPercent, wantAmount;
    };
    // For 95 percent the amount would be 190, above 180, so it becomes 180 and the percent is
    // worked back to 90. In the zero percent case the 33 left in the amount box must be ignored,
    // because percent is the master. A typed 0.505 rounds to 0.50 first, and the percent of 0.25
    // comes from that rounded amount.
    const Case cases[] = {
        {"percent gives the amount", DiscountMaster::Percent, 10, 0, 10, 20},
        {"percent above 100 is capped at what the lines leave, the percent following", DiscountMaster::Percent, 150,
         0, 90, 180},
        {"a percent whose amount passes the cap follows the capped amount", DiscountMaster::Percent, 95, 0, 90, 180},
        {"percent 0 empties both", DiscountMaster::Percent, 0, 33, 0, 0},
        {"amount gives the percent", DiscountMaster::Amount, 0, 30, 15, 30},
        {"amount capped at gross less item discount", DiscountMaster::Amount, 0, 500, 90, 180},
        {"a typed amount counts to the money places, a half to even", DiscountMaster::Amount, 0, 0.505, 0.25, 0.5},
        {"and a half up to the even neighbour", DiscountMaster::Amount, 0, 0.515, 0.26, 0.52},
    };
    for (const Case& c : cases) {
        TypedTotals typed;
        typed.master = c.master;
        typed.invDiscPercent = c.percent;
        typed.invDiscAmount = c.amount;
        const Totals t = computeTotals(lines, typed, coupled);
        EXPECT_DOUBLE_EQ(t.invDiscPercent, c.wantPercent) << c.what;
        EXPECT_DOUBLE_EQ(t.invDiscount, c.wantAmount) << c.what;
        EXPECT_GE(t.net, 0) << c.what;
        EXPECT_DOUBLE_EQ(t.net, 180 - c.wantAmount) << c.what;
        // The flag is raised only when a typed amount was cut down; a percent that runs into the
        // cap leaves it unset.
        EXPECT_EQ(t.invDiscountCapped, c.master == DiscountMaster::Amount && c.amount > 180) << c.what;
    }
}

TEST(Totals, ZeroGrossKeepsThePercentAndTakesNoAmount)
{
    // Without lines the gross is zero and no percent can be derived by dividing by it. The typed 5
    // percent therefore survives although amount is the master, and the typed 12 is dropped, which
    // keeps the net from going below zero.
    TypedTotals typed;
    typed.master = DiscountMaster::Amount;
    typed.invDiscAmount = 12;
    typed.invDiscPercent = 5;
    const Totals t = computeTotals({}, typed, {TotalsPolicy::Pack, InvDisc::Coupled, CashBox::CappedAtNet, false, 2});
    EXPECT_EQ(t.gross, 0);
    EXPECT_EQ(t.invDiscount, 0);
    EXPECT_EQ(t.invDiscPercent, 5);
    EXPECT_EQ(t.net, 0);
}

TEST(Totals, PercentMasterFollowsALineChange)
{
    TypedTotals typed;
    typed.master = DiscountMaster::Percent;
    typed.invDiscPercent = 10;
    const TotalsRules rules{TotalsPolicy::SaleGross, InvDisc::Coupled, CashBox::Editable, false, 2};
    EXPECT_DOUBLE_EQ(computeTotals({priced(100)}, typed, rules).invDiscount, 10);
    EXPECT_DOUBLE_EQ(computeTotals({priced(100), priced(50)}, typed, rules).invDiscount, 15);
}

TEST(Totals, CashFollowsTheBoxAndTheCashParty)
{
    TypedTotals typed;
    typed.cash = 150;
    const std::vector<TradeLine> lines{priced(100)};
    // The same 150 in cash against a net of 100 is cut to 100 by the capped box but stands in the
    // editable one.
    EXPECT_DOUBLE_EQ(computeTotals(lines, typed, {TotalsPolicy::Pack, InvDisc::Coupled, CashBox::CappedAtNet, false,
                                                  2}).cash,
                     100);
    EXPECT_DOUBLE_EQ(computeTotals(lines, typed, {TotalsPolicy::SaleGross, InvDisc::AmountOnly, CashBox::Editable,
                                                  false, 2}).cash,
                     150);
    // A cash party pays in full: the cash is set to the net of 100 whatever was typed, here 0, so
    // nothing stays owing.
    typed.cashParty = true;
    typed.cash = 0;
    const Totals cashSale = computeTotals(lines, typed, {TotalsPolicy::SaleGross, InvDisc::AmountOnly,
                                                         CashBox::Editable, false, 2});
    EXPECT_DOUBLE_EQ(cashSale.cash, 100);
    EXPECT_DOUBLE_EQ(cashSale.balance, 0);
}

TEST(Totals, RunningSumsRoundAfterEachRow)
{
    // Rounding once at the end would give 0.375 -> 0.38, so this result tells the two ways apart.
    const std::vector<TradeLine> lines{priced(0.125), priced(0.125), priced(0.125)};
    const Totals t = computeTotals(lines, {}, {TotalsPolicy::Plain, InvDisc::AmountOnly, CashBox::Editable, false, 2});
    // 0.125 -> 0.12, 0.245 -> 0.24, 0.365 -> 0.36 (halves to even).
    EXPECT_DOUBLE_EQ(t.amount, 0.36);
    EXPECT_EQ(t.count, 3);
}

TEST(Totals, StockAndOrderPolicies)
{
    TypedTotals typed;
    typed.expense = 5;
    typed.invDiscAmount = 2;
    // Expense is added and the invoice discount taken off: 40 + 5 = 45, then 45 - 2 = 43.
    const Totals stock = computeTotals({priced(40)}, typed, {TotalsPolicy::Stock, InvDisc::AmountOnly, CashBox::None,
                                                             false, 2});
    EXPECT_DOUBLE_EQ(stock.gross, 45);
    EXPECT_DOUBLE_EQ(stock.net, 43);
    // An order only counts and sums its lines: the net stays zero although the lines come to 42
    // and an expense and a discount are still typed.
    const Totals order = computeTotals({priced(40), priced(2)}, typed, {TotalsPolicy::Order, InvDisc::None,
                                                                        CashBox::None, false, 2});
    EXPECT_EQ(order.count, 2);
    EXPECT_DOUBLE_EQ(order.amount, 42);
    EXPECT_EQ(order.net, 0);
}

} // namespace
} // namespace orvex::test
