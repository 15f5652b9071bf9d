/*
 * Checks transferPostings() directly on the database: which voucher lines move from one account to
 * another under a session and a date range, how the balances follow, and which account pairs are
 * refused. SetUp() puts four lines on kFrom, three in the session s and one in an older session,
 * and the expected counts and balances are worked out from these. The tests read the outcome back
 * through balance() and lines(), so a wrong count returned and a wrong set of rows moved both show
 * up.
 */
#include "PostingFixture.h"

#include "accounts/AccountsError.h"
#include "accounts/Balances.h"
#include "accounts/PostingTransfer.h"

using namespace orvex::accounts;

namespace {

constexpr qint64 kFrom = 130005;
constexpr qint64 kTo = 130006;

class PostingTransferTest : public orvex::test::PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        s = sessionId();
        old = addSession(QStringLiteral("Old"), QDate(2020, 1, 1), QDate(2020, 12, 31));
        addAccount(kFrom, 130000);
        addAccount(kTo, 130000);
        // Only the session s gets opening balances. The 100 on kFrom shows later that a transfer
        // moves voucher lines and leaves the opening alone.
        setOpening(kFrom, s, 100);
        setOpening(kTo, s, 0);
        // kFrom: 200 Dr on 10 March, 50 Cr on 12 March, 30 Dr on 20 March, and 70 Dr in the old session.
        const qint64 a = addVoucher(QStringLiteral("SI-1"), QDate(2026, 3, 10), s);
        addLine(a, kFrom, 200, QStringLiteral("Dr"));
        addLine(a, 310001, 200, QStringLiteral("Cr"));
        const qint64 b = addVoucher(QStringLiteral("CR-1"), QDate(2026, 3, 12), s);
        addLine(b, kFrom, 50, QStringLiteral("Cr"));
        addLine(b, 110001, 50, QStringLiteral("Dr"));
        // This voucher and the next have one side only, which is enough because the tests read
        // just kFrom and kTo.
        const qint64 c = addVoucher(QStringLiteral("JV-1"), QDate(2026, 3, 20), s);
        addLine(c, kFrom, 30, QStringLiteral("Dr"));
        const qint64 d = addVoucher(QStringLiteral("SI-1"), QDate(2020, 6, 1), old);
        addLine(d, kFrom, 70, QStringLiteral("Dr"));
    }

    double balance(qint64 account, qint64 session)
    {
        return accountBalance(db(), account, QDate(), session, true).value_or(0);
    }
    // Counts over all sessions and dates, unlike balance(), which is asked for one session.
    int lines(qint64 account)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?"), {account}).toInt();
    }

    qint64 s = 0;
    qint64 old = 0;
};

TEST_P(PostingTransferTest, MovesTheLinesInTheCriteriaAndTheBalancesFollow)
{
    EXPECT_DOUBLE_EQ(balance(kFrom, s), 100 + 200 - 50 + 30);
    EXPECT_DOUBLE_EQ(balance(kTo, s), 0);

    // The range takes the lines of 10 and 12 March, leaves out 20 March by date, and the line of
    // 2020 fails both the session and the date.
    PostingTransfer transfer{kFrom, kTo, s, QDate(2026, 3, 1), QDate(2026, 3, 15)};
    EXPECT_EQ(transferPostings(db(), transfer), 2);
    // The opening balance stays with the from-account.
    EXPECT_DOUBLE_EQ(balance(kFrom, s), 100 + 30);
    EXPECT_DOUBLE_EQ(balance(kTo, s), 200 - 50);
    EXPECT_DOUBLE_EQ(balance(kFrom, old), 70);
    // Seen from another workstation: committed.
    auto second = openSecondConnection();
    EXPECT_EQ(second->scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?"), {kTo}).toInt(), 2);
    // Again: nothing left to move.
    EXPECT_EQ(transferPostings(db(), transfer), 0);
}

TEST_P(PostingTransferTest, SessionAndDateCriteria)
{
    struct Case {
        const char* name;
        // Without a value there is no session condition, so the line in the old session moves as
        // well.
        std::optional<qint64> session;
        QDate from;
        QDate to;
        int moved;
    };
    // A null from-date drops the date condition even when a to-date is given: with a to-date of 1
    // March 2026 all 4 lines move, though three are dated later. A from-date of 12 March without a
    // to-date takes that day alone, 1 line.
    const Case cases[] = {
        {"one day only when there is no to-date", {}, QDate(2026, 3, 12), QDate(), 1},
        {"no date condition", {}, QDate(), QDate(2026, 3, 1), 4},
        {"the session only", qint64(-1), QDate(), QDate(), 3},
        {"range ends inclusive", {}, QDate(2026, 3, 10), QDate(2026, 3, 20), 3},
    };
    for (const Case& c : cases) {
        // The -1 in the table is swapped for the session id here and never reaches the transfer.
        std::optional<qint64> session = c.session;
        if (session && *session == -1)
            session = s;
        PostingTransfer transfer{kFrom, kTo, session, c.from, c.to};
        EXPECT_EQ(transferPostings(db(), transfer), c.moved) << c.name;
        EXPECT_EQ(lines(kTo), c.moved) << c.name;
        // Puts the lines back so that the next case starts with four on kFrom again. This works
        // because kTo has no lines of its own.
        db().exec(QStringLiteral("UPDATE VoucherDetails SET AccountNo = ? WHERE AccountNo = ?"), {kFrom, kTo});
    }
}

TEST_P(PostingTransferTest, RefusesTheSameAccountAndNonDetailAccounts)
{
    EXPECT_THROW(transferPostings(db(), {kFrom, kFrom, s, {}, {}}), AccountsError);
    EXPECT_THROW(transferPostings(db(), {kFrom, 130000, s, {}, {}}), AccountsError);
    EXPECT_THROW(transferPostings(db(), {999999, kTo, s, {}, {}}), AccountsError);
    // The refused calls have moved nothing: all four lines are still on kFrom.
    EXPECT_EQ(lines(kFrom), 4);
}

ORVEX_DB_TEST(PostingTransferTest);

} // namespace
