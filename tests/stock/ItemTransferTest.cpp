/*
 * Checks the move of item lines from one item to another without the screen: which lines the
 * criteria take, what the stock balances say afterwards, and whether the count shown in the
 * question agrees with the number moved. The fixture lays out four Soap lines in two sessions, and
 * the expected numbers are all taken from that layout. The lines are counted in the table as well
 * as through the returned number.
 */
#include "ItemToolFixture.h"

#include "stock/ItemTransfer.h"

#include <stdexcept>

namespace orvex::test {
namespace {

class ItemTransferTest : public ItemToolTest {
protected:
    void SetUp() override
    {
        ItemToolTest::SetUp();
        if (IsSkipped())
            return;
        s = sessionId();
        old = addSession(QStringLiteral("Old"), QDate(2020, 1, 1), QDate(2020, 12, 31));
        from = addItem(7, QStringLiteral("Soap"), 50, 40);
        to = addItem(8, QStringLiteral("Soap New"), 50, 40);
        other = addItem(9, QStringLiteral("Oil"), 300, 250);
        // Soap: 10 in on 10 March, 4 out on 12 March, 3 in on 20 March, 6 in in the old session.
        addItemLine(addDocument(QStringLiteral("PI-1"), QDate(2026, 3, 10), s), from, 10);
        // One document holds a line of each of two items, to show that lines are moved singly and
        // not by document.
        const qint64 sale = addDocument(QStringLiteral("SI-1"), QDate(2026, 3, 12), s);
        addItemLine(sale, from, 4, 0, false);
        addItemLine(sale, other, 1, 0, false);
        addItemLine(addDocument(QStringLiteral("STR-1"), QDate(2026, 3, 20), s), from, 3);
        addItemLine(addDocument(QStringLiteral("PI-1"), QDate(2020, 6, 1), old), from, 6);
        // The quantity 2 occurs on no other line, which lets a test tell this line from the moved
        // ones when it puts them back.
        addItemLine(addDocument(QStringLiteral("PI-2"), QDate(2026, 3, 11), s), to, 2);
    }

    qint64 s = 0;
    qint64 old = 0;
    qint64 from = 0;
    qint64 to = 0;
    qint64 other = 0;
};

TEST_P(ItemTransferTest, MovesTheLinesInTheCriteriaAndTheStockFollows)
{
    EXPECT_DOUBLE_EQ(stockOf(from), 10 - 4 + 3);
    EXPECT_DOUBLE_EQ(stockOf(to), 2);

    // 1 to 15 March takes the lines of 10 and 12 March. The line of 20 March and the one in the
    // old session stay.
    const stock::ItemTransferCriteria criteria{from, to, s, QDate(2026, 3, 1), QDate(2026, 3, 15)};
    EXPECT_EQ(stock::transferItemLines(db(), criteria), 2);
    // What the moved lines say: 10 in and 4 out went over.
    EXPECT_DOUBLE_EQ(stockOf(from), 3);
    EXPECT_DOUBLE_EQ(stockOf(to), 2 + 10 - 4);
    EXPECT_DOUBLE_EQ(stockOf(from, old), 6);
    EXPECT_EQ(linesOf(other), 1) << "another item's line in the same document stays";
    // Seen from another workstation: committed.
    auto second = openSecondConnection();
    // Three lines: the one Soap New had and the two moved.
    EXPECT_EQ(second->scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE ItemID = ?"), {to}).toInt(), 3);
    // Again: nothing left to move.
    EXPECT_EQ(stock::transferItemLines(db(), criteria), 0);
}

TEST_P(ItemTransferTest, SessionAndDateCriteria)
{
    struct Case {
        const char* name;
        // No value means every session; a null date is an open criterion, as the cases spell out.
        std::optional<qint64> session;
        QDate dateFrom;
        QDate dateTo;
        int moved;
    };
    const QDate none;
    const Case cases[] = {
        {"every line of every session and date", std::nullopt, none, none, 4},
        {"the session, any date", s, none, none, 3},
        {"the old session", old, none, none, 1},
        {"a range, every session", std::nullopt, QDate(2026, 3, 11), QDate(2026, 3, 31), 2},
        {"a from-date alone is that day only", std::nullopt, QDate(2026, 3, 12), none, 1},
        {"a to-date alone limits nothing", std::nullopt, none, QDate(2026, 3, 1), 4},
        {"a range with no line", s, QDate(2026, 4, 1), QDate(2026, 4, 30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = linesOf(from);
        stock::ItemTransferCriteria criteria{from, to, c.session, c.dateFrom, c.dateTo};
        // Counted before the move, since afterwards no line would match the criteria any more.
        EXPECT_EQ(stock::countItemLines(db(), criteria), c.moved) << "the question's count";
        EXPECT_EQ(stock::transferItemLines(db(), criteria), c.moved);
        EXPECT_EQ(linesOf(from), before - c.moved);
        // Put them back for the next case.
        db().exec(QStringLiteral("UPDATE VoucherDetails SET ItemID = ? WHERE ItemID = ? AND Qty <> 2"), {from, to});
    }
}

TEST_P(ItemTransferTest, RefusesTheSameItemOrNoItem)
{
    // Both calls must throw before writing: all four Soap lines are still there afterwards. An id
    // of 0 stands for no item.
    EXPECT_THROW(stock::transferItemLines(db(), {from, from, std::nullopt, {}, {}}), std::invalid_argument);
    EXPECT_THROW(stock::transferItemLines(db(), {0, to, std::nullopt, {}, {}}), std::invalid_argument);
    EXPECT_EQ(linesOf(from), 4);
}

ORVEX_DB_TEST(ItemTransferTest);

} // namespace
} // namespace orvex::test
