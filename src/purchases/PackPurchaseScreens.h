#pragma once

namespace orvex::purchases {

// The pack-and-loose purchase invoice and return.
void registerPackPurchaseConfigs();

} // namespace orvex::purchases
