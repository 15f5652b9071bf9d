#include "SerialPlans.h"

#include "Connection.h"
#include "DbError.h"

namespace orvex::db {

SerialPlans::SerialPlans(Connection& connection)
{
    if (!connection.isPostgres())
        return;
    connection.exec(QStringLiteral("SET max_parallel_workers_per_gather = 0"));
    m_connection = &connection;
}

SerialPlans::~SerialPlans()
{
    if (!m_connection)
        return;
    try {
        m_connection->exec(QStringLiteral("RESET max_parallel_workers_per_gather"));
    } catch (const DbError&) {
        // A failed transaction refuses it until it ends, and its end undoes the SET.
    }
}

} // namespace orvex::db
