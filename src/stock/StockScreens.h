#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::stock {

// Registers the stock screens' configurations with the trade design.
void registerStockConfigs();

// Registers the stock vouchers under the menu keys the main window opens
// them by ("mnuStockReceive", "mnuStockIssue").
void registerStockScreens(ui::ScreenRegistry& registry);

} // namespace orvex::stock
