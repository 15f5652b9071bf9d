// A long query tells how many rows it has read and stops when told; a query
// run from inside the progress reads as usual and leaves the long one whole
// (on PostgreSQL a forward-only result would lose its rest to it), and
// outside a scope nothing is told.
#include "DbTest.h"

#include "platform/db/ReadProgress.h"

using orvex::db::ReadProgressScope;
using orvex::db::ReadStopped;

namespace {

class ReadProgressTest : public orvex::test::DbTest {
protected:
    // 10,000 numbered rows.
    orvex::db::RecordSet manyRows()
    {
        return db().query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)"
                                         " SELECT i FROM n"));
    }
};

TEST_P(ReadProgressTest, TellsTheRowsReadAndStopsWhenTold)
{
    std::vector<int> told;
    {
        const ReadProgressScope scope([&](int rows) {
            told.push_back(rows);
            // A query from inside the progress is neither told nor stopped.
            EXPECT_EQ(db().query(QStringLiteral("SELECT 1")).recordCount(), 1);
            return true;
        });
        const orvex::db::RecordSet rows = manyRows();
        ASSERT_EQ(rows.recordCount(), 10000);
        EXPECT_EQ(rows.value(9999, 0).toInt(), 10000);
    }
    EXPECT_EQ(told, (std::vector<int>{4096, 8192}));

    told.clear();
    {
        const ReadProgressScope scope([&](int rows) {
            told.push_back(rows);
            return false;
        });
        EXPECT_THROW(manyRows(), ReadStopped);
    }
    EXPECT_EQ(told, std::vector<int>{4096});

    // Outside a scope, and on the same connection after a stop, rows read as usual.
    EXPECT_EQ(manyRows().recordCount(), 10000);
    EXPECT_EQ(told.size(), 1u);
}

} // namespace

ORVEX_DB_TEST(ReadProgressTest);
