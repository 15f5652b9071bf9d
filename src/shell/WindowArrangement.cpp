/*
 * Places the sub-windows of an MDI area. Both tilings share tile, which divides the viewport among
 * the visible windows that are not minimised, while arrangeIcons handles only the minimised ones.
 * All go by creation order, so repeating a command gives the same layout.
 */
#include "WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace orvex::shell {

namespace {

QList<QMdiSubWindow*> normalWindows(QMdiArea* area)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    }
    return windows;
}

void tile(QMdiArea* area, bool horizontal)
{
    const QList<QMdiSubWindow*> windows = normalWindows(area);
    if (windows.isEmpty())
        return;
    const QRect space = area->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows.at(i);
        // A maximised window has to leave that state before it can take its share of the space.
        if (w->isMaximized())
            w->showNormal();
        if (horizontal) {
            // Whole-number division: three windows in 500 pixels get 166 each, and 2 pixels stay
            // free at the bottom.
            const int h = space.height() / n;
            w->setGeometry(0, i * h, space.width(), h);
        } else {
            const int width = space.width() / n;
            w->setGeometry(i * width, 0, width, space.height());
        }
    }
}

} // namespace

void tileHorizontally(QMdiArea* area) { tile(area, true); }

void tileVertically(QMdiArea* area) { tile(area, false); }

void arrangeIcons(QMdiArea* area)
{
    const QRect space = area->viewport()->rect();
    int x = 0;
    int row = 0;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        // The test x > 0 keeps an icon wider than the area from leaving an empty row before it.
        if (x > 0 && x + size.width() > space.width()) {
            x = 0;
            ++row;
        }
        // Rows are counted upwards from the bottom: in a height of 600, icons 30 high stand at 570
        // in row 0 and at 540 in row 1.
        w->move(x, space.height() - (row + 1) * size.height());
        x += size.width();
    }
}

} // namespace orvex::shell
