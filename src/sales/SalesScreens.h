#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::sales {

// Registers the sale screens that are built, under the names the main
// window opens them by.
void registerSalesScreens(ui::ScreenRegistry& registry);

} // namespace orvex::sales
