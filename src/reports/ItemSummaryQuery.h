#pragma once

#include "DocumentConditions.h"

#include <QStringList>

#include <vector>

namespace orvex::reports {

// The rows an item summary gives, each the columns of its design:
//   ItemTotals   rpt_InvoiceE: per item, quantity with bonus and goods value
//   ItemFigures  rpt_InvoiceJ: per item, quantity, bonus, goods, tax, gross, discount, net
//   AreaItems    rpt_AreaWiseSummarizeA/B: per area of the party and item
//   GroupItems   rpt_InvoiceF: per group and item, quantity with bonus and goods value
enum class SummaryShape { ItemTotals, ItemFigures, AreaItems, GroupItems };

// What an item summary sums: the item lines of the documents of the kinds,
// under the conditions (in the screen's order).
struct ItemSummaryQuery {
    QStringList kinds;                   // "SI-", "PR-", ...
    // The returns of each kind ("SR-" for "SI-", "PR-" for "PI-") are read too
    // and subtracted: every figure of a return line counts negative.
    bool netOfReturns = false;
    SummaryShape shape = SummaryShape::ItemTotals;
    std::vector<Condition> conditions;
};

} // namespace orvex::reports
