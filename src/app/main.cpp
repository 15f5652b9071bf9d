#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"
#include "settings/DatabaseSteps.h"
#include "shell/frm_Main.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace {

QString defaultDatabaseFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("orvex.db"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvex"));
    QApplication::setApplicationName(QStringLiteral("Orvex"));

    const QString file = qEnvironmentVariableIsEmpty("ORVEX_DATABASE") ? defaultDatabaseFile()
                                                                      : qEnvironmentVariable("ORVEX_DATABASE");
    std::unique_ptr<orvex::db::Connection> connection;
    try {
        connection = orvex::db::Connection::open(orvex::db::ConnectionSettings::sqlite(file));
        orvex::settings::prepareDatabase(*connection);
    } catch (const orvex::db::DbError& error) {
        orvex::ui::messages().critical(error.message(), QStringLiteral("Orvex"));
        return 1;
    }

    orvex::shell::frm_Main window;
    window.showMaximized();
    return QApplication::exec();
}
