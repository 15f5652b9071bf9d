#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The vouchers of a period line by line, grouped by date and document, with
// each document's and the report's totals; the period under the title.
std::shared_ptr<const report::ReportDesign> buildDailyVouchers();
// The same lines as one table with their date and number; totals.
std::shared_ptr<const report::ReportDesign> buildDailyVoucher();
// The lines grouped by document, with a sale number column; the filter
// caption under the title.
std::shared_ptr<const report::ReportDesign> buildDailyVoucher3();
// The lines grouped by account: the account-wise transaction ledger.
std::shared_ptr<const report::ReportDesign> buildDailyVoucher4();

} // namespace orvex::reportlib
