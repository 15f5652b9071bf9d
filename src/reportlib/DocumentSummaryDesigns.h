#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The document summaries and dispatch lists: one line per document.
std::shared_ptr<const report::ReportDesign> buildInvoiceAA();
std::shared_ptr<const report::ReportDesign> buildInvoiceAAA();
std::shared_ptr<const report::ReportDesign> buildInvoiceAAASlip();
std::shared_ptr<const report::ReportDesign> buildInvoiceA();
std::shared_ptr<const report::ReportDesign> buildInvoiceH();

} // namespace orvex::reportlib
