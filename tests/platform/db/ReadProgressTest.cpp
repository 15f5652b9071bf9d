// A long query on SQLite tells how many rows it has read and stops when
// told; a query run from inside the progress reads as usual, and outside a
// scope nothing is told. On PostgreSQL nothing is told: a query run from
// inside the progress would drop the rows of the one being read.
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
        EXPECT_EQ(manyRows().recordCount(), 10000);
    }
    const bool tells = !db().isPostgres();
    EXPECT_EQ(told, (tells ? std::vector<int>{4096, 8192} : std::vector<int>{}));

    told.clear();
    {
        const ReadProgressScope scope([&](int rows) {
            told.push_back(rows);
            return false;
        });
        if (tells)
            EXPECT_THROW(manyRows(), ReadStopped);
        else
            EXPECT_EQ(manyRows().recordCount(), 10000);
    }
    EXPECT_EQ(told, (tells ? std::vector<int>{4096} : std::vector<int>{}));

    // Outside a scope, and on the same connection after a stop, rows read as usual.
    EXPECT_EQ(manyRows().recordCount(), 10000);
    EXPECT_EQ(told.size(), tells ? 1u : 0u);
}

} // namespace

ORVEX_DB_TEST(ReadProgressTest);
