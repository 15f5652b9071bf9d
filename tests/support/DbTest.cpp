#include "DbTest.h"

namespace orvex::test {

void DbTest::SetUp()
{
    ORVEX_SKIP_WITHOUT_POSTGRES(backend());
    m_database = ScratchDatabase::prepared(backend());
    m_connection = m_database->connect();
}

void DbTest::TearDown()
{
    m_connection.reset();
    m_database.reset();
}

std::string backendParamName(const ::testing::TestParamInfo<db::Backend>& info)
{
    return backendName(info.param).toStdString();
}

} // namespace orvex::test
