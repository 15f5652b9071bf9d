/*
 * Sends the same SQL text several times over one connection through the Repeated calls and checks
 * the ids, row counts and values that come back. Each test inserts through add(), so one insert
 * statement is reused with new values, after a failure and a rollback, and after the table has
 * gained a column.
 */
#include "DbTest.h"

using orvex::db::DbError;
using orvex::db::Transaction;

namespace {

class RepeatedStatementTest : public orvex::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The UNIQUE on Code is what lets a test make an insert fail at will.
        if (!IsSkipped())
            db().execScript(QStringLiteral("CREATE TABLE Kept (KeptID {{ID}}, Code INTEGER NOT NULL UNIQUE, Name VARCHAR(20))"));
    }
    qint64 add(int code, const QVariant& name)
    {
        return db().insertReturningIdRepeated(QStringLiteral("INSERT INTO Kept (Code, Name) VALUES (?, ?)"), {code, name},
                                              QStringLiteral("KeptID"));
    }
};

TEST_P(RepeatedStatementTest, AKeptStatementRunsWithNewValuesEachTime)
{
    const qint64 first = add(1, QStringLiteral("one"));
    // A null that still carries the text type, bound to the parameter that held "one" in the run
    // before.
    const qint64 second = add(2, QVariant(QMetaType(QMetaType::QString)));
    EXPECT_NE(first, second);
    // The result is the number of rows changed: 1 for code 2, and 0 without an error for code 9,
    // which no row has.
    EXPECT_EQ(db().execRepeated(QStringLiteral("UPDATE Kept SET Name = ? WHERE Code = ?"), {QStringLiteral("two"), 2}), 1);
    EXPECT_EQ(db().execRepeated(QStringLiteral("UPDATE Kept SET Name = ? WHERE Code = ?"), {QStringLiteral("x"), 9}), 0);
    for (int code : {1, 2})
        EXPECT_EQ(db().scalarRepeated(QStringLiteral("SELECT Name FROM Kept WHERE Code = ?"), {code}).toString(),
                  code == 1 ? QStringLiteral("one") : QStringLiteral("two"));
    // No row has code 3, so the result must be null and not the "two" left from the previous run.
    EXPECT_TRUE(db().scalarRepeated(QStringLiteral("SELECT Name FROM Kept WHERE Code = ?"), {3}).isNull());
}

TEST_P(RepeatedStatementTest, AFailureLeavesTheConnectionAndTheStatementUsable)
{
    {
        Transaction t(db());
        add(1, QStringLiteral("one"));
        EXPECT_THROW(add(1, QStringLiteral("again")), DbError);   // duplicate code
    }   // rolled back
    // Code 1 can be inserted again only because the rollback removed it; otherwise the UNIQUE
    // would refuse it.
    Transaction t(db());
    add(1, QStringLiteral("one"));
    add(2, QStringLiteral("two"));
    t.commit();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kept")).toInt(), 2);
}

TEST_P(RepeatedStatementTest, KeptStatementsSurviveASchemaChange)
{
    add(1, QStringLiteral("one"));
    // Changes the table while the insert has already run once; Extra allows nulls, so the same
    // insert text stays valid.
    db().execScript(QStringLiteral("ALTER TABLE Kept ADD COLUMN Extra INTEGER"));
    add(2, QStringLiteral("two"));
    EXPECT_EQ(db().scalarRepeated(QStringLiteral("SELECT COUNT(*) FROM Kept WHERE Code >= ?"), {1}).toInt(), 2);
}

ORVEX_DB_TEST(RepeatedStatementTest);

} // namespace
