#include "platform/ui/GridRowKeys.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/ScreenParts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStatusTipEvent>
#include <QLabel>

namespace orvex::ui {

GridRowKeys::GridRowKeys(FlexGrid* grid, GridRowActions actions, QWidget* hintParent)
    : QObject(grid), m_grid(grid), m_actions(std::move(actions))
{
    m_hint = namedLabel(hintParent, QStringLiteral("lbl_GridKeys"), hintText());
    m_hint->setVisible(false);
    // Seen before the grid's own key handling and before a cell editor's
    // filter, which opens on any key that types a character.
    m_grid->installEventFilter(this);
}

QString GridRowKeys::hintText() const
{
    QStringList parts;
    if (m_actions.takeBack)
        parts << QStringLiteral("%1: take the %2 back")
                     .arg(QKeySequence(m_actions.takeBackKey).toString(QKeySequence::NativeText), m_actions.rowNoun);
    if (m_actions.remove)
        parts << QStringLiteral("Del: remove the %1").arg(m_actions.rowNoun);
    return parts.join(QStringLiteral("     "));
}

void GridRowKeys::setEnabled(bool enabled)
{
    const bool changed = m_enabled != enabled;
    m_enabled = enabled;
    if (m_hint)
        m_hint->setVisible(enabled);
    // The window's status line names the keys while the pointer rests on the
    // grid, and only while they work: a hint shown there goes as they stop.
    m_grid->setStatusTip(enabled ? hintText() : QString());
    if (changed && m_grid->underMouse()) {
        QStatusTipEvent tip(enabled ? hintText() : QString());
        QCoreApplication::sendEvent(m_grid, &tip);
    }
}

bool GridRowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress || !m_enabled)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const std::function<void(int)>* action = nullptr;
    if (key->key() == m_actions.takeBackKey && m_actions.takeBack)
        action = &m_actions.takeBack;
    else if (key->key() == RemoveKey && m_actions.remove)
        action = &m_actions.remove;
    if (!action)
        return false;
    const int row = m_grid->row();
    if (row >= 1 && row < m_grid->rows())
        guarded([&] { (*action)(row); });
    return true;
}

} // namespace orvex::ui
