#pragma once

#include "TradeLine.h"

#include <vector>

namespace orvex::trade {

enum class TotalsPolicy { SaleGross, SaleNetSum, Plain, Pack, Stock, Order };
enum class InvDisc { None, AmountOnly, Coupled };
enum class CashBox { None, Editable, Hidden, CappedAtNet };

// Of a coupled percent and amount pair, the one typed last; the other is
// computed from it whenever the totals change.
enum class DiscountMaster { Percent, Amount };

struct TotalsRules {
    TotalsPolicy policy = TotalsPolicy::SaleGross;
    InvDisc invDisc = InvDisc::AmountOnly;
    CashBox cash = CashBox::Editable;
    bool addLess = false;      // the document counts an Add/Less amount into its net
    int decimals = 0;
};

// What the user typed in the totals boxes.
struct TypedTotals {
    double expense = 0;
    double invDiscPercent = 0;
    double invDiscAmount = 0;   // also the typed Discount of stock vouchers
    DiscountMaster master = DiscountMaster::Amount;
    double addLess = 0;
    double cash = 0;
    double banknote = 0;
    bool cashParty = false;     // the kind's cash party: the cash equals the net
};

struct Totals {
    int count = 0;
    double amount = 0;          // the line amounts
    double tax = 0;
    double itemDiscount = 0;
    double netSum = 0;          // the line nets
    double expense = 0;
    double gross = 0;           // TotalAmount
    double invDiscPercent = 0;
    double invDiscount = 0;
    double addLess = 0;
    double net = 0;
    double cash = 0;
    double balance = 0;         // net less cash
    double change = 0;          // banknote less net, shown only
    // A coupled invoice discount amount was typed past what the invoice allows.
    bool invDiscountCapped = false;
};

// The document's totals: line sums rounded after each row, then gross and
// net by the policy, the invoice discount (coupled pairs capped at what the
// lines leave after their own discounts), the cash (equal to the net for the
// cash party, capped at the net where the box is capped).
Totals computeTotals(const std::vector<TradeLine>& lines, const TypedTotals& typed, const TotalsRules& rules);

} // namespace orvex::trade
