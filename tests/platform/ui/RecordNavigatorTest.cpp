/*
 * Checks the search for a top-level WHERE in an SQL text, and the movement from record to record
 * of a table in a real database. Each navigator test starts from five racks whose generated keys
 * are kept in m_keys, so the tables name racks by index. A NavigationState goes through successive
 * calls: the base query and filter go in, and the current key, bounds, position, counts and rows
 * come out for the next call to build on. That is why the tests refresh before they step. A second
 * connection plays the other workstation in the tests of held and outdated bounds.
 */
#include "DbTest.h"
#include "ScriptedMessages.h"

#include "platform/ui/RecordNavigator.h"

#include <vector>

namespace orvex::test {
namespace {

using ui::NavigationState;

// --- FindWhereClause ---

struct WhereCase {
    const char* sql;
    bool found;
    // The clause as found, with its leading blank and its own letter case, or "kept" where the
    // argument must be left as it was.
    const char* where;
};

TEST(FindWhereClauseTest, TakesTheFirstTopLevelWhere)
{
    const WhereCase cases[] = {
        {"SELECT * FROM Rack", false, "kept"},
        {"SELECT * FROM Voucher WHERE VoucherNo like  'SI-%'", true, " WHERE VoucherNo like  'SI-%'"},
        {"SELECT * FROM Rack where Discontinue = 0", true, " where Discontinue = 0"},
        // A WHERE inside a subquery is passed over.
        {"SELECT RackID, (SELECT COUNT(*) FROM Items WHERE Items.RackID = Rack.RackID) AS N FROM Rack WHERE RackID > 2",
         true, " WHERE RackID > 2"},
        {"SELECT RackID, (SELECT COUNT(*) FROM Items WHERE Items.RackID = Rack.RackID) AS N FROM Rack", false, "kept"},
        // The top-level WHERE may itself hold a subquery.
        {"SELECT * FROM Rack WHERE RackID IN (SELECT RackID FROM Items WHERE ItemID > 0)", true,
         " WHERE RackID IN (SELECT RackID FROM Items WHERE ItemID > 0)"},
        // WHERE must stand between blanks.
        {"SELECT * FROM Rack\nWHERE RackID > 0", false, "kept"},
    };
    for (const WhereCase& c : cases) {
        SCOPED_TRACE(c.sql);
        // Filled beforehand, so that a search that finds nothing but still clears the argument
        // would fail.
        QString where = QStringLiteral("kept");
        // A line break does not count as a blank here, so a WHERE that starts a new line is not
        // found.
        EXPECT_EQ(ui::findWhereClause(QString::fromUtf8(c.sql), where), c.found);
        EXPECT_EQ(where, QString::fromUtf8(c.where));
    }
}

// --- NavigateRecord ---

constexpr const char* kAllRacks = "SELECT RackID, RackCode, RackName, Discontinue FROM Rack";
// Leaves racks 0, 2 and 4 of the five, so neighbours in this set are not neighbours in the table.
constexpr const char* kRacksInUse = "SELECT RackID, RackCode, RackName, Discontinue FROM Rack WHERE Discontinue = 0";
// The same choice with a bound value; 1 gives the discontinued racks 1 and 3.
constexpr const char* kRacksByFlag = "SELECT RackID, RackCode, RackName, Discontinue FROM Rack WHERE Discontinue = ?";
// The inner WHERE comes first and the outer one is in lower case; only the outer one limits the
// racks.
constexpr const char* kRacksWithSubquery =
    "SELECT RackID, RackName, (SELECT COUNT(*) FROM Items WHERE Items.RackID = Rack.RackID) AS ItemCount"
    " FROM Rack where Discontinue = 0";

class RecordNavigatorTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as insertRacks already needs db().
        DbTest::SetUp();
        insertRacks();
    }

    // Five racks, codes 1 to 5; the second and fourth are discontinued.
    void insertRacks()
    {
        for (int i = 0; i < 5; ++i) {
            // Keys come back from the database instead of being assumed: racks deleted and added
            // again need not start at 1.
            m_keys.push_back(db().insertReturningId(
                QStringLiteral("INSERT INTO Rack (RackCode, RackName, Discontinue) VALUES (?, ?, ?)"),
                {i + 1, QStringLiteral("Rack %1").arg(i + 1), (i == 1 || i == 3) ? 1 : 0}, QStringLiteral("RackID")));
        }
    }

