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
// keeps every menu from the copies of keys pressed before it opened: the
// late Alt of the access key that opened it would shut it at once.
class KeyboardDelivery final : public QObject {
public:
    // The watcher, made and installed on first use.
    static KeyboardDelivery* instance();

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

    void notePressed(QObject* receiver, const QEvent* event);
    // The number of the press a delivered key press carries out, 0 when
    // none is known; the presses before it that got no key press of their
    // own (a shortcut took them) are forgotten.
    quint64 takePressed(int key);
    bool isLateForMenu(QObject* receiver, const QEvent* event);

    const QEvent* m_entered = nullptr;
    bool m_enteredFromKeyboard = false;
    bool m_enteredMatched = false;
    quint64 m_enteredNumber = 0;

    std::deque<Pressed> m_pressed;
    quint64 m_pressCount = 0;
};

} // namespace orvex::ui
