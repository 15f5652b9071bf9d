/*
 * Closes the sub-window that is the screen's direct parent, or else the screen itself.
 */
#include "ScreenClose.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace orvex::shell {

void closeScreen(QWidget* screen)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

} // namespace orvex::shell
