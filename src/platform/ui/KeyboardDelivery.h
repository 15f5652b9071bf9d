#pragma once

#include <QObject>

#include <deque>

class QEvent;

namespace orvex::ui {

// Tells the keys the window system delivered from the copies of them that
// an assistive program's bridge to the accessibility bus posts back later.
// While a client listens on the bus, the bridge holds each key the window
// system delivers, asks the bus whether the client wants it and, the answer
// being no, posts a copy to the window a moment later; by then the keys
// typed after it may have done their work. A key's shortcut is matched when
// it is pressed, never held, so the letter of an access key can open a menu
// before the copy of its Alt arrives.
//
// One watcher for the application, on the application's events. It also
// keeps every menu from the copies of the press that opened it and of the
// presses before that one: the late Alt of the access key that opened it
// would shut it at once. The keys pressed after the one that opened it are
// the menu's, also when the menu opened only as that key's copy arrived.
class KeyboardDelivery final : public QObject {
public:
    // The watcher installed with the other key filters (installKeyFilters(),
    // which this makes sure of).
    static KeyboardDelivery* instance();
    // A watcher not yet installed; installKeyFilters() makes the one.
    static KeyboardDelivery* make(QObject* owner);

    // Whether the key event on its way to `watched` is one the window
    // system delivered (not a copy posted later).
    bool isFromKeyboard(const QObject* watched, const QEvent* event) const;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    using QObject::QObject;

    // A key pressed on the keyboard, known by the shortcut check the window
    // system's press gets before it is delivered (a held key never gets
    // there twice), and numbered in the order pressed.
    struct Pressed {
        int key;
        quint64 number;
    };

    // Numbers a press of the keyboard; its number.
    quint64 notePressed(int key);
    // The number of the press a delivered key press carries out, 0 when
    // none is known; the presses before it that got no key press of their
    // own (a shortcut took them) are forgotten.
    quint64 takePressed(int key);
    bool isLateForMenu(const QObject* receiver, const QEvent* event) const;

    // The key event that last entered at a window, and the number of the
    // press it carries out (0: none known).
    const QEvent* m_entered = nullptr;
    bool m_enteredFromKeyboard = false;
    quint64 m_enteredNumber = 0;
    // The press last carried out, at its shortcuts or as a key press: a
    // menu that shows now was opened by it. 0 after a click.
    quint64 m_inHand = 0;

    std::deque<Pressed> m_pressed;
    quint64 m_pressCount = 0;
};

} // namespace orvex::ui
