/*
 * Moves the focus through a screen's controls in tab order and lets Enter do the work of Tab.
 * EnterMovesFocus watches the whole application's events; for Enter inside its screen it tries the
 * default button, the control's own handler, a click, a combo's lookup and at last
 * moveFocusByTab(). Focus often sits in an inner part of a control, so controlOf() first finds the
 * control itself, the only kind of widget tabOrder() lists. Two small filters tie a key to an
 * action and end a button's default role.
 */
#include "FocusMovement.h"

#include "DataCombo.h"
#include "FormHelpers.h"
#include "MultiLineEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace orvex::ui {

namespace {

// An inner part of a composite control: the line edit of an editable combo
// or of a date box hands its focus to the container, or a container hands
// its focus to the part.
bool isInnerPart(const QWidget* widget)
{
    if (const QWidget* proxy = widget->focusProxy(); proxy && proxy->isAncestorOf(widget))
        return true;
    const QWidget* parent = widget->parentWidget();
    return parent && parent->focusProxy() == widget;
}

bool insideItemEditor(const QWidget* widget, const QWidget* screen)
{
    // The search starts at the parent, so an item view that has the focus itself does not count,
    // only an editor open inside it.
    for (const QWidget* w = widget->parentWidget(); w && w != screen; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    }
    return false;
}

class KeyAction final : public QObject {
public:
    KeyAction(QWidget* widget, int key, std::function<void()> action)
        : QObject(widget), m_key(key), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only the key code is compared, so the action also runs when Shift or Ctrl is held.
        // Returning true keeps the key from the widget.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key) {
            m_action();
            return true;
        }
        return false;
    }

private:
    int m_key;
    std::function<void()> m_action;
};

// Gives up the button's default role once the watched widget has the focus.
class DefaultUntilFocus final : public QObject {
public:
    DefaultUntilFocus(EnterMovesFocus* enter, QPushButton* button, QWidget* watched)
        : QObject(watched), m_enter(enter), m_button(button)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A default button chosen in the meantime is left alone. The filter lives as long as the
        // watched widget, and the button or the Enter filter may be gone earlier, hence the
        // guarded pointers.
        if (event->type() == QEvent::FocusIn && m_enter && m_button && m_enter->defaultButton() == m_button) {
            m_enter->setDefaultButton(nullptr);
            m_button->setDefault(false);
        }
        return false;
    }

private:
    QPointer<EnterMovesFocus> m_enter;
    QPointer<QPushButton> m_button;
};

} // namespace

bool canTakeFocus(const QWidget* control)
{
    if (!control)
        return false;
    // TabFocus is one bit of the policy: StrongFocus contains it, ClickFocus does not. isVisible()
    // is also false while a parent is hidden, so no control passes before its screen is shown.
    return (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && control->isEnabled() && control->isVisible();
}

QWidget* controlOf(QWidget* widget)
{
    // Each step climbs to an ancestor, either the proxy that contains the widget or the parent
    // that proxies to it, so a control nested in another ends at the outer one.
    for (int depth = 0; widget && isInnerPart(widget) && depth < 8; ++depth) {
        QWidget* proxy = widget->focusProxy();
        widget = proxy && proxy->isAncestorOf(widget) ? proxy : widget->parentWidget();
    }
    return widget;
}

QList<QWidget*> tabOrder(const QWidget* screen)
{
    QList<QWidget*> order;
    if (!screen)
        return order;
    // The chain is a ring over the whole window; keep the screen's controls.
    QWidget* start = const_cast<QWidget*>(screen);
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || isInnerPart(w) || order.contains(w))
            continue;
        // Disabled, hidden and click-only controls stay in the list, so callers that look for a
        // target must still ask canTakeFocus().
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        order.append(w);
        if (order.size() > 10000)
            break;
    }
    return order;
}

void setTabChain(const QList<QWidget*>& controls)
{
    if (controls.isEmpty())
        return;
    // While the window itself takes the focus it stands between a last control
    // and a first one, so Qt sets every pair.
    QWidget* window = controls.first()->window();
    const Qt::FocusPolicy policy = window->focusPolicy();
    window->setFocusPolicy(Qt::TabFocus);
    // Each call places the second control right after the first, so the pairs go from front to
    // back: A, B, C sets A-B, then B-C. All controls must share one window.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    window->setFocusPolicy(policy);
}

