/*
 * Keeps one work area for the whole program, looked up afresh at each showChildWindow(), so a
 * window gets a sub-window while the area lives and stands alone before its registration or after
 * its destruction.
 */
#include "ChildWindows.h"

#include "CaptionNames.h"
#include "ScreenFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace orvex::ui {

namespace {

QPointer<QMdiArea>& registeredArea()
{
    static QPointer<QMdiArea> area;
    return area;
}

} // namespace

void setChildWindowArea(QMdiArea* area) { registeredArea() = area; }

QMdiArea* childWindowArea() { return registeredArea().data(); }

QMdiSubWindow* showChildWindow(QWidget* window)
{
    if (!window)
        return nullptr;
    // Named for a screen reader as the registry's screens are.
    nameBoxesByCaptions(window);
    QMdiArea* area = childWindowArea();
    if (!area) {
        window->show();
        // Null here still means a shown window, unlike the null returned above.
        return nullptr;
    }
    QMdiSubWindow* sub = addScreenWindow(area, window);
    sub->show();
    area->setActiveSubWindow(sub);
    return sub;
}

} // namespace orvex::ui
