#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::catalogue {

// Adds the screens of the item catalogue to the registry under their menu
// keys: categories, regions, companies, item groups, racks, areas and items.
void registerCatalogueScreens(ui::ScreenRegistry& registry);

} // namespace orvex::catalogue
