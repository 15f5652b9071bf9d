/*
 * Works out the money figures of a document from its lines and from what was typed in the totals
 * boxes. computeTotals goes in a fixed order, line sums, gross, invoice discount, net, cash,
 * balance, because each step reads the figures before it. coupleInvoiceDiscount settles the
 * percent and amount pair within the cap that the policy sets. Nothing is kept between calls.
 */
#include "Totals.h"

#include "platform/ui/NumberText.h"

#include <algorithm>

namespace orvex::trade {

namespace {

using ui::roundHalfEven;

// The coupled invoice discount: the master value decides, the other follows.
void coupleInvoiceDiscount(Totals& t, const TypedTotals& typed, double cap, int d)
{
    const double base = t.gross;
    if (typed.master == DiscountMaster::Percent) {
        const double percent = std::min(typed.invDiscPercent, 100.0);
        if (percent <= 0) {
            t.invDiscPercent = 0;
            t.invDiscount = 0;
            return;
        }
        const double amount = base > 0 ? roundHalfEven(percent * base / 100.0, d) : 0;
        // Line discounts larger than the gross make the cap negative; the discount then stops at
        // 0.
        const double most = std::max(cap, 0.0);
        t.invDiscPercent = percent;
        t.invDiscount = amount;
        if (amount > most) {
            // Capped: the percent is the share the capped amount takes.
            t.invDiscount = most;
            // With a gross of 1000, a cap of 900 and 95 percent typed, 950 becomes 900 and the
            // percent 90. The gross is above 0 here, since otherwise the amount would be 0 and
            // could not pass the cap.
            t.invDiscPercent = roundHalfEven(most / base * 100.0, d);
        }
        return;
    }
    // A typed amount counts to the money places, as every typed figure does.
    const double asTyped = roundHalfEven(std::max(typed.invDiscAmount, 0.0), d);
    const double amount = std::min(asTyped, std::max(cap, 0.0));
    t.invDiscount = amount;
    // With no gross there is nothing to take a share of: the percent stays.
    t.invDiscPercent = base > 0 ? roundHalfEven(amount / base * 100.0, d) : typed.invDiscPercent;
    if (base <= 0)
        t.invDiscount = 0;
    // Compared with the rounded figure, so rounding alone does not count as a cap; an amount typed
    // with no gross does.
    t.invDiscountCapped = t.invDiscount < asTyped;
}

} // namespace

Totals computeTotals(const std::vector<TradeLine>& lines, const TypedTotals& typed, const TotalsRules& rules)
{
    const int d = rules.decimals;
    Totals t;
    for (const TradeLine& line : lines) {
        ++t.count;
        // Rounding at each row matters: at 0 decimals, three lines of 0.4 sum to 0, not 1.
        t.amount = roundHalfEven(t.amount + line.amount, d);
        t.tax = roundHalfEven(t.tax + line.taxAmount, d);
        t.itemDiscount = roundHalfEven(t.itemDiscount + line.discAmount, d);
        t.netSum = roundHalfEven(t.netSum + line.net, d);
    }
    // An order keeps its line sums; every later figure stays 0.
    if (rules.policy == TotalsPolicy::Order)
        return t;

    t.expense = roundHalfEven(std::max(typed.expense, 0.0), d);
    t.addLess = rules.addLess ? roundHalfEven(typed.addLess, d) : 0;

    double cap = 0;   // the most the invoice discount may take
    switch (rules.policy) {
    case TotalsPolicy::SaleNetSum:
        t.gross = roundHalfEven(t.expense + t.netSum, d);
        cap = t.gross;
        break;
    case TotalsPolicy::Stock:
        t.gross = roundHalfEven(t.amount + t.expense, d);
        cap = t.gross;
        break;
    default:
        // SaleGross, Plain and Pack come here. Amount 1000, tax 50, expense 20 and line discounts
        // of 70 give a gross of 1070 and a cap of 1000.
        t.gross = roundHalfEven(t.tax + t.amount + t.expense, d);
        cap = t.gross - t.itemDiscount;
        break;
    }

    switch (rules.invDisc) {
    case InvDisc::None:
        break;
    case InvDisc::AmountOnly:
        t.invDiscount = roundHalfEven(std::max(typed.invDiscAmount, 0.0), d);
        break;
    case InvDisc::Coupled:
        coupleInvoiceDiscount(t, typed, cap, d);
        break;
    }

    switch (rules.policy) {
    case TotalsPolicy::SaleNetSum:
        t.net = roundHalfEven(t.gross - t.invDiscount + t.addLess, d);
        break;
    case TotalsPolicy::Stock:
        t.net = roundHalfEven(t.gross - t.invDiscount, d);
        break;
    default:
        t.net = roundHalfEven(t.gross - t.itemDiscount - t.invDiscount + t.addLess, d);
        break;
    }

    if (rules.cash != CashBox::None) {
        t.cash = roundHalfEven(std::max(typed.cash, 0.0), d);
        // The cash party's typed cash is ignored. For others, 700 typed on a net of 500 becomes
        // 500 in a capped box; elsewhere it stays and the balance is -200.
        if (typed.cashParty)
            t.cash = std::max(t.net, 0.0);
        else if (rules.cash == CashBox::CappedAtNet)
            t.cash = std::min(t.cash, std::max(t.net, 0.0));
    }
    t.balance = roundHalfEven(t.net - t.cash, d);
    // Negative when the banknote does not cover the net: 500 against 620 gives -120.
    t.change = typed.banknote > 0 ? roundHalfEven(typed.banknote - t.net, d) : 0;
    return t;
}

} // namespace orvex::trade
