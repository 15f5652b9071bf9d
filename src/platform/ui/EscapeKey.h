#pragma once

#include <functional>

class QObject;
class QShortcut;
class QWidget;

namespace orvex::ui {

// Esc as a screen's own key (Close, Cancel, Stop), wherever the focus is
// inside the screen. While a drop-down, a calendar or a completion list is
// open, Esc belongs to that list: it closes the list only, and the screen's
// action does not run. The next Esc runs it.
QShortcut* onEscape(QWidget* screen, std::function<void()> action);

// Keeps Esc for the open pop-up, for every shortcut of the program. Made for
// installKeyFilters() (ApplicationFilter.h), which onEscape() makes sure of.
QObject* makeOpenPopupEscapeFilter(QObject* owner);

} // namespace orvex::ui
