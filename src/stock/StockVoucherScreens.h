#pragma once

#include "trade/ScreenConfig.h"

namespace orvex::stock {

// Registers the stock receive and stock issue vouchers' configurations with
// the trade design.
void registerStockVoucherConfigs();

// The stock prints' own columns: the account's, as on the purchase prints,
// and no Add/Less and no cash, which a stock voucher never carries.
void shapeStockRow(const trade::PrintSourceRow& source, int style, trade::ShapedRow& row);

} // namespace orvex::stock
