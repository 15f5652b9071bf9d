#pragma once

namespace orvex::sales {

// Registers the sale return screens' configurations with the trade design.
void registerSaleReturnConfigs();

} // namespace orvex::sales