    // Index -1 stands for no rack and gives 0, the value currentId has for an empty set.
    qint64 key(int index) const { return index < 0 ? 0 : m_keys.at(size_t(index)); }

    bool navigate(NavigationState& state, qint64 direction)
    {
        return ui::navigateRecord(db(), QStringLiteral("Rack"), QStringLiteral("RackID"), state, direction);
    }

    std::vector<qint64> m_keys;
};

// What the screen holds before the move, the move, and what it holds after.
struct MoveCase {
    const char* name;
    const char* base;
    QVariantList baseParams;
    const char* filter;              // empty: no filter
    QVariantList filterParams;
    int startAt;                     // rack index shown before the move; -1: only the first refresh
    int deleteBefore;                // rack index deleted before the move; -1: none
    qint64 direction;                // a direction code, or kGoTo
    int goToIndex;                   // the rack to go to with kGoTo
    int expectIndex;                 // the rack shown afterwards; -1: none
    qint64 expectPosition;
    // Rows that pass both the base query and the filter.
    qint64 expectCount;
    // Rows of the base query without the filter, its own WHERE included. With racks in use and
    // codes up to 3, expectCount is 2 and this is 3.
    qint64 expectTableCount;
    const char* expectMessage;       // empty: no box
};

// Marks a move to a key. Real keys are known only once the racks are inserted, so the table holds
// this value and goToIndex, and the loop puts in the key. It must differ from the direction codes.
constexpr qint64 kGoTo = 1000000;

