/*
 * Checks how opening balances are kept, one row per account and session with a signed balance and
 * its debit and credit sides. Rows come from seeding a new session, from saving a grid of debit
 * and credit entries, or from setting a single account's balance, and are read back directly to
 * check what was stored. Refused figures must leave the rows untouched. The last test reads the
 * balances through the queries behind the entry grid and the printed report.
 */
#include "PostingFixture.h"

#include "accounts/AccountsError.h"
#include "accounts/OpeningBalances.h"

#include <limits>

using namespace orvex::accounts;

namespace {

class OpeningBalancesTest : public orvex::test::PostingTest {
protected:
    // A skip in the base SetUp returns from that function alone, so it has to be tested here
    // before the session is asked for.
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        s = sessionId();
    }

    struct Row {
        double opening;
        double debit;
        double credit;
    };
    // No value means that the account has no row in the session, which the tests must tell apart
    // from a row holding zeros.
    std::optional<Row> row(qint64 account, qint64 session)
    {
        const orvex::db::RecordSet rs = db().query(
            QStringLiteral("SELECT OpeningBal, DrAmount, CrAmount FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?"),
            {account, session});
        if (rs.isEmpty())
            return std::nullopt;
        return Row{rs.field(0).toDouble(), rs.field(1).toDouble(), rs.field(2).toDouble()};
    }

    qint64 s = 0;
};

TEST_P(OpeningBalancesTest, ASessionWithoutRowsIsSeededOnce)
{
    const qint64 next = addSession(QStringLiteral("Next"), QDate(2030, 1, 1), QDate(2030, 12, 31));
    const int accounts = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toInt();
    // The result is the number of rows made, one for each account in the table; the second call
    // finds rows and adds none.
    EXPECT_EQ(seedSessionIfEmpty(db(), next), accounts);
    EXPECT_EQ(seedSessionIfEmpty(db(), next), 0);
    // The seeded current session already has its rows.
    EXPECT_EQ(seedSessionIfEmpty(db(), s), 0);
    ASSERT_TRUE(row(110001, next));
    EXPECT_EQ(row(110001, next)->opening, 0.0);
}

TEST_P(OpeningBalancesTest, GridEntriesAreSavedBySideRoundedToThreePlaces)
{
    addAccount(110005, 110000);   // no opening row yet
    // A debit entry gives a positive balance and a credit entry a negative one. The grid save
    // stores the credit side negative as well (250 becomes -250), and 10.12345 becomes 10.123.
    saveOpeningEntries(db(), s,
                       {{110001, 1500, 0}, {290001, 0, 250}, {410001, 10.12345, 0}, {110005, 0, 0.0005},
                        {120001, 0, 0}});
    struct Expect {
        qint64 account;
        double opening, debit, credit;
    };
    const Expect expected[] = {
        {110001, 1500, 1500, 0},
        {290001, -250, 0, -250},
        {410001, 10.123, 10.123, 0},
        {110005, 0, 0, 0},   // half of the third place goes to the even digit, and the row is created
        {120001, 0, 0, 0},
    };
    for (const Expect& e : expected) {
        const auto r = row(e.account, s);
        // Stops the test on a missing row, since the optional is read right below.
        ASSERT_TRUE(r) << e.account;
        EXPECT_DOUBLE_EQ(r->opening, e.opening) << e.account;
        EXPECT_DOUBLE_EQ(r->debit, e.debit) << e.account;
        EXPECT_DOUBLE_EQ(r->credit, e.credit) << e.account;
    }
}

TEST_P(OpeningBalancesTest, BothSidesOnOneAccountAreRefusedAndNothingIsWritten)
{
    // The faulty entry stands second on purpose: the valid 100 for the first account must not be
    // written before the refusal, so its balance stays 0.
    const QList<OpeningEntry> entries{{110001, 100, 0}, {290001, 40, 60}};
    ASSERT_TRUE(entryWithBothSides(entries));
    EXPECT_EQ(entryWithBothSides(entries)->accountNo, 290001);
    EXPECT_THROW(saveOpeningEntries(db(), s, entries), AccountsError);
    EXPECT_EQ(row(110001, s)->opening, 0.0);
    // A debit and a credit on two different accounts are fine; the rule applies within one entry.
    EXPECT_FALSE(entryWithBothSides({{110001, 100, 0}, {290001, 0, 100}}));
}

