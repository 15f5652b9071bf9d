/*
 * Checks account balances worked out from an opening amount and voucher lines, plus the views and
 * session helpers they go with. Debit lines add and credit lines subtract, within one session and,
 * unless all dates are asked for, strictly before the given date. Most of the arithmetic rests on
 * workedExample(), which several tests load and then query in different ways. accountBalance can
 * answer "no value", while balanceBefore turns the same case into 0.
 */
#include "PostingFixture.h"

#include "accounts/Balances.h"

#include <QDateTime>

using namespace orvex::accounts;

namespace {

// Added under the group 130000 by SetUp; the seeded chart is not expected to hold it.
constexpr qint64 kParty = 130005;

class BalancesTest : public orvex::test::PostingTest {
protected:
    // The session id has to be read before any test runs, because openings and vouchers are both
    // filed under it.
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        s = sessionId();
        addAccount(kParty, 130000);
    }

    // Opening 500, a "Dr" line of 200 on 10 March (document A), a "Cr" line of 50
    // on 12 March, and a line in another session that never counts.
    void workedExample(bool withOpening = true)
    {
        if (withOpening)
            setOpening(kParty, s, 500);
        docA = addVoucher(QStringLiteral("SI-1"), QDate(2026, 3, 10), s);
        addLine(docA, kParty, 200, QStringLiteral("Dr"));
        addLine(docA, 310001, 200, QStringLiteral("Cr"));
        const qint64 receipt = addVoucher(QStringLiteral("CR-1"), QDate(2026, 3, 12), s);
        addLine(receipt, kParty, 50, QStringLiteral("Cr"));
        // The line of 9999 is dated 1 March 2026, ahead of the other two and outside its own
        // session's dates, and its voucher reuses the number SI-1. Neither date nor number would
        // keep it out of the balance; the session id has to.
        const qint64 old = addSession(QStringLiteral("Old"), QDate(2025, 1, 1), QDate(2025, 12, 31));
        addLine(addVoucher(QStringLiteral("SI-1"), QDate(2026, 3, 1), old), kParty, 9999, QStringLiteral("Dr"));
    }

    // The session the balances are asked for.
    qint64 s = 0;
    // The voucher of 10 March, kept so that a test can leave it out of a balance; 0 leaves nothing
    // out.
    qint64 docA = 0;
};

TEST_P(BalancesTest, WorkedExample)
{
    workedExample();
    struct Case {
        QDate date;
        bool allDates;
        bool excludeA;
        double expected;
    };
    // With opening 500, debit 200 and credit 50: before the 12th it is 500 + 200 = 700, before the
    // 13th 700 - 50 = 650. Without document A it is 500 - 50 = 450.
    const Case cases[] = {
        {QDate(2026, 3, 12), false, false, 700},   // the 12th's own line is not before the 12th
        {QDate(2026, 3, 13), false, false, 650},
        {QDate(2026, 3, 10), false, false, 500},   // no line before: the opening
        {QDate(2026, 3, 1), true, false, 650},     // the date plays no part
        {QDate(), true, true, 450},
        {QDate(2026, 3, 13), false, true, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto balance = accountBalance(db(), kParty, c.date, s, c.allDates, c.excludeA ? docA : 0);
        // Stops the test on an empty result, since the next line dereferences it.
        ASSERT_TRUE(balance.has_value());
        EXPECT_DOUBLE_EQ(*balance, c.expected);
    }
    // The shorter call must agree with accountBalance where dates count and no document is left
    // out.
    EXPECT_DOUBLE_EQ(balanceBefore(db(), kParty, QDate(2026, 3, 12), s), 700);
    EXPECT_DOUBLE_EQ(balanceBefore(db(), kParty, QDate(2026, 3, 31), s), 650);
    EXPECT_DOUBLE_EQ(balanceBefore(db(), kParty, QDate(2026, 3, 10), s), 500);
}

TEST_P(BalancesTest, OpeningWithoutLines)
{
    // An opening is enough for a value: with no line to add, both date modes return it unchanged.
    setOpening(kParty, s, 500);
    EXPECT_EQ(accountBalance(db(), kParty, QDate(2026, 6, 1), s, true), std::optional<double>(500));
    EXPECT_EQ(accountBalance(db(), kParty, QDate(2026, 6, 1), s, false), std::optional<double>(500));
    EXPECT_DOUBLE_EQ(balanceBefore(db(), kParty, QDate(2026, 6, 1), s), 500);
}

TEST_P(BalancesTest, LinesWithoutAnOpeningRowCountFromZero)
{
    // Removes any opening row, so the test meets a missing row and not one that holds 0.
    db().exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = ?"), {kParty});
    workedExample(false);
    // 200 - 50 = 150 over all dates; on the 11th the credit of the 12th is still to come, leaving
    // 200.
    EXPECT_EQ(accountBalance(db(), kParty, QDate(), s, true), std::optional<double>(150));
    EXPECT_EQ(accountBalance(db(), kParty, QDate(2026, 3, 11), s, false), std::optional<double>(200));
    EXPECT_DOUBLE_EQ(balanceBefore(db(), kParty, QDate(2026, 3, 11), s), 200);
}

TEST_P(BalancesTest, NeitherLinesNorOpeningGiveNoValue)
{
    // The first account exists with neither lines nor opening; 999998 is not in the chart. Both
    // give an empty optional, so a caller can tell "nothing known" from a balance of 0.
    db().exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = ?"), {kParty});
    EXPECT_FALSE(accountBalance(db(), kParty, QDate(2026, 3, 1), s, true).has_value());
    EXPECT_FALSE(accountBalance(db(), 999998, QDate(2026, 3, 1), s, false).has_value());
    EXPECT_DOUBLE_EQ(balanceBefore(db(), 999998, QDate(2026, 3, 1), s), 0);
}

TEST_P(BalancesTest, ViewsSplitLinesBySide)
{
    workedExample();
    // The session filter matters: the party also has the 9999 line in the old session, which would
    // make a third row. Ordering by detail id keeps the rows in the order they were inserted.
    const auto rows = db().query(QStringLiteral("SELECT VoucherNo, Debit, Credit, AccountTitle, ParentAccount, SessionID"
                                                " FROM vw_VouchersDetail WHERE AccountNo = ? AND SessionID = ?"
                                                " ORDER BY VoucherDetailID"),
                                 {kParty, s});
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("VoucherNo")).toString(), QStringLiteral("SI-1"));
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("Debit")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("Credit")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("Debit")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("Credit")).toDouble(), 50);
    EXPECT_EQ(rows.value(0, QStringLiteral("AccountTitle")).toString(), QStringLiteral("Account 130005"));
    EXPECT_EQ(rows.value(0, QStringLiteral("ParentAccount")).toLongLong(), 130000);

    // This view gives opening and running balance side by side: 500 + 200 - 50 = 650, the figure
    // accountBalance reaches over all dates.
    const auto current = db().query(QStringLiteral("SELECT OpeningBal, CurrentBalance FROM CurrentAccountsBalance"
                                                   " WHERE AccountNo = ? AND SessionID = ?"),
                                    {kParty, s});
    ASSERT_EQ(current.recordCount(), 1);
    EXPECT_DOUBLE_EQ(current.field(QStringLiteral("OpeningBal")).toDouble(), 500);
    EXPECT_DOUBLE_EQ(current.field(QStringLiteral("CurrentBalance")).toDouble(), 650);
}

