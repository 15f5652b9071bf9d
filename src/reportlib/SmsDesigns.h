#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The recipients of a group message: roll number, name and cell number.
std::shared_ptr<const report::ReportDesign> buildSmsList();

} // namespace orvex::reportlib
