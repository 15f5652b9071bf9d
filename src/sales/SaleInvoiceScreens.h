#pragma once

#include "trade/ScreenConfig.h"

namespace orvex::sales {

// The standard sale invoice; the standard sale return starts from it.
trade::ScreenConfig saleInvoice();

// The walk-in counter's invoice as its screens (3) and (4) start from; the
// walk-in returns start from it too.
trade::ScreenConfig walkInInvoice(const QString& objectName, const QString& heading);

// Registers the sale invoice screens' configurations with the trade design.
void registerSaleInvoiceConfigs();

} // namespace orvex::sales
