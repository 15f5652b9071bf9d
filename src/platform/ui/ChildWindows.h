#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace orvex::ui {

// The main window registers its work area here, so that a window opened by a
// screen below the shell (the item search window) opens as one of its child
// windows without knowing the main window. A destroyed area unregisters itself.
void setChildWindowArea(QMdiArea* area);
QMdiArea* childWindowArea();

// Shows the window as a child window of the registered work area, deleted
// when it closes, and returns its sub-window; without an area the window is
// shown as a window of its own and nullptr is returned. Its boxes and lists
// are named for a screen reader first (nameBoxesByCaptions).
QMdiSubWindow* showChildWindow(QWidget* window);

} // namespace orvex::ui