TEST_P(RecordNavigatorTest, MovesThroughTheSet)
{
    const QVariantList none;
    const MoveCase cases[] = {
        {"refresh shows the highest key", kAllRacks, none, "", none, -1, -1, 0, 0, 4, 5, 5, 5, ""},
        {"first", kAllRacks, none, "", none, 2, -1, -1, 0, 0, 1, 5, 5, ""},
        {"last", kAllRacks, none, "", none, 0, -1, -4, 0, 4, 5, 5, 5, ""},
        {"next", kAllRacks, none, "", none, 1, -1, -3, 0, 2, 3, 5, 5, ""},
        {"previous", kAllRacks, none, "", none, 2, -1, -2, 0, 1, 2, 5, 5, ""},
        {"go to a key", kAllRacks, none, "", none, 0, -1, kGoTo, 3, 3, 4, 5, 5, ""},
        {"next at the last record", kAllRacks, none, "", none, 4, -1, -3, 0, 4, 5, 5, 5,
         "You are at the Last Record..."},
        {"previous at the first record", kAllRacks, none, "", none, 0, -1, -2, 0, 0, 1, 5, 5,
         "You are at the First Record..."},
        {"next from a deleted record", kAllRacks, none, "", none, 2, 2, -3, 0, 3, 3, 4, 4, ""},
        {"previous from a deleted record", kAllRacks, none, "", none, 2, 2, -2, 0, 1, 2, 4, 4, ""},
        {"a vanished key shows the latest record", kAllRacks, none, "", none, 4, 1, kGoTo, 1, 4, 4, 4, 4, ""},
        {"stale first bound shows the latest record", kAllRacks, none, "", none, 2, 0, -1, 0, 4, 4, 4, 4, ""},
        {"base WHERE: refresh", kRacksInUse, none, "", none, -1, -1, 0, 0, 4, 3, 3, 3, ""},
        {"base WHERE: next skips the rows outside", kRacksInUse, none, "", none, 0, -1, -3, 0, 2, 2, 3, 3, ""},
        {"base WHERE: previous skips the rows outside", kRacksInUse, none, "", none, 4, -1, -2, 0, 2, 2, 3, 3, ""},
        {"bound base value", kRacksByFlag, {1}, "", none, 1, -1, -3, 0, 3, 2, 2, 2, ""},
        {"lower-case where after a subquery", kRacksWithSubquery, none, "", none, 2, -1, -3, 0, 4, 3, 3, 3, ""},
        {"filter: next", kAllRacks, none, "SELECT RackID FROM Rack WHERE RackCode >= ?", {3}, 2, -1, -3, 0, 3, 2, 3, 5,
         ""},
        {"filter: previous stops inside the filter", kRacksInUse, none, "SELECT RackID FROM Rack WHERE RackCode <= ?",
         {3}, 2, -1, -2, 0, 0, 1, 2, 3, ""},
        {"filter: last", kAllRacks, none, "SELECT RackID FROM Rack WHERE RackCode <= ?", {2}, 0, -1, -4, 0, 1, 2, 2, 5,
         ""},
    };

    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set of racks for every case.
        db().exec(QStringLiteral("DELETE FROM Rack"));
        // insertRacks only appends, so without this the indexes would still name the deleted
        // racks.
        m_keys.clear();
        insertRacks();

        // New for every case, so that the boxes counted below belong to this case alone.
        ScriptedMessages boxes;
        NavigationState state;
        state.baseSql = QString::fromUtf8(c.base);
        state.baseParams = c.baseParams;
        state.filterSql = QString::fromUtf8(c.filter);
        state.filterParams = c.filterParams;
        // The refresh fills in the bounds that the next moves are checked against.
        ASSERT_TRUE(navigate(state, 0));
        if (c.startAt >= 0) {
            ASSERT_TRUE(navigate(state, key(c.startAt)));
            ASSERT_EQ(state.currentId, key(c.startAt));
        }
        // Deleted only after the state was loaded, which leaves it with a current key or a bound
        // that no longer exists. First after the loss of rack 0 still looks for the old lowest
        // key, and falls back to the latest record.
        if (c.deleteBefore >= 0)
            db().exec(QStringLiteral("DELETE FROM Rack WHERE RackID = ?"), {key(c.deleteBefore)});
        // A copy to compare with when the move is refused at an end.
        const NavigationState before = state;

        const qint64 direction = c.direction == kGoTo ? key(c.goToIndex) : c.direction;
        const bool moved = navigate(state, direction);

        if (*c.expectMessage) {
            EXPECT_FALSE(moved);
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes().first().text, QString::fromUtf8(c.expectMessage));
            EXPECT_EQ(boxes.boxes().first().kind, ScriptedMessages::Kind::Info);
            // Nothing changes at the ends.
            EXPECT_EQ(state.currentId, before.currentId);
            EXPECT_EQ(state.position, before.position);
            EXPECT_EQ(state.recordCount, before.recordCount);
            continue;
        }
        EXPECT_TRUE(moved);
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(state.currentId, key(c.expectIndex));
        // A move loads just the row it shows. ASSERT, because the next line reads row 0.
        ASSERT_EQ(state.rs.recordCount(), 1);
        EXPECT_EQ(state.rs.value(0, QStringLiteral("RackID")).toLongLong(), key(c.expectIndex));
        // Counted in the set as it is after the move: from the deleted rack 2, Next shows rack 3,
        // which is third of the four left.
        EXPECT_EQ(state.position, c.expectPosition);
        EXPECT_EQ(state.recordCount, c.expectCount);
        EXPECT_EQ(state.tableCount, c.expectTableCount);
    }
}

TEST_P(RecordNavigatorTest, BoundsAndPositionsFollowKeyOrder)
{
    NavigationState state;
    state.baseSql = QString::fromUtf8(kAllRacks);
    ASSERT_TRUE(navigate(state, 0));
    // Keys ascend in the order of insertion, so rack 0 holds the lowest and rack 4 the highest.
    EXPECT_EQ(state.minId, key(0));
    EXPECT_EQ(state.maxId, key(4));
    ASSERT_TRUE(navigate(state, -1));
    EXPECT_EQ(state.position, 1);
    ASSERT_TRUE(navigate(state, -4));
    EXPECT_EQ(state.position, state.recordCount);
    // Walk forward through every record, then back.
    ASSERT_TRUE(navigate(state, -1));
    // Starts at 1 because First has just shown rack 0; position is the index plus one.
    for (int i = 1; i < 5; ++i) {
        ASSERT_TRUE(navigate(state, -3));
        EXPECT_EQ(state.currentId, key(i));
        EXPECT_EQ(state.position, i + 1);
    }
    // The walk forward ended on rack 4, so the first step back reaches rack 3.
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(navigate(state, -2));
        EXPECT_EQ(state.currentId, key(i));
    }
}

