#pragma once

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::accounts {

// The chart of accounts, the two opening-balance screens, the screen that
// moves an account's postings and the three account vouchers, by the keys the
// main window opens them with.
void registerAccountsScreens(ui::ScreenRegistry& registry);

} // namespace orvex::accounts
