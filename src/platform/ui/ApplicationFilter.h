#pragma once

#include <QList>

class QObject;

// The way of a key press, and the program's four application-wide key
// filters on it.
//
// 1. The window system gives the press to the window that has the keyboard
//    (its QWindow). While an assistive program listens on the accessibility
//    bus, Qt's bridge to the bus holds the press there, asks the bus whether
//    the program wants it and, the answer being no, posts a copy of it to the
//    same window a moment later; the copy is not spontaneous, and the keys
//    typed meanwhile may have done their work before it.
// 2. Before the press is delivered it is offered to the shortcuts: a
//    ShortcutOverride goes to the window, which hands it to the focused
//    control (the open pop-up's, while one is open) and on up its parents
//    until one claims the key for itself. Unclaimed, a shortcut on the key
//    (a menu command, a menu title's or a caption's access key, a screen's
//    own key) runs, and the press goes no further. A posted copy is offered
//    so again when it reaches the control, the override sent to the control
//    itself.
// 3. The press itself goes to the window, then to the focused control (the
//    pop-up's), then up its parents until one takes it. The menu bar watches
//    Alt on its way through a filter on its window (`MenuBar`).
//
// Every event of the application passes the application's filters before
// its receiver, the filter installed last first. installKeyFilters() puts
// the four on in one order, so that a key meets them as listed:
//
// - `KeyboardDelivery`, at the window in steps 1 to 3 and at every control:
//   numbers each press of the keyboard at its override in the window (2),
//   knows a copy from the window system's key where it enters the window,
//   tells the menu bar which keys came from the keyboard, and keeps from a
//   menu the copy of the press that opened it and of the presses before. It
//   watches every key, so it comes first: no other filter may stop a key it
//   has not seen, and a copy it keeps from a menu reaches no other filter.
// - `EscapeKey`, in step 2 at every control: claims Esc while a drop-down, a
//   calendar or a completion list is open, so that the list closes alone and
//   the screen's Esc (Close, Cancel) does not run under it.
// - `MenuKeysFirst`, in step 2 at every control: a key with Ctrl, Alt or Meta
//   that is the key of an enabled menu command of the window is claimed by
//   no control, so that the shortcut runs though a box has an editing use
//   for it (a line edit's Ctrl+E). After `EscapeKey`: a pop-up's Esc comes
//   before any command.
// - `UntakenAltKeys`, in step 3 at a control that types text: an Alt letter
//   or digit that no shortcut took in step 2 goes on to the parents untyped.
//   It acts on the press alone, after every shortcut had its turn.
namespace orvex::ui {

// Installs the four filters once for the application, in the order above;
// a later call does nothing (a new application gets them again). The main
// window installs them when it is made; the menu bar and a screen's Esc make
// sure of them, so that a screen shown without the main window has the same
// keys.
void installKeyFilters();

// The four filters installed, in the order they see a key, each named by
// its file ("MenuKeysFirst").
QList<QObject*> keyFilters();

} // namespace orvex::ui
