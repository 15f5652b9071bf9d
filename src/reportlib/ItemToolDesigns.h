#pragma once

#include "platform/report/ReportDesign.h"

#include <memory>

namespace orvex::reportlib {

// The item rate list: code, name, purchase and sale rate per item.
std::shared_ptr<const report::ReportDesign> buildItemList();

// Barcode labels, one record-set row per label: the name on top, the bars
// and their text, the price below. A4 sheets of 3 x 11 ("33"), 5 x 13
// ("65"), 4 x 14 ("56") and 6 x 16 ("96") labels, and a roll of single
// 50 x 25 mm labels.
std::shared_ptr<const report::ReportDesign> buildBarCode();
std::shared_ptr<const report::ReportDesign> buildBarCodeA();
std::shared_ptr<const report::ReportDesign> buildBarCodeB();
std::shared_ptr<const report::ReportDesign> buildBarCodeC();
std::shared_ptr<const report::ReportDesign> buildBarCodeD();

} // namespace orvex::reportlib
