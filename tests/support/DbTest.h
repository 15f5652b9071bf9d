#pragma once

#include "QtPrinters.h"
#include "ScratchDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvex::test {

// A test that runs once on SQLite and once on PostgreSQL, each time on a
// fresh migrated and seeded database. Declare the suite with
//   class MyTest : public orvex::test::DbTest {};
//   TEST_P(MyTest, Something) { db().exec(...); }
//   ORVEX_DB_TEST(MyTest);
class DbTest : public ::testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Backend backend() const { return GetParam(); }
    db::Connection& db() { return *m_connection; }
    // Another connection to the same database, as a second workstation.
    std::unique_ptr<db::Connection> openSecondConnection() const { return m_database->connect(); }
    const ScratchDatabase& database() const { return *m_database; }

private:
    std::unique_ptr<ScratchDatabase> m_database;
    std::unique_ptr<db::Connection> m_connection;
};

std::string backendParamName(const ::testing::TestParamInfo<db::Backend>& info);
// SQLite, and PostgreSQL when a test server runs: without one the PostgreSQL
// cases are not made at all, so no fixture's own set-up runs without a database.
std::vector<db::Backend> testBackends();

} // namespace orvex::test

#define ORVEX_DB_TEST(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Db, Suite,                                                            \
                             ::testing::ValuesIn(orvex::test::testBackends()),                       \
                             orvex::test::backendParamName)
