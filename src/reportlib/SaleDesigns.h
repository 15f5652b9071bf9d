#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The document invoices on A4 (letter when the caller asks): company heading
// and logo, party block with address and licence, the lines with batch,
// bonus, tax and discount, totals with previous balance, Add/Less, cash and
// balance, and the footer.

// Invoice print A, with the warranty text when the caller gives one.
std::shared_ptr<const report::ReportDesign> buildSaleA();
// Invoice print B: as A under the company's header picture.
std::shared_ptr<const report::ReportDesign> buildSaleB();
// The Urdu invoice, right to left.
std::shared_ptr<const report::ReportDesign> buildSaleC();
// Invoice print A of the walk-in counters: reference number and category in
// place of the salesmen.
std::shared_ptr<const report::ReportDesign> buildSaleD();

} // namespace orvex::reportlib
