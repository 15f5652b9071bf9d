#pragma once

namespace orvex::purchases {

// Registers the purchase invoice screens' configurations with the trade
// design: the standard invoice and the fat-based one.
void registerPurchaseInvoiceConfigs();

} // namespace orvex::purchases
