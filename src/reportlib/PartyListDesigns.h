#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The parties with their cell and phone numbers, and their count.
std::shared_ptr<const report::ReportDesign> buildCustomerList();
// The same with each party's balance on its side, and the side totals.
std::shared_ptr<const report::ReportDesign> buildCustomerListA();
// The parties under their region and area: one summed line per sector
// (summary) or one line per party (detail), with the totals of each level.
std::shared_ptr<const report::ReportDesign> buildAreaWiseSummarize();
std::shared_ptr<const report::ReportDesign> buildAreaWiseDetail();

} // namespace orvex::reportlib
