#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// One journal voucher with the company logo: its lines with their debit and
// credit, the totals and the signature lines.
std::shared_ptr<const report::ReportDesign> buildJournalVoucher();
// One cash voucher in the same form, its lines in one amount column.
std::shared_ptr<const report::ReportDesign> buildCashVoucher();
// One cash voucher as a plain line list.
std::shared_ptr<const report::ReportDesign> buildPlainCashVoucher();

} // namespace orvex::reportlib
