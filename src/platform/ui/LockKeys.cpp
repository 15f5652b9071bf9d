#include "LockKeys.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb) && __has_include(<X11/XKBlib.h>)
#define ORVEX_LOCK_KEYS_FROM_X11 1
// Xlib's macros (None, KeyPress, ...) clash with Qt's names: nothing of Qt is
// included after these.
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace orvex::ui {

#ifdef ORVEX_LOCK_KEYS_FROM_X11
namespace {

Display* x11Display()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The state of the keyboard indicator of that name; nothing when the
// keyboard has no such indicator.
std::optional<bool> namedIndicator(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return std::nullopt;
    Bool on = False;
    Bool real = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, &real))
        return std::nullopt;
    return on != False;
}

// The locked modifiers, for a keyboard without named indicators.
std::optional<bool> lockedModifier(Display* display, unsigned int mask)
{
    XkbStateRec state;
    if (mask == 0 || XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return (state.locked_mods & mask) != 0;
}

} // namespace

LockKeyStates displayLockKeyStates()
{
    LockKeyStates states;
    Display* display = x11Display();
    if (!display)
        return states;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor))
        return states;
    states.capsLock = namedIndicator(display, "Caps Lock");
    states.numLock = namedIndicator(display, "Num Lock");
    states.scrollLock = namedIndicator(display, "Scroll Lock");
    if (!states.capsLock)
        states.capsLock = lockedModifier(display, LockMask);
    if (!states.numLock)
        states.numLock = lockedModifier(display, XkbKeysymToModifiers(display, XK_Num_Lock));
    return states;
}

#else

LockKeyStates displayLockKeyStates() { return {}; }

#endif

} // namespace orvex::ui
