#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::stock {

// Registers the item tools under their menu keys: the item transfer
// ("mnuItemTransferData", an administration screen), the rate view
// ("mnuItemRateView"), the rate updater ("mnuItemsRateUpdater") and the
// barcode labels ("mnuItemsBarCode").
void registerItemToolScreens(ui::ScreenRegistry& registry);

} // namespace orvex::stock
