#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::settings {

// Adds the screens of this subsystem to the registry under their menu keys.
void registerSettingsScreens(ui::ScreenRegistry& registry);

} // namespace orvex::settings
