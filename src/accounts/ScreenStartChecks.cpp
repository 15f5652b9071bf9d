/*
 * Tells whether a screen has the data it needs to open, and shows the user a message when it does
 * not. Sessions are checked before accounts, so at most one message appears.
 */
#include "ScreenStartChecks.h"

#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"

namespace orvex::accounts {

bool screenCanStart(db::Connection& connection, const QString& noAccountsText)
{
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")).toLongLong() == 0) {
        ui::messages().info(
            QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session."), QString());
        return false;
    }
    // Counts accounts of every kind, discontinued ones included.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toLongLong() == 0) {
        ui::messages().info(noAccountsText, QString());
        return false;
    }
    return true;
}

} // namespace orvex::accounts
