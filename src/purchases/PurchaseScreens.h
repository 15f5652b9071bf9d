#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::purchases {

// Registers the purchase screens' configurations with the trade design.
void registerPurchaseConfigs();

// Registers the purchase screens that are built, under the names the main
// window opens them by.
void registerPurchaseScreens(ui::ScreenRegistry& registry);

} // namespace orvex::purchases
