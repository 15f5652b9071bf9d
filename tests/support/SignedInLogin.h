#pragma once

#include "platform/appshell/TextScrambler.h"
#include "platform/db/Connection.h"
#include "settings/CurrentLogin.h"
#include "settings/NewDatabaseSeed.h"
#include "settings/Rights.h"

#include <QHash>
#include <QString>

namespace orvex::test {

// Signs a clerk in on this workstation with one rights letter per menu
// command: `letters` for the named commands, `others` for the rest (rights
// objects as the database keeps them). Signing in again changes the same
// login's rights, as an administrator would while screens stay open.
inline void signInWithLetters(db::Connection& connection, const QHash<QString, QChar>& letters,
                              QChar others = QLatin1Char('N'))
{
    constexpr qint64 kClerk = 41;
    const db::RecordSet objects =
        connection.query(QStringLiteral("SELECT ObjectId, MenuName FROM RightsObjects ORDER BY ObjectId"));
    QString plain(settings::RightsStringLength - 1, others);
    for (int r = 0; r < objects.recordCount(); ++r) {
        const QChar letter = letters.value(objects.value(r, QStringLiteral("MenuName")).toString(), others);
        plain[objects.value(r, QStringLiteral("ObjectId")).toInt() - 1] = letter;
    }
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo WHERE EmployeeCode = ?"), {kClerk}).toInt() == 0) {
        connection.exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
                        {kClerk, QStringLiteral("Clerk")});
        connection.exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode) VALUES (?, ?, ?)"),
                        {kClerk, appshell::scramblePad(QStringLiteral("clerk"), 50), kClerk});
    }
    connection.exec(QStringLiteral("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
                    {appshell::scramblePad(plain, settings::RightsStringLength), kClerk});
    settings::setCurrentLogin({kClerk, 2, QStringLiteral("clerk"), {}});
}

// The administrator's rights: those of the administrator login type.
inline void signInAsAdministrator(db::Connection& connection)
{
    constexpr qint64 kAdministrator = 40;
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo WHERE EmployeeCode = ?"), {kAdministrator})
            .toInt() == 0) {
        connection.exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
                        {kAdministrator, QStringLiteral("Administrator")});
        connection.exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, RightsString)"
                                       " VALUES (?, ?, ?, ?)"),
                        {kAdministrator, appshell::scramblePad(QStringLiteral("admin"), 50), kAdministrator,
                         settings::loginTypeRights(connection, settings::AdministratorLoginTypeId)});
    }
    settings::setCurrentLogin({kAdministrator, settings::AdministratorLoginTypeId, QStringLiteral("admin"), {}});
}

} // namespace orvex::test
