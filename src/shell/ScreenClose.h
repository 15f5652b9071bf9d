#pragma once

class QWidget;

namespace orvex::shell {

// Closes a screen: its sub-window when it sits in the main window, the
// screen itself otherwise.
void closeScreen(QWidget* screen);

} // namespace orvex::shell
