#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// One item's stock lines with the opening quantity above them and the stock
// after each line.
std::shared_ptr<const report::ReportDesign> buildProductLedger();
// Per row: opening, in, out and the balance they leave.
std::shared_ptr<const report::ReportDesign> buildProductSummary();
// Per item: opening, purchased, sold and end stock, its value and the sale value.
std::shared_ptr<const report::ReportDesign> buildInvoiceG();
// Per item: sold quantity, sale amount, cost, gross and net profit.
std::shared_ptr<const report::ReportDesign> buildItemCost();

} // namespace orvex::reportlib
