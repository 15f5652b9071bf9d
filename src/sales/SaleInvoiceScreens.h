#pragma once

namespace orvex::sales {

// Registers the sale invoice screens' configurations with the trade design.
void registerSaleInvoiceConfigs();

} // namespace orvex::sales
