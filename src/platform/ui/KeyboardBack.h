#pragma once

#include <QPointer>
#include <QWidget>

namespace orvex::ui {

// For a modal box or list shown over the active window: made before it shows,
// it remembers that window and the control that had the focus; gone once the
// box is answered, it gives the keyboard back to them. A window manager
// usually activates the window again, but none has to run, and one may not
// give the focus back to the control of a sub-window: the screen would then
// take no key, and its access keys nothing, until Tab. The control gets the
// focus back as a return, not as an arrival: its text, caret and selection
// stay as they were.
class KeyboardBack {
public:
    KeyboardBack();
    ~KeyboardBack();
    KeyboardBack(const KeyboardBack&) = delete;
    KeyboardBack& operator=(const KeyboardBack&) = delete;

    // The window the box goes over; nullptr when none was active.
    QWidget* window() const { return m_window.data(); }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

} // namespace orvex::ui
