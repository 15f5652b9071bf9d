#pragma once

#include <functional>

class QShortcut;
class QWidget;

namespace orvex::ui {

// Esc as a screen's own key (Close, Cancel, Stop), wherever the focus is
// inside the screen. While a drop-down, a calendar or a completion list is
// open, Esc belongs to that list: it closes the list only, and the screen's
// action does not run. The next Esc runs it.
QShortcut* onEscape(QWidget* screen, std::function<void()> action);

// Keeps Esc for the open pop-up, for every shortcut of the program: made once
// per application, by onEscape() or by whoever wants the rule without it.
void keepEscapeForOpenPopups();

} // namespace orvex::ui
