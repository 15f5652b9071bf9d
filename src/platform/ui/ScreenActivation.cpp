#include "ScreenActivation.h"

#include "FormHelpers.h"
#include "ScreenFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace orvex::ui {

void onSubWindowActivation(QWidget* screen, std::function<void()> onActivation, ActivationCall when)
{
    QMdiSubWindow* sub = subWindowOf(screen);
    if (!sub)
        return;
    if (when == ActivationCall::AtOnce) {
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, screen, std::move(onActivation));
        return;
    }
    // Only while the sub-window is still the current one once the activation
    // has settled: a screen whose activation was overtaken by another's takes
    // no focus from it.
    QObject::connect(sub, &QMdiSubWindow::aboutToActivate, screen,
                     [screen, sub, work = std::move(onActivation)] {
                         QTimer::singleShot(0, screen, [sub = QPointer<QMdiSubWindow>(sub), work] {
                             if (sub && sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub)
                                 work();
                         });
                     });
}

void activateFromFirstShow(QWidget* screen, bool& shown, const std::function<void()>& activate)
{
    if (shown)
        return;
    shown = true;
    centerForm(screen);
    onSubWindowActivation(screen, activate);
    activate();
}

} // namespace orvex::ui
