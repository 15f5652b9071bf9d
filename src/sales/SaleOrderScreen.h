#pragma once

namespace orvex::sales {

// Registers the sale order screen's configuration with the trade design.
void registerSaleOrderConfig();

} // namespace orvex::sales
