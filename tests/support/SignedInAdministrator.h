#pragma once

#include "platform/appshell/Logins.h"
#include "platform/db/Connection.h"
#include "settings/CurrentLogin.h"

#include <gtest/gtest.h>

namespace orvex::test {

// Signs the new database's administrator in on this workstation, as the first
// start does: administration screens then let the test act.
inline void signInAdministrator(db::Connection& connection)
{
    if (appshell::needsAdministratorPassword(connection)) {
        ASSERT_TRUE(appshell::setAdministratorPassword(connection, QStringLiteral("admin"), QStringLiteral("secret")));
    }
    const qint64 code =
        connection.scalar(QStringLiteral("SELECT MIN(EmployeeCode) FROM LoginInfo WHERE Password IS NOT NULL"))
            .toLongLong();
    settings::setCurrentLogin({code, 1, QStringLiteral("admin"), {}});
}

} // namespace orvex::test
