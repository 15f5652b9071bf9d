#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// What sold (or was bought, or came back) per item: one line per item with
// its quantity and amount, and their totals.
std::shared_ptr<const report::ReportDesign> buildInvoiceE();
// The same per item with quantity, bonus, goods, tax, gross, discount and net.
std::shared_ptr<const report::ReportDesign> buildInvoiceJ();
// Items under their group, with group and report totals.
std::shared_ptr<const report::ReportDesign> buildInvoiceF();
// Items under the area of their parties, with area and report totals.
std::shared_ptr<const report::ReportDesign> buildAreaWiseSummarizeA();
// The same rows as one table with the area in its own column.
std::shared_ptr<const report::ReportDesign> buildAreaWiseSummarizeB();

} // namespace orvex::reportlib
