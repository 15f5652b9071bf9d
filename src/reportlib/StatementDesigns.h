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
