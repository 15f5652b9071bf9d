#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The parties with their cell and phone numbers, and their count.
std::shared_ptr<const report::ReportDesign> buildCustomerList();
// The same with each party's balance on its side, and the side totals.
std::shared_ptr<const report::ReportDesign> buildCustomerListA();

} // namespace orvex::reportlib
