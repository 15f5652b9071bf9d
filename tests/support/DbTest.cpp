/*
 * Gives each test its own prepared database with one open connection, and picks the backends that
 * tests run on.
 */
#include "DbTest.h"

namespace orvex::test {

void DbTest::SetUp()
{
    m_database = ScratchDatabase::prepared(backend());
    m_connection = m_database->connect();
}

void DbTest::TearDown()
{
    // Closes the connection before the database it was opened from goes.
    m_connection.reset();
    m_database.reset();
}

std::vector<db::Backend> testBackends()
{
    if (postgresAvailable())
        return {db::Backend::Sqlite, db::Backend::Postgres};
    return {db::Backend::Sqlite};
}

std::string backendParamName(const ::testing::TestParamInfo<db::Backend>& info)
{
    return backendName(info.param).toStdString();
}

} // namespace orvex::test
