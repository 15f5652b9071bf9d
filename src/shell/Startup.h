#pragma once

#include <QString>

#include <functional>

namespace orvex::appshell {
class AppShell;
}

namespace orvex::shell {

class frm_Main;
class frmSplash;

inline const QString kNoConnectionAtStart = QStringLiteral(" Connection Cann't Established with the DB Server.");

// The start of a run: hands the shell the program's parts, connects (the
// splash shows meanwhile), loads the main window and shows the login window
// modeless -- on a new database first the window that sets the
// administrator's password. The shell shows the main window after a login.
// Returns false when the database cannot be reached (the message has been
// shown); `endRun` ends the run when the first start or login is cancelled.
bool startApplication(appshell::AppShell& shell, frm_Main& mainWindow, frmSplash& splash, const QString& appFolder,
                      std::function<void()> endRun);

} // namespace orvex::shell
