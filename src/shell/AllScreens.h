#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::shell {

// Registers every screen the menu and toolbar can open: each subsystem's
// registration function, called from here once at start. Also makes the
// report viewer window the one reports are handed to.
void registerAllScreens(ui::ScreenRegistry& registry);

// The shell's own screens: the About box and the toolbar option.
void registerShellScreens(ui::ScreenRegistry& registry);

} // namespace orvex::shell
