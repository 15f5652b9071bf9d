/*
 * Ties a screen's work to the activation of its sub-window. The first show runs the set-up,
 * connects the activation signal and does the work directly; later activations reach it through
 * the signal, by default one event-loop turn later.
 */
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
                         // The screen is the timer's context, so the call is dropped when the
                         // screen is deleted first; the QPointer covers a sub-window deleted
                         // meanwhile.
                         QTimer::singleShot(0, screen, [sub = QPointer<QMdiSubWindow>(sub), work] {
                             if (isCurrentSubWindow(sub))
                                 work();
                         });
                     });
}

bool isCurrentSubWindow(const QMdiSubWindow* sub)
{
    return sub && sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
}

void activateFromFirstShow(QWidget* screen, bool& shown, const std::function<bool()>& setUp,
                           const std::function<void()>& activate)
{
    if (shown)
        return;
    // Set before setUp runs, so a show event raised by the set-up itself returns above, and a
    // failed set-up is not tried again.
    shown = true;
    if (!setUp())
        return;
    onSubWindowActivation(screen, activate);
    activate();
}

void activateFromFirstShow(QWidget* screen, bool& shown, const std::function<void()>& activate)
{
    activateFromFirstShow(
        screen, shown,
        [screen] {
            centerForm(screen);
            return true;
        },
        activate);
}

} // namespace orvex::ui
