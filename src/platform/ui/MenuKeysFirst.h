#pragma once

class QObject;

namespace orvex::ui {

// A box offered a key before the shortcuts may claim it for its own editing
// (on X11 a line edit takes Ctrl+E to its end and Ctrl+U to clear it), and
// the window's menu command on that key then never runs. A filter on the
// application's events leaves to the menus every key with Ctrl, Alt or Meta
// that is the shortcut of an enabled, visible command in a menu of the
// focused control's window; the box keeps its other keys (Ctrl+A, Ctrl+C,
// Ctrl+Z, Home, End and the rest) and the keys whose command is off. The
// menus' keys are kept as their actions come, change and go, so that a key
// costs a look-up however many screens are open. Made for installKeyFilters()
// (ApplicationFilter.h), which installs it.
QObject* makeMenuKeysFirstFilter(QObject* owner);

} // namespace orvex::ui
