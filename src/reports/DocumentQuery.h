#pragma once

#include "DocumentConditions.h"

#include <QString>

#include <vector>

namespace orvex::reports {

// How a document summary's rows are laid into its design's columns.
enum class DocumentShape {
    None,
    SaleSummary,        // 9 columns, the stored customer name, the expense as ServiceCharges
    SaleSummaryFull,    // 13 columns: with Ref. No, father name, category and cash
    ReturnSummary,      // 9 columns, the cash-sale rule, the Add/Less in the bill
    PurchaseSummary,    // 9 columns, the cash-sale rule, no Add/Less
    Dispatch,           // the dispatch text and the bill; the other four figures 0
    FinalDispatch,      // sale, returns, recovery, previous and final balance per party
};

// What a document summary style reads: one statement per document of a kind,
// with the screen's conditions in its order.
struct DocumentQuery {
    QString kind;                          // "SI-", "SR-", "PI-", "PR-"
    std::vector<Condition> conditions;     // in the screen's order; Dates and NumberRange included
    DocumentShape shape = DocumentShape::None;
    bool withReturns = false;              // the sale returns follow the invoices, every amount negated
    bool areaColumn = false;               // the rows carry the area's name (the area styles)
};

} // namespace orvex::reports
