#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// An account's lines with the opening balance above them and the balance
// after each line, on its side.
std::shared_ptr<const report::ReportDesign> buildAccountLedger();
// The same with the documents' item lines under their figures.
std::shared_ptr<const report::ReportDesign> buildAccountLedgerB();
// The cash account's book: receipts and payments with the cash after each
// line (the second with a sale number column).
std::shared_ptr<const report::ReportDesign> buildTransactionBook();
std::shared_ptr<const report::ReportDesign> buildCashBookA();
// The cash book followed by its income and expense lines.
std::shared_ptr<const report::ReportDesign> buildCashBook();
std::shared_ptr<const report::ReportDesign> buildCashBookB();

} // namespace orvex::reportlib