TEST_P(OpeningBalancesTest, FiguresThatCannotBeStoredAreRefusedAndNothingIsWritten)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<OpeningEntry> entries{{110001, 100, 0}, {290001, 0, 1e13}};
    // The result names the entry and the side at fault, so a caller can point to the exact cell;
    // 1e13 is ten times the limit.
    const auto bad = entryWithBadFigure(entries);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->entry.accountNo, 290001);
    EXPECT_TRUE(bad->credit);
    EXPECT_EQ(bad->text, QStringLiteral("The Credit Opening Balance of Account No 290001 is too large: a figure must "
                                        "be below 1,000,000,000,000."));
    EXPECT_THROW(saveOpeningEntries(db(), s, entries), AccountsError);
    EXPECT_EQ(row(110001, s)->opening, 0.0);
    EXPECT_THROW(saveOpeningEntries(db(), s, {{110001, nan, 0}}), AccountsError);
    EXPECT_EQ(row(110001, s)->opening, 0.0);

    // The limit itself is already refused, and the sign makes no difference: -1,000,000,000,000
    // fails where -999,999,999,999.99 is stored further down.
    EXPECT_EQ(openingBalanceRefusal(-1e12).value_or(QString()),
              QStringLiteral("The Opening Balance is too large: a figure must be below 1,000,000,000,000."));
    EXPECT_THROW(setOpeningBalance(db(), s, 110001, nan), AccountsError);
    EXPECT_THROW(setOpeningBalance(db(), s, 110001, 1e300), AccountsError);
    EXPECT_EQ(row(110001, s)->opening, 0.0);
    setOpeningBalance(db(), s, 110001, -999999999999.99);
    EXPECT_DOUBLE_EQ(row(110001, s)->credit, 999999999999.99);
}

TEST_P(OpeningBalancesTest, OneAccountsBalanceIsStoredAsTypedAndItsRowMadeWhenMissing)
{
    // The sign picks the side: -1500 is stored as a credit of positive 1500, unlike the grid save,
    // which keeps credits negative. The next call clears the credit again when the balance turns
    // to debit.
    setOpeningBalance(db(), s, 110001, -1500);
    EXPECT_DOUBLE_EQ(row(110001, s)->opening, -1500);
    EXPECT_DOUBLE_EQ(row(110001, s)->debit, 0);
    EXPECT_DOUBLE_EQ(row(110001, s)->credit, 1500);
    // All five decimals are kept; rounding to three places belongs to the grid save.
    setOpeningBalance(db(), s, 110001, 12.34567);
    EXPECT_DOUBLE_EQ(row(110001, s)->opening, 12.34567);
    EXPECT_DOUBLE_EQ(row(110001, s)->debit, 12.34567);
    EXPECT_DOUBLE_EQ(row(110001, s)->credit, 0);

    addAccount(110005, 110000);
    // Without a row the answer is empty rather than 0, and setting a balance creates the row.
    EXPECT_FALSE(openingBalanceOf(db(), s, 110005));
    setOpeningBalance(db(), s, 110005, 75);
    EXPECT_EQ(openingBalanceOf(db(), s, 110005), 75.0);
}

TEST_P(OpeningBalancesTest, GridAndPrintRows)
{
    // The entries balance, 1000 = 700 + 300, which is what brings the printed total to 0.
    saveOpeningEntries(db(), s, {{110001, 1000, 0}, {290001, 0, 700}, {410001, 0, 300}});
    const qint64 other = addSession(QStringLiteral("Other"), QDate(2030, 1, 1), QDate(2030, 12, 31));
    setOpening(110001, other, 5);

    // The grid: detail accounts with a row in the session.
    orvex::db::RecordSet grid = openingGridRows(db(), s, true);
    const int detailRows = db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances INNER JOIN Accounts"
                                                      " ON Accounts.AccountNo = SessionBalances.AccountNo"
                                                      " WHERE SessionID = ? AND AccountNature = 'Detail'"),
                                       {s})
                                .toInt();
    EXPECT_EQ(grid.recordCount(), detailRows);
    EXPECT_EQ(grid.value(0, QStringLiteral("AccountNo")).toLongLong(), 110001);
    // A successful search moves to the row it finds, so the field read next belongs to account
    // 290001.
    EXPECT_TRUE(grid.findFirst(QStringLiteral("AccountNo"), 290001));
    EXPECT_DOUBLE_EQ(grid.field(QStringLiteral("CrAmount")).toDouble(), -700);
    EXPECT_EQ(openingGridRows(db(), s, false).value(0, QStringLiteral("AccountTitle")).toString(), QStringLiteral("Capital"));

    // The print: the non-zero balances of the session; they balance.
    orvex::db::RecordSet print = openingReportRows(db(), s, false);
    ASSERT_EQ(print.recordCount(), 3);
    double total = 0;
    QStringList titles;
    for (int i = 0; i < print.recordCount(); ++i) {
        total += print.value(i, QStringLiteral("OpeningBal")).toDouble();
        titles << print.value(i, QStringLiteral("AccountTitle")).toString();
    }
    EXPECT_DOUBLE_EQ(total, 0);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Capital"), QStringLiteral("Cash in Hand"), QStringLiteral("Purchases")}));
    // Without a session the report covers them all: three balances here and one in the other
    // session make 4, with account 110001 listed for both.
    EXPECT_EQ(openingReportRows(db(), other, true).recordCount(), 1);
    EXPECT_EQ(openingReportRows(db(), std::nullopt, true).recordCount(), 4);
}

ORVEX_DB_TEST(OpeningBalancesTest);

} // namespace
