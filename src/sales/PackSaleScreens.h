#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::sales {

// Registers the pack-and-loose sale invoice and sale return: their
// configurations and their screens.
void registerPackSaleScreens(ui::ScreenRegistry& registry);
// Their configurations only.
void registerPackSaleConfigs();

} // namespace orvex::sales
