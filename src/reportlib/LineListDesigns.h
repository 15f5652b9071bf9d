#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// Each document with its item lines, and its goods, expense, discount and net.
std::shared_ptr<const report::ReportDesign> buildInvoiceB();
// Each document with its lines' batch, bonus, tax, gross, discount and net.
std::shared_ptr<const report::ReportDesign> buildInvoiceI();
// The sales detail in the columns of an account line: quantity, rate and
// amount under each document.
std::shared_ptr<const report::ReportDesign> buildSaleSlipH();
// Each item with its document lines, and the item's quantity and amount.
std::shared_ptr<const report::ReportDesign> buildInvoiceC();
// One item's document lines under its name.
std::shared_ptr<const report::ReportDesign> buildInvoiceD();

} // namespace orvex::reportlib
