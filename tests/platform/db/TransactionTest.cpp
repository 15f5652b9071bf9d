/*
 * Checks when work done in a Transaction becomes visible, when it is undone, and how locks make
 * competing writers wait. A Transaction that goes out of scope without commit() rolls back, and
 * several tests rely on that scope. Visibility is judged from a second connection; the waiting
 * tests give each competing writer its own thread and connection, and an atomic flag tells whether
 * it has finished.
 */
#include "DbTest.h"

#include <QThread>

#include <atomic>
#include <thread>

using orvex::db::DbError;
using orvex::db::Savepoint;
using orvex::db::Transaction;

namespace {

class TransactionTest : public orvex::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!IsSkipped())
            db().execScript(QStringLiteral("CREATE TABLE Ledger (LineID INTEGER NOT NULL PRIMARY KEY, Amount {{MONEY}})"));
    }
    int lines(orvex::db::Connection& c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ledger")).toInt(); }
    void addLine(orvex::db::Connection& c, int id)
    {
        c.exec(QStringLiteral("INSERT INTO Ledger (LineID, Amount) VALUES (?, ?)"), {id, 1.0});
    }
};

TEST_P(TransactionTest, CommittedWorkIsSeenByAnotherConnection)
{
    // The check needs another connection, because db() sees its own rows even before they are
    // committed.
    auto other = openSecondConnection();
    {
        Transaction t(db());
        addLine(db(), 1);
        addLine(db(), 2);
        t.commit();
    }
    EXPECT_EQ(lines(*other), 2);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransactionTest, UncommittedWorkIsInvisibleToOthersAndUndoneWhenDropped)
{
    auto other = openSecondConnection();
    {
        Transaction t(db());
        addLine(db(), 1);
        EXPECT_EQ(lines(db()), 1);
        EXPECT_EQ(lines(*other), 0);
    }   // no commit
    EXPECT_EQ(lines(db()), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransactionTest, AFailedStatementRollsTheWholeSaveBack)
{
    // The lambda gives the Transaction a scope that the exception leaves, so the rollback has
    // happened before the lines are counted.
    auto save = [&] {
        Transaction t(db());
        addLine(db(), 1);
        addLine(db(), 1);   // duplicate key fails
        t.commit();
    };
    EXPECT_THROW(save(), DbError);
    // The first insert succeeded, yet it is gone too.
    EXPECT_EQ(lines(db()), 0);
    // The connection is usable again.
    Transaction t(db());
    addLine(db(), 7);
    t.commit();
    EXPECT_EQ(lines(db()), 1);
}

TEST_P(TransactionTest, OnlyOneTransactionAtATime)
{
    Transaction t(db());
    EXPECT_THROW(Transaction second(db()), DbError);
}

TEST_P(TransactionTest, SavepointKeepsTheRestOfTheTransaction)
{
    Transaction t(db());
    addLine(db(), 1);
    {
        Savepoint sp(db());
        EXPECT_THROW(addLine(db(), 1), DbError);
        sp.rollback();
    }
    addLine(db(), 2);   // on PostgreSQL this fails unless the savepoint undid the error
    t.commit();
    EXPECT_EQ(lines(db()), 2);
}

TEST_P(TransactionTest, NamedLockMakesTheSecondWriterWait)
{
    auto other = openSecondConnection();
    Transaction first(db());
    first.lock(QStringLiteral("SI"));
    addLine(db(), 1);

    // The second writer runs in a worker thread: it must block until the first commits.
    std::atomic<bool> secondDone{false};
    std::thread second([&] {
        // The connection moves to the worker thread for its whole use.
        auto worker = orvex::db::Connection::open(database().settings());
        Transaction t(*worker);
        t.lock(QStringLiteral("SI"));
        // Counting after the lock is what makes the number right: it sees 1 line and inserts
        // LineID 2. A count taken before the wait would see 0 and collide with LineID 1.
        const int seen = worker->scalar(QStringLiteral("SELECT COUNT(*) FROM Ledger")).toInt();
        worker->exec(QStringLiteral("INSERT INTO Ledger (LineID, Amount) VALUES (?, ?)"), {seen + 1, 1.0});
        t.commit();
        secondDone = true;
    });
    // Gives the worker time to reach the point where it must wait; a flag still false then means
    // it has not got through.
    QThread::msleep(300);
    EXPECT_FALSE(secondDone.load());
    // The commit must come before the join, or this thread would wait for a worker that is waiting
    // for it.
    first.commit();
    second.join();
    EXPECT_TRUE(secondDone.load());
    // The second writer saw the first's line and took the next number.
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT MAX(LineID) FROM Ledger")).toInt(), 2);
}

// Writers that share a key queue; writers with none in common go on at once
// (SQLite has a single writer anyway: there the transaction itself queues).
TEST_P(TransactionTest, KeyLocksMakeOnlyWritersOfASharedKeyWait)
{
    if (!db().isPostgres())
        GTEST_SKIP() << "SQLite serialises every writer";
    Transaction first(db());
    // Keys may come unsorted and repeated.
    orvex::db::lockKeys(db(), QStringLiteral("Item"), {9, 3, 9});
    // 1 << 40 is 1,099,511,627,776, a key too large to be accepted.
    EXPECT_THROW(orvex::db::lockKeys(db(), QStringLiteral("Item"), {qint64(1) << 40}), DbError);

    // The keys are copied into the thread, but the flag is held by reference, so it must outlive
    // the thread; the joins below see to that.
    const auto writer = [&](QList<qint64> keys, std::atomic<bool>& done) {
        return std::thread([this, keys, &done] {
            auto worker = orvex::db::Connection::open(database().settings());
            Transaction t(*worker);
            orvex::db::lockKeys(*worker, QStringLiteral("Item"), keys);
            t.commit();
            done = true;
        });
    };
    std::atomic<bool> apart{false};
    std::atomic<bool> sharing{false};
    std::atomic<bool> otherSpace{false};
    std::thread a = writer({4, 10}, apart);
    // Shares key 3 with the first transaction, so it must wait, although 12 is free.
    std::thread b = writer({12, 3}, sharing);
    std::thread c = std::thread([this, &otherSpace] {
        auto worker = orvex::db::Connection::open(database().settings());
        Transaction t(*worker);
        // The same number 3 under another name is a different lock.
        orvex::db::lockKeys(*worker, QStringLiteral("Order"), {3});
        t.commit();
        otherSpace = true;
    });
    // Both joins return while the first transaction is still open, which shows that neither thread
    // waits for it.
    a.join();
    c.join();
    QThread::msleep(300);
    EXPECT_TRUE(apart.load());
    EXPECT_TRUE(otherSpace.load());
    EXPECT_FALSE(sharing.load());
    // Releases key 3; joining b any earlier would never return.
    first.commit();
    b.join();
    EXPECT_TRUE(sharing.load());
}

ORVEX_DB_TEST(TransactionTest);

} // namespace
