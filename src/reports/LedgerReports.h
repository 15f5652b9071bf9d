#pragma once

#include "FilterValues.h"
#include "RowShapes.h"

#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::reports {

// The rows of an account's ledger with its opening: the session's opening
// plus the account's lines of the session before From.
struct LedgerRun {
    double opening = 0;
    std::vector<NamedRow> rows;
};

// "Ledger A": every line of the account in the session and period, by date,
// document and line, as rpt_AccountLedgerReport takes them.
LedgerRun accountLedgerA(db::Connection& connection, const FilterValues& values);

// "Ledger B": the account's own lines on every document but the sale and
// purchase invoices and returns, and the item lines of those documents whose
// party is the account, merged by date, document and line, as
// rpt_AccountLedgerReportB takes them. A document's net and cash figures
// stand on its first item row only.
LedgerRun accountLedgerB(db::Connection& connection, const FilterValues& values);

} // namespace orvex::reports
