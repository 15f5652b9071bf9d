#pragma once

#include "RightsComposition.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// A login type that comes with the database, its rights given by menu key.
struct SeededLoginType {
    qint64 id = 0;
    QString name;
    QList<MenuRights> rights;
};

// The login types of a new database, in LoginTypeID order (1, 2, 3 ...):
// "Administrator" may do everything; "User" nothing; "Manager" every record
// action on every command but the administration screens; "Sales Counter",
// "Purchase and Store" and "Accounts" add, correct and print the documents of
// their desk (only the manager deletes) and print its reports; "View and
// Print" opens and prints, and changes nothing.
const QList<SeededLoginType>& seededLoginTypes();

// The menu keys of the administration screens: configuration, company,
// employees and logins (and the shell's users and groups), backup and restore,
// rights objects, and moving postings. Only "Administrator" has rights there.
const QStringList& administrationMenuKeys();

// The menu key of the rights objects builder.
inline constexpr const char* RightsObjectsMenuKey = "mnuSecurityRightsObjects";

// Writes the seeded login types: a row whose id and name (any letter case)
// are a seeded type's gets that type's rights composed afresh; a seeded type
// whose id no row has is added. Rows of other types are left alone. Returns
// the ids of the rows written. Runs in the caller's transaction.
QList<qint64> writeSeededLoginTypes(db::Connection& connection);

} // namespace orvex::settings
