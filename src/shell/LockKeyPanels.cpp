/*
 * Keeps four status labels in step with the lock keys. An event filter on the whole application
 * watches for key presses and for the program becoming active, and refresh then reads the states
 * and updates the labels. The Insert state is kept here as a flag that starts as off.
 */
#include "LockKeyPanels.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

namespace orvex::shell {

namespace {

// Off and unknown look alike on the panel; only the tooltip tells them apart.
void showState(QLabel* panel, const QString& key, std::optional<bool> on)
{
    if (!panel)
        return;
    panel->setEnabled(on.value_or(false));
    if (!on)
        panel->setToolTip(key + QStringLiteral(": not told by this display"));
    else
        panel->setToolTip(key + (*on ? QStringLiteral(" on") : QStringLiteral(" off")));
}

bool isLockKey(int key) { return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock; }

} // namespace

LockKeyPanels::LockKeyPanels(QLabel* caps, QLabel* num, QLabel* insert, QLabel* scroll, QObject* parent)
    : QObject(parent), m_reader(&ui::displayLockKeyStates), m_caps(caps), m_num(num), m_insert(insert),
      m_scroll(scroll)
{
    const struct {
        QLabel* panel;
        const char* text;
    } panels[] = {{caps, "CAPS"}, {num, "NUM"}, {insert, "INS"}, {scroll, "SCRL"}};
    for (const auto& p : panels) {
        if (p.panel)
            p.panel->setText(QString::fromLatin1(p.text));
    }
    qApp->installEventFilter(this);
    refresh();
}

void LockKeyPanels::setReader(Reader reader)
{
    // An empty reader brings back the display's own, as refresh calls m_reader without testing it.
    m_reader = reader ? std::move(reader) : Reader(&ui::displayLockKeyStates);
    refresh();
}

void LockKeyPanels::refresh()
{
    const ui::LockKeyStates states = m_reader();
    showState(m_caps, QStringLiteral("Caps Lock"), states.capsLock);
    showState(m_num, QStringLiteral("Num Lock"), states.numLock);
    showState(m_insert, QStringLiteral("Insert"), m_insertOn);
    showState(m_scroll, QStringLiteral("Scroll Lock"), states.scrollLock);
}

bool LockKeyPanels::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key event reaches the window first and then each widget it is
        // handed on to: it is counted at the window only.
        if (!qobject_cast<QWindow*>(watched))
            break;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Holding the key down switches once, since repeats are skipped. The keypad flag is masked
        // out so that the keypad's Insert counts too, while combinations such as Shift+Insert do
        // not switch.
        if (key->key() == Qt::Key_Insert && event->type() == QEvent::KeyPress && !key->isAutoRepeat()
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_insertOn = !m_insertOn;
            refresh();
        } else if (isLockKey(key->key())) {
            refresh();
        }
        break;
    }
    case QEvent::ApplicationActivate:
        // The keys may have been switched while another program had the focus, and no key event
        // arrives here for that.
        refresh();
        break;
    default:
        break;
    }
    // Never consumes the event, so keys still reach the widget they were meant for.
    return false;
}

} // namespace orvex::shell
