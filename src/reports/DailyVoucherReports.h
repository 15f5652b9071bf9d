#pragma once

#include "FilterValues.h"
#include "ReportScreenConfig.h"
#include "RowShapes.h"

#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::reports {

// Whether the typed or chosen voucher kind leaves the cash lines out in the
// styles with the cash filter: "CP" or "CR", trimmed, in any letter case.
bool leavesCashOut(const QString& voucherKind);

// The daily vouchers: every line of the period's vouchers narrowed by the
// entry type, voucher kind, session, parent and account that are set. With
// the cash filter the lines of the cash account `cash` are left out of the
// cash payments and receipts, the rows carry an empty SalesVNo and `Remarks`,
// and they come in number order (as text) within a date; without it they come
// in entry order and the remarks stand as `Description`. Grouped by account,
// each account's rows come together in that order.
std::vector<NamedRow> dailyVouchers(db::Connection& connection, const FilterValues& values,
                                    const QueryOptions& options, qint64 cash);

} // namespace orvex::reports