TEST_P(BalancesTest, ItemLinesMoveStockWithTheirBonus)
{
    // The item's InUnit is 12, and so is the expected InQty below, but that figure is quantity
    // plus bonus, 10 + 2. Packs play no part in it.
    const qint64 item = db().insertReturningId(QStringLiteral("INSERT INTO Items (ItemName, InUnit) VALUES (?, ?)"),
                                               {QStringLiteral("Soap"), 12}, QStringLiteral("ItemID"));
    const qint64 doc = addVoucher(QStringLiteral("PI-1"), QDate(2026, 3, 1), s);
    // A debit line brings stock in and a credit line takes it out: 3 + 1 = 4 leaves on the second,
    // and the opposite column stays 0.
    db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, ItemID, Qty, Bonus)"
                             " VALUES (?, 410001, 100, 'Dr', ?, 10, 2), (?, 310001, 30, 'Cr', ?, 3, 1)"),
              {doc, item, doc, item});
    const auto rows = db().query(QStringLiteral("SELECT InQty, OutQty, ItemName, InUnit FROM vw_VouchersDetail"
                                                " WHERE ItemID = ? ORDER BY VoucherDetailID"),
                                 {item});
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("InQty")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("OutQty")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("InQty")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("OutQty")).toDouble(), 4);
    EXPECT_EQ(rows.value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Soap"));
}

TEST_P(BalancesTest, SessionDates)
{
    // A typed null as the end date makes the session open ended.
    const qint64 open = addSession(QStringLiteral("Open ended"), QDate(2027, 7, 1), QVariant(QMetaType(QMetaType::QDate)));
    EXPECT_EQ(sessionDate(db(), open, false), QDate(2027, 7, 1).startOfDay());
    const QDateTime before = QDateTime::currentDateTime();
    // Two ways to fall back to the present moment: the end of an open session, and the start of a
    // session that does not exist. The result is held between two clock readings with a second to
    // spare on either side.
    for (const auto& [session, end] : {std::pair{open, true}, std::pair{qint64(987654), false}}) {
        const QDateTime now = sessionDate(db(), session, end);
        EXPECT_GE(now, before.addSecs(-1));
        EXPECT_LE(now, QDateTime::currentDateTime().addSecs(1));
    }
    const int year = QDate::currentDate().year();   // the seeded session is the current year
    EXPECT_EQ(sessionDate(db(), s, false), QDate(year, 1, 1).startOfDay());
    // The end date is also returned as the start of its day, so 31 December means midnight at its
    // beginning.
    EXPECT_EQ(sessionDate(db(), s, true), QDate(year, 12, 31).startOfDay());
}

TEST_P(BalancesTest, SeedingASessionGivesEveryAccountOneZeroRow)
{
    const qint64 next = addSession(QStringLiteral("Next"), QDate(2027, 1, 1), QDate(2027, 12, 31));
    const int accounts = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toInt();
    // Gives one account its row beforehand, so seeding has to step round it: the first call adds
    // one row fewer than there are accounts, the second adds none, and the 75 survives.
    setOpening(kParty, next, 75);
    EXPECT_EQ(insertIntoSessionBalances(db(), next), accounts - 1);
    EXPECT_EQ(insertIntoSessionBalances(db(), next), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {next}).toInt(),
              accounts);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
                    {next, kParty})
            .toDouble(),
        75);
}

ORVEX_DB_TEST(BalancesTest);

} // namespace
