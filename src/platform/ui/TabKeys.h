#pragma once

class QTabWidget;
class QWidget;

namespace orvex::ui {

// Ctrl+PageDown and Ctrl+PageUp turn the tabs to the next and the previous
// enabled tab (from the last round to the first), wherever the focus is in
// the screen. The focus goes straight into the tab turned to: to the control
// that had it when the tab was left, else to the tab's first control.
// Ctrl+Tab is left to the work area, where it goes to the next screen.
void turnTabsByKeys(QWidget* screen, QTabWidget* tabs);

} // namespace orvex::ui
