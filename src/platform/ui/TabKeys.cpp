#include "TabKeys.h"

#include "ScreenFrame.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>

namespace orvex::ui {

namespace {

void turn(QTabWidget* tabs, int step)
{
    if (!tabs->isEnabled() || tabs->count() < 2)
        return;
    int index = tabs->currentIndex();
    for (int tried = 1; tried < tabs->count(); ++tried) {
        index = (index + step + tabs->count()) % tabs->count();
        if (tabs->isTabEnabled(index) && tabs->isTabVisible(index)) {
            tabs->setCurrentIndex(index);
            focusFirstControl(tabs->currentWidget());
            return;
        }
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
