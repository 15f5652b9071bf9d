#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The profit and loss: per revenue or expense account its balance (opening +
// debit - credit) as income or expense, totals and the net profit or loss.
std::shared_ptr<const report::ReportDesign> buildProfitAndLoss2();
// The same figures with the expense column first, for the second style.
std::shared_ptr<const report::ReportDesign> buildProfitAndLoss3();

} // namespace orvex::reportlib

namespace orvex::reportlib {

// The balance sheet in parts: assets, liabilities and capital, and the
// current profit or loss, each a sub-report; the main rows carry every
// account's figures for the side totals.
std::shared_ptr<const report::ReportDesign> buildBalanceSheet5();
// The balance sheet as one list: each account's balance on its side, the
// current profit or loss among the liabilities, side totals.
std::shared_ptr<const report::ReportDesign> buildBalanceSheet6();

} // namespace orvex::reportlib
