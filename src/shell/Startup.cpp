/*
 * Brings the program from its created parts to the first window the user answers. The shell gets
 * its title, folder, windows and menu before the connection is tried, and the main window loads
 * only once that has succeeded. A return of true means that a login or first-password window is
 * open, not that anyone has logged in.
 */
#include "Startup.h"

#include "AppInfo.h"
#include "frmSplash.h"
#include "frm_Main.h"

#include "platform/appshell/AppShell.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QDialog>

namespace orvex::shell {

namespace {

void showLogin(appshell::AppShell& shell, const std::function<void()>& endRun)
{
    QDialog* login = shell.GetLoginForm();
    QObject::connect(login, &QDialog::rejected, login, [endRun] { endRun(); });
    login->show();
    login->raise();
    login->activateWindow();
}

} // namespace

bool startApplication(appshell::AppShell& shell, frm_Main& mainWindow, frmSplash& splash, const QString& appFolder,
                      std::function<void()> endRun)
{
    shell.SetAppTitle(kAppTitle);
    shell.SetAppPath(appFolder);
    shell.SetMainForm(&mainWindow);
    shell.SetSplashForm(&splash);
    shell.SetStartFlag(true);
    shell.SetMenuControl(mainWindow.smartMenu());
    mainWindow.setEndRun(endRun);

    splash.show();
    // Lets the splash be painted before the connection attempt occupies this thread.
    QCoreApplication::processEvents();
    const bool connected = shell.IsConnected();
    splash.hide();
    if (!connected) {
        ui::messages().critical(kNoConnectionAtStart, kAppTitle);
        return false;
    }
    mainWindow.load(appFolder);

    if (!shell.needsAdministratorPassword()) {
        showLogin(shell, endRun);
        return true;
    }
    QDialog* first = shell.GetAdministratorPasswordForm();
    // The windows are answered after this function has returned, so endRun is captured by copy;
    // the shell is captured by reference and must outlive them.
    QObject::connect(first, &QDialog::accepted, &shell, [&shell, endRun] { showLogin(shell, endRun); });
    QObject::connect(first, &QDialog::rejected, first, [endRun] { endRun(); });
    first->show();
    return true;
}

} // namespace orvex::shell
