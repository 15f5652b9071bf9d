#pragma once

#include <optional>

namespace orvex::ui {

// What the display tells of the lock keys: on, off, or nothing where it does
// not say.
struct LockKeyStates {
    std::optional<bool> capsLock;
    std::optional<bool> numLock;
    std::optional<bool> scrollLock;
};

// Asks the display now. An X11 display answers through its keyboard
// extension (the keyboard's indicators); other displays, the offscreen one
// of the tests among them, tell nothing. Never fails.
LockKeyStates displayLockKeyStates();

} // namespace orvex::ui
