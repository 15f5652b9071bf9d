#pragma once

namespace orvex::ui {
class DataCombo;
}

namespace orvex::catalogue {

// A chooser left (its focus lost) while its text names none of its rows has
// its text emptied, so it never shows a choice it does not hold.
void clearWhenLeftUnchosen(ui::DataCombo* chooser);

} // namespace orvex::catalogue
