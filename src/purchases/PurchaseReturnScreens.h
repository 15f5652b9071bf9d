#pragma once

namespace orvex::purchases {

// Registers the purchase return screen's configuration with the trade design.
void registerPurchaseReturnConfigs();

} // namespace orvex::purchases
