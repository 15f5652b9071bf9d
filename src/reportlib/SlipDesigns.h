#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The counter slips on an 80 mm roll: company and party at the top, one line
// per item with quantity, rate and amount, then expense, discount and the
// net total with the warranty text and the footer.
std::shared_ptr<const report::ReportDesign> buildSlipA();
// The same with the items' Urdu names, right to left.
std::shared_ptr<const report::ReportDesign> buildSlipB();

} // namespace orvex::reportlib
