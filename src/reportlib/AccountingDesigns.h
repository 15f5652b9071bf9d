#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The chart of accounts, one line per account.
std::shared_ptr<const report::ReportDesign> buildChartOfAccounts();
// Per account: opening balance, period debit and credit, closing balance.
std::shared_ptr<const report::ReportDesign> buildTrialBalance2();
// The trial balance with the account hierarchy: group rows bold and indented
// by level, totals over the detail rows.
std::shared_ptr<const report::ReportDesign> buildTrialBalanceDetail();

} // namespace orvex::reportlib