TEST_P(RecordNavigatorTest, EmptySetLeavesEverythingAtZero)
{
    db().exec(QStringLiteral("DELETE FROM Rack"));
    ScriptedMessages boxes;
    NavigationState state;
    state.baseSql = QString::fromUtf8(kAllRacks);
    // An empty set is no failure: the refresh returns true with everything at 0.
    ASSERT_TRUE(navigate(state, 0));
    EXPECT_EQ(state.recordCount, 0);
    EXPECT_EQ(state.tableCount, 0);
    EXPECT_EQ(state.position, 0);
    EXPECT_EQ(state.maxId, 0);
    EXPECT_EQ(state.minId, 0);
    EXPECT_EQ(state.currentId, 0);
    EXPECT_EQ(state.rs.recordCount(), 0);

    // First and Last look for key 0 and find nothing.
    EXPECT_TRUE(navigate(state, -1));
    EXPECT_TRUE(navigate(state, -4));
    EXPECT_EQ(state.recordCount, 0);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    EXPECT_FALSE(navigate(state, -3));
    EXPECT_FALSE(navigate(state, -2));
    // Only the two refused steps gave a box, Next first and Previous second.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(0).text, QStringLiteral("You are at the Last Record..."));
    EXPECT_EQ(boxes.boxes().at(1).text, QStringLiteral("You are at the First Record..."));
}

// Another workstation saves while the last record is shown: Next and Last
// look again and reach the new rows, with the count and the position of the
// set as it is now, whether the count is held or not.
TEST_P(RecordNavigatorTest, NextAndLastAtTheHeldEndReachRowsSavedElsewhere)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held count" : "counted");
        ScriptedMessages boxes;
        NavigationState state;
        state.baseSql = QString::fromUtf8(kRacksInUse);
        // When held, moves step the position and keep the count instead of counting each time.
        // Both ways must give the same numbers here.
        state.countOnLoadOnly = held;
        ASSERT_TRUE(navigate(state, ui::NavigateRefresh));
        ASSERT_EQ(state.currentId, key(4));
        ASSERT_EQ(state.recordCount, 3);
        auto other = openSecondConnection();
        // Adds racks in use, since a discontinued one would fall outside the base query.
        const auto addRack = [&](int code) {
            return other->insertReturningId(
                QStringLiteral("INSERT INTO Rack (RackCode, RackName, Discontinue) VALUES (?, ?, 0)"),
                {code, QStringLiteral("Added %1").arg(code)},
                QStringLiteral("RackID"));
        };

        // held adds 0 or 1, so the two rounds use different codes: 10 and 20, then 11 and 21.
        const qint64 first = addRack(10 + held);
        // The state still has rack 4 as the highest key, so a check against that alone would
        // refuse the step. The move has to read the bounds again and land on the fourth of four.
        EXPECT_TRUE(navigate(state, ui::NavigateNext));
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(state.currentId, first);
        EXPECT_EQ(state.position, 4);
        EXPECT_EQ(state.recordCount, 4);
        EXPECT_EQ(state.maxId, first);

        // At the true end the box is shown and nothing changes.
        EXPECT_FALSE(navigate(state, ui::NavigateNext));
        EXPECT_EQ(boxes.lastText(), QStringLiteral("You are at the Last Record..."));
        EXPECT_EQ(state.currentId, first);
        EXPECT_EQ(state.position, 4);

        // Moves away from the end, so that Last has a distance to go and a row it has not seen to
        // reach.
        ASSERT_TRUE(navigate(state, ui::NavigateFirst));
        const qint64 second = addRack(20 + held);
        ASSERT_TRUE(navigate(state, ui::NavigateLast));
        EXPECT_EQ(state.currentId, second);
        EXPECT_EQ(state.position, 5);
        EXPECT_EQ(state.recordCount, 5);
        EXPECT_EQ(state.tableCount, 5);

        // Leaves the three original racks in use for the next round, which expects a count of 3
        // after its refresh.
        other->exec(QStringLiteral("DELETE FROM Rack WHERE RackID IN (?, ?)"), {first, second});
    }
}

