/*
 * Holds a bare pointer that is never deleted here; setting it to null makes processConnection
 * throw until another is set.
 */
#include "ProcessConnection.h"

#include "DbError.h"

namespace orvex::db {

namespace {
Connection* current = nullptr;
}

void setProcessConnection(Connection* connection) { current = connection; }

bool hasProcessConnection() { return current != nullptr; }

Connection& processConnection()
{
    if (!current)
        throw DbError(QStringLiteral("There is no open database connection."));
    return *current;
}

} // namespace orvex::db
