#pragma once

#include "DocumentReports.h"

namespace orvex::reports {

// The final dispatch summary: each invoice with its sale, and on its party's
// first row the party's returns, recoveries, balance before From and current
// balance. The invoice-number range limits the invoices only.
ShapedRows finalDispatch(db::Connection& connection, const DocumentQuery& query, const FilterValues& values,
                         const settings::AppSettings& s);

} // namespace orvex::reports