TEST_P(RecordNavigatorTest, RefreshWithAFilterHoldsTheWholeFilteredSet)
{
    NavigationState state;
    state.baseSql = QString::fromUtf8(kAllRacks);
    state.filterSql = QStringLiteral("SELECT RackID FROM Rack WHERE RackCode >= ?");
    state.filterParams = {2};
    ASSERT_TRUE(navigate(state, 0));
    EXPECT_EQ(state.recordCount, 4);
    // Unlike a move, which loads a single row, the filtered refresh keeps all four matching rows.
    EXPECT_EQ(state.rs.recordCount(), 4);
    // The current key is that of the first row loaded.
    EXPECT_EQ(state.currentId, state.rs.value(0, QStringLiteral("RackID")).toLongLong());
    EXPECT_EQ(state.tableCount, 5);
}

TEST_P(RecordNavigatorTest, RefusesNamesThatAreNotNames)
{
    NavigationState state;
    state.baseSql = QString::fromUtf8(kAllRacks);
    // A table name becomes part of the SQL text and cannot be bound like a value, so a text that
    // is no plain name has to be refused with an exception.
    EXPECT_THROW(ui::navigateRecord(db(), QStringLiteral("Rack; DELETE FROM Rack"), QStringLiteral("RackID"), state, 0),
                 db::DbError);
    // All five racks are still there, so the second statement in the name was not run.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Rack")).toLongLong(), 5);
}

