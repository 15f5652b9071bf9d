/*
 * Counts sessions first and items second, so with both tables empty the user hears about the
 * session alone. The wording for missing items comes from the calling tool.
 */
#include "ItemToolChecks.h"

#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"

namespace orvex::stock {

bool itemToolCanStart(db::Connection& connection, const QString& noItemsText)
{
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")).toLongLong() == 0) {
        ui::messages().info(
            QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session."), QString());
        return false;
    }
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toLongLong() == 0) {
        ui::messages().info(noItemsText, QString());
        return false;
    }
    return true;
}

} // namespace orvex::stock
