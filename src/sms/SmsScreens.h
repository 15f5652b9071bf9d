#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::sms {

// The SMS screens by menu key; each opens only for a login whose rights for
// its key are not "NOTHING".
void registerSmsScreens(ui::ScreenRegistry& registry);

} // namespace orvex::sms
