#pragma once

#include <functional>

class QMdiSubWindow;
class QWidget;

namespace orvex::ui {

// When the sub-window activation's work runs: after the activation settles
// (queued), or at once while the sub-window is being activated.
enum class ActivationCall { Queued, AtOnce };

// Runs `onActivation` each time the screen's sub-window of the main window is
// activated again; queued, only while it is still the current sub-window then.
// Only the sub-window's own activation counts, never the main window's (after
// any box or list, over any screen). Nothing happens for a screen outside a
// sub-window.
void onSubWindowActivation(QWidget* screen, std::function<void()> onActivation,
                           ActivationCall when = ActivationCall::Queued);

// Whether the sub-window is the current one of its work area.
bool isCurrentSubWindow(const QMdiSubWindow* sub);

// For a screen's showEvent, the first time the screen shows (`shown` false):
// `shown` becomes true and `setUp`, the screen's one-time set-up, runs (false:
// the screen cannot start, nothing more happens); then `activate` runs now
// and again after each later activation of its sub-window. Later shows (the
// work area arranging the sub-window, the screen moved into a scroll area)
// are no activation and do nothing.
void activateFromFirstShow(QWidget* screen, bool& shown, const std::function<bool()>& setUp,
                           const std::function<void()>& activate);
// The same for a screen whose set-up is being centred.
void activateFromFirstShow(QWidget* screen, bool& shown, const std::function<void()>& activate);

} // namespace orvex::ui