void moveFocusByTab(QWidget* screen, QWidget* activeControl, bool backward)
{
    QWidget* active = controlOf(activeControl);
    if (!screen || !active || !canTakeFocus(active))
        return;
    const QList<QWidget*> order = tabOrder(screen);
    const qsizetype at = order.indexOf(active);
    if (at < 0)
        return;
    QWidget* target = nullptr;
    if (backward) {
        for (qsizetype i = at - 1; i >= 0 && !target; --i) {
            if (canTakeFocus(order[i]))
                target = order[i];
        }
    } else {
        for (qsizetype i = at + 1; i < order.size() && !target; ++i) {
            if (canTakeFocus(order[i]))
                target = order[i];
        }
    }
    // There is no wrap-around: past the last usable control, or before the first, the focus stays
    // where it is.
    if (!target)
        return;
    target->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    selectAllText(target);
}

EnterMovesFocus* EnterMovesFocus::install(QWidget* screen) { return new EnterMovesFocus(screen); }

EnterMovesFocus::EnterMovesFocus(QWidget* screen) : QObject(screen), m_screen(screen)
{
    // Seen before the control that has the focus, as a form's key preview.
    qApp->installEventFilter(this);
}

void EnterMovesFocus::setHandler(QWidget* control, std::function<bool()> handler)
{
    m_handlers.insert(control, std::move(handler));
    // Without this, the entry would outlive its control, and a later widget at the same address
    // would inherit the handler.
    connect(control, &QObject::destroyed, this, [this, control] { m_handlers.remove(control); });
}

void EnterMovesFocus::setDefaultButton(QAbstractButton* button)
{
    m_defaultButton = button;
}

QAbstractButton* EnterMovesFocus::defaultButton() const { return m_defaultButton.data(); }

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_screen)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Return is the main key, Enter the one on the keypad.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // The key passes the window object, which is no widget, before it reaches the focused widget,
    // and is let through there. isAncestorOf() holds only within one window, so a dialog or pop-up
    // over the screen keeps its own Enter.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_screen->isAncestorOf(widget))
        return false;
    // Enter in a cell editor has to reach the item view's delegate, which finishes the edit.
    if (insideItemEditor(widget, m_screen))
        return false;

    QWidget* control = controlOf(widget);
    // Shift+Enter puts a line break into a box of several lines.
    if (auto* lines = qobject_cast<MultiLineEdit*>(control);
        lines && lines->acceptsLineBreaks() && MultiLineEdit::isLineBreakKey(key))
        return false;
    auto* button = qobject_cast<QAbstractButton*>(control);
    // A check box moves on like any field; a command button is clicked.
    const bool commandButton = button && (button->inherits("QPushButton") || button->inherits("QToolButton"));
    // A focused command button goes before the default button, but the default button goes before
    // any handler of the focused control. While disabled or hidden it is passed over.
    if (!commandButton && m_defaultButton && m_defaultButton->isEnabled() && m_defaultButton->isVisible()) {
        m_defaultButton->click();
        return true;
    }
    // A handler that returns false has not dealt with the key, and the usual steps below follow.
    if (const auto handler = m_handlers.constFind(control); handler != m_handlers.constEnd()) {
        if ((*handler)())
            return true;
    }
    if (commandButton) {
        button->click();
        return true;
    }
    if (auto* combo = qobject_cast<DataCombo*>(control); combo && combo->takesEnter()) {
        combo->requestLookup();
        return true;
    }
    moveFocusByTab(m_screen, control, false);
    // The key is used up even when there was no control to move to.
    return true;
}

void defaultUntilFocused(EnterMovesFocus* enter, QPushButton* button, QWidget* watched)
{
    // Two roles are set: this one is Qt's own default button, the next makes the Enter filter
    // click it. DefaultUntilFocus withdraws both together.
    button->setDefault(true);
    enter->setDefaultButton(button);
    watched->installEventFilter(new DefaultUntilFocus(enter, button, watched));
}

void onKey(QWidget* widget, int key, std::function<void()> action)
{
    // The filter belongs to the widget and goes with it. It also sees keys that a child of the
    // widget left unhandled, since Qt passes those up to the parent.
    if (widget)
        widget->installEventFilter(new KeyAction(widget, key, std::move(action)));
}

} // namespace orvex::ui
