#include "platform/appshell/AppShell.h"
#include "platform/appshell/ProcessMemory.h"
#include "platform/appshell/StoredConnection.h"
#include "platform/appshell/frm_ConnectionSettings.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/DatabaseSteps.h"
#include "shell/AllScreens.h"
#include "shell/AppInfo.h"
#include "shell/Startup.h"
#include "shell/frmSplash.h"
#include "shell/frm_Main.h"

#include <QApplication>
#include <QInputDialog>

// Main: the program's entry.
int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvex"));
    QApplication::setApplicationName(QStringLiteral("Orvex"));
    QApplication::setApplicationVersion(orvex::shell::versionText());
    // The run ends by the main window's own rules (exit question, Shut Down,
    // a cancelled login), not when a window happens to be the last one.
    QApplication::setQuitOnLastWindowClosed(false);

    orvex::appshell::AppShell shell;
    shell.setDatabasePreparer([](orvex::db::Connection& connection) { orvex::settings::prepareDatabase(connection); });
    shell.setPasswordPrompt([](const QString& server) -> std::optional<QString> {
        bool ok = false;
        const QString password = QInputDialog::getText(nullptr, QStringLiteral("Database Password"),
                                                       QStringLiteral("Password for ") + server + QStringLiteral(" :"),
                                                       QLineEdit::Password, QString(), &ok);
        return ok ? std::optional<QString>(password) : std::nullopt;
    });

    // "--connection-settings" chooses the database before connecting.
    if (QApplication::arguments().contains(QStringLiteral("--connection-settings"))) {
        orvex::appshell::frm_ConnectionSettings dialog(orvex::appshell::loadConnectionSettings());
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        orvex::appshell::saveConnectionSettings(dialog.settings());
        shell.setConnectionSettings(dialog.settings());
    }

    orvex::shell::registerAllScreens(orvex::ui::ScreenRegistry::instance());
    // The main window first: it sets the program's font for every window.
    orvex::shell::frm_Main window;
    orvex::shell::frmSplash splash;
    if (!orvex::shell::startApplication(shell, window, splash, QCoreApplication::applicationDirPath(),
                                        [] { QCoreApplication::exit(0); }))
        return 1;
    return QApplication::exec();
}
