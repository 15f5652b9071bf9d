/*
 * Pins down how account numbers are proposed and looked up, against a small chart laid down before
 * each test. The proposal tests read that chart as it stands, while the lookup and licence tests
 * first overwrite columns of one detail account. A proposal takes the parent's highest child and
 * adds a step. The two kinds part where no number fits under the parent: a group proposal comes
 * back as 0, a detail proposal throws.
 */
#include "PostingFixture.h"

#include "accounts/AccountNumbers.h"
#include "accounts/AccountsError.h"

using namespace orvex::accounts;

namespace {

// A chart of its own, away from the seeded numbers (5xxxxx, 6xxxxx).
class AccountNumbersTest : public orvex::test::PostingTest {
protected:
    // A skip raised in the base SetUp returns from that function alone, so this one has to stop
    // itself before it touches the database.
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        addAccount(500000, 0, QStringLiteral("General"), 1);
        addAccount(510000, 500000, QStringLiteral("General"), 2);
        addAccount(511000, 510000, QStringLiteral("General"), 3);
        addAccount(512000, 510000, QStringLiteral("General"), 3);
        addAccount(511110, 511000, QStringLiteral("General"), 4);
        addAccount(511111, 511110);
        addAccount(600000, 0, QStringLiteral("General"), 1);
        addAccount(610000, 600000, QStringLiteral("General"), 2);
        addAccount(610001, 610000);
        addAccount(620000, 600000, QStringLiteral("General"), 2);
        // Gives 620001 to 620009, so the next detail number has to carry into the tens.
        for (int n = 1; n <= 9; ++n)
            addAccount(620000 + n, 620000);
        addAccount(630000, 600000, QStringLiteral("General"), 2);
        addAccount(639999, 630000);
        addAccount(690000, 600000, QStringLiteral("General"), 2);
        addAccount(700000, 0, QStringLiteral("General"), 1);   // no child
    }
};

TEST_P(AccountNumbersTest, GeneralAccountProposals)
{
    // The step here is a tenth of the power of ten the parent ends in: 500000 steps by 10000,
    // 510000 by 1000, 511110 by 1.
    const std::pair<qint64, qint64> cases[] = {
        {500000, 520000},   // highest child 510000 plus 10000
        {700000, 0},        // no child: the user types the number
        {510000, 513000},   // children 511000 and 512000
        {511110, 511112},   // child 511111, step 1
        {511111, 0},        // ends in no zero
        {610000, 611001},   // its only child is the detail account 610001
        {600000, 0},        // 690000 + 10000 would be 700000, the next top-level group
        {999999, 0},
    };
    for (const auto& [parent, expected] : cases)
        EXPECT_EQ(nextGeneralAccountNo(db(), parent), expected) << parent;
}

TEST_P(AccountNumbersTest, DetailAccountProposals)
{
    // Details step by 1 whatever the parent ends in, so 510000 goes from its highest child 512000
    // to 512001, not to 513000.
    const std::pair<qint64, qint64> cases[] = {
        {700000, 700001},   // no child: the parent plus one
        {620000, 620010},   // children 620001 to 620009
        {610000, 610002},
        {511110, 511112},
        {510000, 512001},   // the highest child of either nature counts
    };
    for (const auto& [parent, expected] : cases)
        EXPECT_EQ(nextDetailAccountNo(db(), parent), expected) << parent;
}

TEST_P(AccountNumbersTest, DetailAccountNeverRunsIntoTheNextGroup)
{
    EXPECT_THROW(nextDetailAccountNo(db(), 630000), AccountsError);   // 639999 is the last under it
    EXPECT_THROW(nextDetailAccountNo(db(), 511111), AccountsError);   // no room under a number ending in 1
    // Looks at the message alone. A call that threw nothing would pass here unnoticed; the
    // EXPECT_THROW above covers that.
    try {
        nextDetailAccountNo(db(), 630000);
    } catch (const AccountsError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("630000"))) << error.what();
    }
}

TEST_P(AccountNumbersTest, LookupsAndTheirFallBacks)
{
    // 620001 keeps its row but loses title and level, which sets a NULL column apart from an
    // account that does not exist (999998). Both must end in the same fallback.
    db().exec(QStringLiteral("UPDATE Accounts SET AccountTitle = NULL, AccountLevel = NULL WHERE AccountNo = 620001"));
    EXPECT_EQ(accountNoValue(db(), QStringLiteral("610001")), 610001);
    EXPECT_EQ(accountNoValue(db(), QStringLiteral("  610001 ")), 610001);
    for (const char* text : {"", "abc", "610001abc", "6100 01", "-610001", "610001.5", "999998", "0"})
        EXPECT_EQ(accountNoValue(db(), QString::fromLatin1(text)), 0) << text;

    EXPECT_EQ(accountNoText(db(), 610001), QStringLiteral("610001"));
    EXPECT_EQ(accountNoText(db(), 999998), QString());
    EXPECT_EQ(accountTitleOf(db(), 610001), QStringLiteral("Account 610001"));
    EXPECT_EQ(accountTitleOf(db(), 999998), QString());
    EXPECT_EQ(accountTitleOf(db(), 620001), QString());
    // Level 2 is also the fallback, so it is the 4 of 511110 that proves the column is read.
    EXPECT_EQ(accountLevelOf(db(), 510000), QStringLiteral("2"));
    EXPECT_EQ(accountLevelOf(db(), 511110), QStringLiteral("4"));
    EXPECT_EQ(accountLevelOf(db(), 999998), QStringLiteral("2"));
    EXPECT_EQ(accountLevelOf(db(), 620001), QStringLiteral("2"));
}

TEST_P(AccountNumbersTest, LicenceText)
{
    struct Case {
        QVariant licence;
        QVariant date;
        const char* expected;
    };
    // The licence needs more than one character before any text appears. A missing date does not
    // suppress it: the number and the comma stay, with nothing after them.
    const Case cases[] = {
        {QStringLiteral("L-2291"), QDate(2025, 12, 31), "L-2291, 31-Dec-2025"},
        {QStringLiteral("L-2291"), QVariant(QMetaType(QMetaType::QDate)), "L-2291, "},
        {QStringLiteral("L"), QDate(2025, 12, 31), ""},
        {QString(), QDate(2025, 12, 31), ""},
        {QVariant(QMetaType(QMetaType::QString)), QDate(2025, 12, 31), ""},
    };
    for (const Case& c : cases) {
        db().exec(QStringLiteral("UPDATE Accounts SET LiscNo = ?, LiscDate = ? WHERE AccountNo = 610001"),
                  {c.licence, c.date});
        EXPECT_EQ(liscNoText(db(), 610001), QString::fromLatin1(c.expected)) << c.expected;
    }
    EXPECT_EQ(liscNoText(db(), 999998), QString());
}

ORVEX_DB_TEST(AccountNumbersTest);

} // namespace
