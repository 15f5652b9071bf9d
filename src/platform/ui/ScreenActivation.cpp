#include "ScreenActivation.h"

#include "FormHelpers.h"
#include "ScreenFrame.h"

#include <QMdiSubWindow>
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
    QObject::connect(sub, &QMdiSubWindow::aboutToActivate, screen,
                     [screen, work = std::move(onActivation)] { QTimer::singleShot(0, screen, work); });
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
