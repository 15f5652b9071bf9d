#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// A quotation of sized items: width, height, square feet and the rate per
// square foot, with the customer, subject, discount, sales tax and tax
// numbers.
std::shared_ptr<const report::ReportDesign> buildSizedQuotation();

} // namespace orvex::reportlib
