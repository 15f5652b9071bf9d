// A statement run under SerialPlans is planned without parallel workers on
// PostgreSQL, and the connection plans as before once it ends, whether the
// statement ran or failed: every later report keeps its parallel plans.
#include "DbTest.h"

#include "platform/db/DbError.h"
#include "platform/db/SerialPlans.h"

using orvex::db::DbError;
using orvex::db::SerialPlans;

namespace {

class SerialPlansTest : public orvex::test::DbTest {
protected:
    QString workers() { return db().scalar(QStringLiteral("SHOW max_parallel_workers_per_gather")).toString(); }
};

TEST_P(SerialPlansTest, PlansSeriallyWhileItLivesAndAsBeforeAfterwards)
{
    if (!db().isPostgres()) {
        // SQLite plans no parallel work: nothing is set.
        const SerialPlans serial(db());
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        return;
    }
    const QString before = workers();
    ASSERT_NE(before, QStringLiteral("0"));
    {
        const SerialPlans serial(db());
        EXPECT_EQ(workers(), QStringLiteral("0"));
    }
    EXPECT_EQ(workers(), before);
    try {
        const SerialPlans serial(db());
        db().query(QStringLiteral("SELECT no_such_column FROM no_such_table"));
        FAIL() << "the statement ran";
    } catch (const DbError&) {
    }
    EXPECT_EQ(workers(), before);
}

} // namespace

ORVEX_DB_TEST(SerialPlansTest);
