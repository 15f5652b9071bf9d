#include "TabKeys.h"

#include "FocusMovement.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>

namespace orvex::ui {

namespace {

bool canLandOn(const QWidget* page, const QWidget* w)
{
    return w->isEnabled() && w->isVisibleTo(page) && (w->focusPolicy() & Qt::TabFocus);
}

// Where the focus goes on a page turned to: the control that had it when the
// page was left, else the page's first control in tab order.
QWidget* landingControl(QWidget* page)
{
    if (QWidget* last = page->focusWidget(); last && last != page && canLandOn(page, last))
        return last;
    // The page is still hidden: its controls count as shown when it is.
    const QList<QWidget*> order = tabOrder(page);
    const auto first = std::find_if(order.begin(), order.end(), [page](const QWidget* w) { return canLandOn(page, w); });
    return first == order.end() ? nullptr : *first;
}

void turn(QTabWidget* tabs, int step)
{
    if (!tabs->isEnabled() || tabs->count() < 2)
        return;
    int index = tabs->currentIndex();
    for (int tried = 1; tried < tabs->count(); ++tried) {
        index = (index + step + tabs->count()) % tabs->count();
        if (!tabs->isTabEnabled(index) || !tabs->isTabVisible(index))
            continue;
        // The focus goes to the new page before the old one hides, so that
        // it never passes through a control outside both on its way.
        if (QWidget* target = landingControl(tabs->widget(index)))
            target->setFocus(Qt::TabFocusReason);
        tabs->setCurrentIndex(index);
        return;
    }
}

} // namespace

void turnTabsByKeys(QWidget* screen, QTabWidget* tabs)
{
    const QPointer<QTabWidget> target = tabs;
    for (const auto& [key, step] : {std::pair{Qt::CTRL | Qt::Key_PageDown, 1}, std::pair{Qt::CTRL | Qt::Key_PageUp, -1}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), screen);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, screen, [target, step = step] {
            if (target)
                turn(target, step);
        });
    }
}

} // namespace orvex::ui
