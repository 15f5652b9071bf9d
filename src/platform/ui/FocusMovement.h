#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace orvex::ui {

// True when the control could take the focus by the keyboard: a tab stop,
// enabled and visible (a control inside a disabled or hidden frame counts as
// disabled or hidden). Never fails.
bool canTakeFocus(const QWidget* control);

// The controls of a screen in tab order (the Qt focus chain). A composite
// control (combo box, date box) appears once, not with its inner line edit.
QList<QWidget*> tabOrder(const QWidget* screen);

// The control a focused widget belongs to: the combo or date box for their
// inner line edit, the widget itself otherwise.
QWidget* controlOf(QWidget* widget);

// Sets the tab order of the controls, first to last. Qt leaves a pair as it
// stands when the second already follows the first among the controls that
// take the focus, counting round past the window itself: a screen built as a
// window of its own could then keep its chain starting with the controls made
// first (its command buttons), and Enter, which never wraps round, would find
// nothing after the last box. The order set here holds from the first control.
void setTabChain(const QList<QWidget*>& controls);

// Moves the focus from the active control to the next control in tab order
// that can take it (the previous one when backward), without wrapping round;
// nothing happens at the end or when the active control cannot hold the focus
// itself. A text box entered this way has its whole text selected.
void moveFocusByTab(QWidget* screen, QWidget* activeControl, bool backward = false);

// Enter moves the focus, the system's data-entry habit. Installed on a screen,
// it sees Enter in any of the screen's controls before the control does:
//  - on a button, Enter clicks the button;
//  - while the screen has a default button (enabled and shown), Enter in any
//    other control clicks the default button;
//  - in a chooser (DataCombo) with nothing chosen and a lookup list, Enter
//    opens the list;
//  - a control may have its own Enter handler, run first; it returns true
//    when the focus should stay;
//  - the cell editor of a grid keeps Enter to finish the edit;
//  - Ctrl+Enter (and Shift+Enter in a box of several lines) is left to the
//    control: it puts a line break in;
//  - anywhere else the focus moves to the next control.
class EnterMovesFocus final : public QObject {
    Q_OBJECT
public:
    // The object is a child of the screen.
    static EnterMovesFocus* install(QWidget* screen);

    void setHandler(QWidget* control, std::function<bool()> handler);
    // nullptr: no default button, Enter moves the focus again.
    void setDefaultButton(QAbstractButton* button);
    QAbstractButton* defaultButton() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterMovesFocus(QWidget* screen);

    QPointer<QWidget> m_screen;
    QPointer<QAbstractButton> m_defaultButton;
    QHash<QWidget*, std::function<bool()>> m_handlers;
};

// Makes the button Enter's default in the screen until `watched` first gets
// the focus; from then on Enter moves on (a search window's Show runs from
// its filters only until its grid has been visited).
void defaultUntilFocused(EnterMovesFocus* enter, QPushButton* button, QWidget* watched);

// Calls the action when the key is pressed in the widget (F1 opens a code
// box's lookup list). The key press is consumed.
void onKey(QWidget* widget, int key, std::function<void()> action);

} // namespace orvex::ui
