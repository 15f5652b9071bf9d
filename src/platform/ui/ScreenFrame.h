#pragma once

class QAbstractButton;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace orvex::ui {

// How a screen sits in the main window's work area and is left by keys.

// The sub-window that holds the screen (the nearest one around it), or
// nullptr when the screen is no part of the work area.
QMdiSubWindow* subWindowOf(const QWidget* screen);

// The screen a sub-window holds, through the scroll area a screen larger
// than the work area is put in.
QWidget* screenOf(const QMdiSubWindow* sub);

// Puts the screen into a new sub-window of the area, deleted when closed and
// named "sub_" and the screen's name. The sub-window lies whole inside the
// area: a screen larger than the area is made smaller down to what its layout
// needs, and one that needs more opens at the area's size in a scroll area
// that brings the whole focused control into view, the whole chooser or date
// box for its inner line edit or list (the scroll area itself is no Tab
// stop). A sub-window opened smaller than its screen's size grows with the
// area up to that size, until it is sized otherwise. A screen squeezed later
// below what its layout needs (the window tiled or sized smaller, or the
// screen's layout grown) moves into such a scroll area. The area's window shows
// the focus of every control from the start, not only after the first Tab.
// The sub-window's own close keys are taken off: Ctrl+W is the main menu's
// Shut Down, and the main window closes the active screen on Ctrl+F4
// (closeActiveScreen).
QMdiSubWindow* addScreenWindow(QMdiArea* area, QWidget* screen);

// Ctrl+F4 on the main window: closes the active screen as its close box does.
void closeActiveScreen(QMdiArea* area);

// Grows the screen's sub-window, as far as the work area lets it, to what
// the screen's layout needs now (a pane it has just shown). Nothing for a
// maximised window, or a screen already in a scroll area.
void growWindowToLayout(QWidget* screen);

// Alt+Minus on the main window: opens the screen's window menu (restore,
// move, size, minimise, maximise, close) with its first entry that can run
// current, as a menu opened from the menu bar by keys opens, so that a screen
// reader says where the keyboard is before the first arrow.
void showWindowMenu(QMdiSubWindow* sub);

// Gives the focus to the screen's first control in tab order when no
// control of the screen has it.
void focusFirstControl(QWidget* screen);

// Esc presses the button (the screen's Close or Cancel) while it is enabled;
// without a button Esc closes the screen.
void escapeCloses(QWidget* screen, QAbstractButton* button = nullptr);

} // namespace orvex::ui
