/*
 * Restores keyboard focus by scope: the constructor records it, the destructor reinstates it.
 */
#include "KeyboardBack.h"

#include "FormHelpers.h"

#include <QApplication>

namespace orvex::ui {

KeyboardBack::KeyboardBack() : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}

KeyboardBack::~KeyboardBack()
{
    if (!m_window || !m_window->isVisible())
        return;
    if (QApplication::activeWindow() != m_window)
        m_window->activateWindow();
    // A control since deleted, hidden, disabled or moved to another window is skipped.
    if (m_focus && m_focus != QApplication::focusWidget() && m_focus->window() == m_window && m_focus->isVisible() &&
        m_focus->isEnabled())
        giveFocusBack(m_focus);
}

} // namespace orvex::ui
