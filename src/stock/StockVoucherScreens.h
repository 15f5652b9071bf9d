#pragma once

#include "trade/ScreenConfig.h"

namespace orvex::stock {

// Registers the stock receive and stock issue vouchers' configurations with
// the trade design.
void registerStockVoucherConfigs();

// The stock prints' own columns: the account's address and contact, and the
// account as its chooser lists it where the sales prints name the salesmen.
// A stock voucher carries no Add/Less and no cash.
void shapeStockRow(const trade::PrintSourceRow& source, int style, trade::ShapedRow& row);

} // namespace orvex::stock
