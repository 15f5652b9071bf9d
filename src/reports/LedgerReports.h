#pragma once

#include "FilterValues.h"
#include "ReportScreenConfig.h"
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

// The day book of the cash account `cash`: the lines of the cash vouchers on
// every other account and, with "Include All Vouchers", the cash account's
// lines of every other document with their sides exchanged; merged by date,
// document and line. Credit is money into the cash account, Debit money out.
// The opening is the cash account's balance before From.
// The income part keeps the money into the cash account only, the expense
// part the money out.
LedgerRun dayBook(db::Connection& connection, const FilterValues& values, const QueryOptions& options, qint64 cash,
                  CashPart part = CashPart::All);

} // namespace orvex::reports