// Held count: Next, Previous, First and Last step the held position and
// keep the count; a refresh and a move to a key count the set again.
TEST_P(RecordNavigatorTest, AHeldCountIsSteppedUntilTheSetIsReadAgain)
{
    NavigationState state;
    state.baseSql = QString::fromUtf8(kRacksInUse);
    state.countOnLoadOnly = true;
    ASSERT_TRUE(navigate(state, ui::NavigateRefresh));
    EXPECT_EQ(state.position, 3);
    EXPECT_EQ(state.recordCount, 3);
    ASSERT_TRUE(navigate(state, ui::NavigateFirst));
    EXPECT_EQ(state.currentId, key(0));
    EXPECT_EQ(state.position, 1);
    ASSERT_TRUE(navigate(state, ui::NavigateNext));
    EXPECT_EQ(state.currentId, key(2)) << "the discontinued rack is passed over";
    EXPECT_EQ(state.position, 2);
    // Last has no distance to count: its position is the held count, 3.
    ASSERT_TRUE(navigate(state, ui::NavigateLast));
    EXPECT_EQ(state.currentId, key(4));
    EXPECT_EQ(state.position, 3);
    ASSERT_TRUE(navigate(state, ui::NavigatePrevious));
    EXPECT_EQ(state.position, 2);
    EXPECT_EQ(state.tableCount, 3);

    // A change inside the bounds keeps the held count.
    auto other = openSecondConnection();
    // Rack 2 lies between the bounds, so neither the lowest nor the highest key changes and
    // nothing calls for a new count. The set now has two racks, yet the step below reports 2 of 3.
    other->exec(QStringLiteral("UPDATE Rack SET Discontinue = 1 WHERE RackID = ?"), {key(2)});
    ASSERT_TRUE(navigate(state, ui::NavigateFirst));
    EXPECT_EQ(state.position, 1);
    ASSERT_TRUE(navigate(state, ui::NavigateNext));
    EXPECT_EQ(state.currentId, key(4));
    EXPECT_EQ(state.position, 2) << "stepped";
    EXPECT_EQ(state.recordCount, 3) << "held";
    other->exec(QStringLiteral("UPDATE Rack SET Discontinue = 0 WHERE RackID = ?"), {key(2)});
    ASSERT_TRUE(navigate(state, ui::NavigatePrevious));
    // A move to a key counts instead of stepping. Rack 2 is back in use, so it is second of racks
    // 0, 2 and 4.
    ASSERT_TRUE(navigate(state, key(2)));
    EXPECT_EQ(state.position, 2);

    // Another workstation adds a rack below the shown one and one above.
    other->exec(QStringLiteral("UPDATE Rack SET Discontinue = 0 WHERE RackID = ?"), {key(1)});
    const qint64 added = other->insertReturningId(
        QStringLiteral("INSERT INTO Rack (RackCode, RackName, Discontinue) VALUES (9, 'Rack 9', 0)"), {},
        QStringLiteral("RackID"));
    // In use are now racks 0, 1, 2, 4 and the added one. Stepping from 2 would give 3, but the new
    // highest key forces a count, and rack 4 is fourth of five.
    ASSERT_TRUE(navigate(state, ui::NavigateNext));
    EXPECT_EQ(state.currentId, key(4));
    EXPECT_EQ(state.maxId, added) << "the bounds are read on every move";
    EXPECT_EQ(state.position, 4) << "the highest key moved: counted afresh";
    EXPECT_EQ(state.recordCount, 5);

    // Shown again after a save elsewhere: a move to a key counts afresh.
    ASSERT_TRUE(navigate(state, key(4)));
    EXPECT_EQ(state.position, 4);
    EXPECT_EQ(state.recordCount, 5);
    ASSERT_TRUE(navigate(state, ui::NavigateNext));
    EXPECT_EQ(state.currentId, added);
    EXPECT_EQ(state.position, 5);
    // Takes away the lowest rack, which leaves 1, 2, 4 and the added one.
    other->exec(QStringLiteral("DELETE FROM Rack WHERE RackID = ?"), {key(0)});
    // A screen that deletes forgets the held position: its next step counts.
    state.position = 0;
    // Position 0 means that none is held, so this step counts: rack 4 is third of four, where
    // stepping back from the old 5 would have given 4.
    ASSERT_TRUE(navigate(state, ui::NavigatePrevious));
    EXPECT_EQ(state.currentId, key(4));
    EXPECT_EQ(state.position, 3);
    EXPECT_EQ(state.recordCount, 4);
    ASSERT_TRUE(navigate(state, ui::NavigateRefresh));
    EXPECT_EQ(state.currentId, added);
    EXPECT_EQ(state.position, 4);
    EXPECT_EQ(state.recordCount, 4);
}

// Without the held count every move counts, from whichever end is nearer.
TEST_P(RecordNavigatorTest, PositionsAreRightCountedFromEitherEnd)
{
    // Six more racks with every second one discontinued, so 5, 7 and 9 join 0, 2 and 4 in use. A
    // longer set gives both ends some racks that lie nearer to them.
    for (int i = 0; i < 6; ++i)
        m_keys.push_back(db().insertReturningId(
            QStringLiteral("INSERT INTO Rack (RackCode, RackName, Discontinue) VALUES (?, ?, ?)"),
            {10 + i, QStringLiteral("More %1").arg(i), i % 2}, QStringLiteral("RackID")));
    NavigationState state;
    state.baseSql = QString::fromUtf8(kRacksInUse);
    ASSERT_TRUE(navigate(state, ui::NavigateRefresh));
    ASSERT_EQ(state.recordCount, 6);
    // Racks in use: 0, 2, 4, 5, 7, 9.
    const std::pair<int, qint64> shown[] = {{0, 1}, {2, 2}, {4, 3}, {5, 4}, {7, 5}, {9, 6}};
    // Going by key lets each rack be checked apart from the others. The low ones are nearer the
    // start and the high ones nearer the end, so both ways of counting are used and must agree on
    // one numbering.
    for (const auto& [index, position] : shown) {
        ASSERT_TRUE(navigate(state, key(index)));
        EXPECT_EQ(state.position, position) << "rack " << index;
    }
}

// The navigator tests are parameterized, and such tests run only for a suite that has been given
// its parameters.
ORVEX_DB_TEST(RecordNavigatorTest);

} // namespace
} // namespace orvex::test
