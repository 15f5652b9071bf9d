#pragma once

#include "trade/ScreenConfig.h"

namespace orvex::purchases {

// The standard purchase return, where the pack-and-loose return starts from.
trade::ScreenConfig purchaseReturn();

// Registers the purchase return screen's configuration with the trade design.
void registerPurchaseReturnConfigs();

} // namespace orvex::purchases
