/*
 * Fills a four-row Probe table before each test and checks how a record set moves its cursor,
 * finds fields and rows, clones itself and runs its query again. all() returns the rows in ProbeID
 * order, so a row's position, counted from 1, equals its ProbeID. The later tests turn to the
 * connection itself: bound values, the null scalar, the error a failed statement throws and the
 * identity an insert returns.
 */
#include "DbTest.h"

using orvex::db::DbError;
using orvex::db::RecordSet;

namespace {

class RecordSetTest : public orvex::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before the table is created.
        if (IsSkipped())
            return;
        db().execScript(QStringLiteral("CREATE TABLE Probe (ProbeID INTEGER NOT NULL, Title VARCHAR(50), Amount {{MONEY}}, Day {{DATE}})"));
        // Rows 2 and 4 differ only by the case of one letter, for the searches; row 3 has no day,
        // for the null test; the amounts include zero and a negative, for the test that filters on
        // Amount >= 0.
        const QList<QVariantList> rows = {
            {1, QStringLiteral("Apple"), 10.5, QDate(2026, 1, 5)},
            {2, QStringLiteral("banana"), 0.0, QDate(2026, 2, 1)},
            {3, QStringLiteral("Cherry"), -4.25, QVariant()},
            {4, QStringLiteral("Banana"), 7.0, QDate(2026, 3, 9)},
        };
        for (const QVariantList& row : rows)
            db().exec(QStringLiteral("INSERT INTO Probe (ProbeID, Title, Amount, Day) VALUES (?, ?, ?, ?)"), row);
    }

    RecordSet all() { return db().query(QStringLiteral("SELECT ProbeID, Title, Amount, Day FROM Probe ORDER BY ProbeID")); }
};

TEST_P(RecordSetTest, KnowsItsCountAndWalksBothWays)
{
    RecordSet rs = all();
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("ProbeID")).toInt(), 1);

    rs.moveLast();
    EXPECT_EQ(rs.field(0).toInt(), 4);
    EXPECT_EQ(rs.absolutePosition(), 4);
    // One step past the last row leaves no current row, so reading a field throws instead of
    // giving the last row's value again.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.field(0), DbError);
    rs.moveNext();   // stays at EOF
    EXPECT_TRUE(rs.eof());

    rs.moveFirst();
    // The same holds at the other end: one step back from row 1 is BOF, not row 1.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_THROW(rs.field(0), DbError);

    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs.field(QStringLiteral("title")).toString(), QStringLiteral("Cherry"));
}

TEST_P(RecordSetTest, EmptySetIsAtBothEnds)
{
    RecordSet rs = db().query(QStringLiteral("SELECT ProbeID FROM Probe WHERE ProbeID > ?"), {100});
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    // With no row to go to, moveLast neither throws nor leaves EOF.
    rs.moveLast();
    EXPECT_TRUE(rs.eof());
}

TEST_P(RecordSetTest, FieldNamesMatchWhateverCaseTheServerReturns)
{
    // PostgreSQL folds unquoted column names to lower case and SQLite keeps them as written, so a
    // lookup that minded case would work on one database only.
    RecordSet rs = all();
    EXPECT_EQ(rs.field(QStringLiteral("TITLE")).toString(), QStringLiteral("Apple"));
    EXPECT_EQ(rs.field(QStringLiteral("amount")).toDouble(), 10.5);
    EXPECT_EQ(rs.field(QStringLiteral("Day")).toDate(), QDate(2026, 1, 5));
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("probeid")), 0);
    // A missing name gives -1 from fieldIndex but an exception from field.
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("Missing")), -1);
    EXPECT_THROW(rs.field(QStringLiteral("Missing")), DbError);
}

TEST_P(RecordSetTest, NullsStayNull)
{
    RecordSet rs = all();
    ASSERT_TRUE(rs.findFirst(QStringLiteral("ProbeID"), 3));
    EXPECT_TRUE(rs.field(QStringLiteral("Day")).isNull());
}

TEST_P(RecordSetTest, FindSearchesFromTheCursorAndIgnoresCase)
{
    RecordSet rs = all();
    ASSERT_TRUE(rs.find(QStringLiteral("Title"), QStringLiteral("BANANA")));
    EXPECT_EQ(rs.field(QStringLiteral("ProbeID")).toInt(), 2);
    // Stepping off the hit in row 2 starts the next search at row 3, so it reaches the "Banana" in
    // row 4.
    rs.moveNext();
    ASSERT_TRUE(rs.find(QStringLiteral("Title"), QStringLiteral("banana")));
    EXPECT_EQ(rs.field(QStringLiteral("ProbeID")).toInt(), 4);
    rs.moveNext();
    // The search does not wrap round to row 2: it fails and leaves the cursor at EOF.
    EXPECT_FALSE(rs.find(QStringLiteral("Title"), QStringLiteral("banana")));
    EXPECT_TRUE(rs.eof());

    // Numbers compare by value, whatever type the driver handed back.
    ASSERT_TRUE(rs.findFirst(QStringLiteral("ProbeID"), QStringLiteral("3")));
    EXPECT_EQ(rs.field(QStringLiteral("Title")).toString(), QStringLiteral("Cherry"));
    // The integer 7 has to match the 7.0 stored in row 4.
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Amount"), 7));
    EXPECT_EQ(rs.field(QStringLiteral("ProbeID")).toInt(), 4);

    // Backward from the last row.
    rs.moveLast();
    // The false asks for a backward search, here from row 4 to row 1; when such a search fails,
    // the cursor ends at BOF.
    ASSERT_TRUE(rs.find(QStringLiteral("Title"), QStringLiteral("apple"), false));
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.movePrevious();
    EXPECT_FALSE(rs.find(QStringLiteral("Title"), QStringLiteral("apple"), false));
    EXPECT_TRUE(rs.bof());
}

TEST_P(RecordSetTest, CloneHasItsOwnCursor)
{
    RecordSet rs = all();
    RecordSet copy = rs.clone();
    copy.moveLast();
    EXPECT_EQ(rs.field(0).toInt(), 1);
    EXPECT_EQ(copy.field(0).toInt(), 4);
    EXPECT_EQ(copy.recordCount(), 4);
}

TEST_P(RecordSetTest, RequerySeesNewRowsAndKeepsItsParameters)
{
    // Amounts 10.5, 0.0 and 7.0 pass the filter and -4.25 does not, which makes three rows.
    RecordSet rs = db().query(QStringLiteral("SELECT ProbeID FROM Probe WHERE Amount >= ? ORDER BY ProbeID"), {0.0});
    EXPECT_EQ(rs.recordCount(), 3);
    db().exec(QStringLiteral("INSERT INTO Probe (ProbeID, Title, Amount) VALUES (?, ?, ?)"), {5, QStringLiteral("Date"), 1.0});
    db().exec(QStringLiteral("INSERT INTO Probe (ProbeID, Title, Amount) VALUES (?, ?, ?)"), {6, QStringLiteral("Elder"), -1.0});
    // Leaves row 1 on purpose, so that position 1 after the requery shows that the cursor was
    // reset.
    rs.moveLast();
    rs.requery();
    // Of the two new rows only the one with 1.0 passes; counting the -1.0 as well would mean the
    // bound 0.0 was lost.
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.absolutePosition(), 1);
}

TEST_P(RecordSetTest, BoundValuesAreNeverSql)
{
    // Pasted into the statement, the quote would end the literal and the DROP would follow; as a
    // bound value it must come back letter for letter.
    const QString hostile = QStringLiteral("x'); DROP TABLE Probe; --");
    db().exec(QStringLiteral("INSERT INTO Probe (ProbeID, Title) VALUES (?, ?)"), {9, hostile});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Title FROM Probe WHERE ProbeID = ?"), {9}).toString(), hostile);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Probe")).toInt(), 5);
}

TEST_P(RecordSetTest, ScalarOfNoRowIsNull)
{
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Title FROM Probe WHERE ProbeID = ?"), {99}).isNull());
}

TEST_P(RecordSetTest, ABadStatementSaysWhatFailed)
{
    try {
        db().query(QStringLiteral("SELECT NoSuchColumn FROM Probe"));
        // Reached only when the query did not throw; without it the test would pass with nothing
        // checked.
        FAIL() << "expected an error";
    } catch (const DbError& error) {
        EXPECT_FALSE(error.message().isEmpty());
        EXPECT_TRUE(error.statement().contains(QStringLiteral("NoSuchColumn")));
    }
}

TEST_P(RecordSetTest, InsertReturnsTheNewIdentity)
{
    db().execScript(QStringLiteral("CREATE TABLE Numbered (NumberedID {{ID}}, Title VARCHAR(20))"));
    const qint64 first = db().insertReturningId(QStringLiteral("INSERT INTO Numbered (Title) VALUES (?)"),
                                                {QStringLiteral("a")}, QStringLiteral("NumberedID"));
    const qint64 second = db().insertReturningId(QStringLiteral("INSERT INTO Numbered (Title) VALUES (?)"),
                                                 {QStringLiteral("b")}, QStringLiteral("NumberedID"));
    EXPECT_GT(first, 0);
    // The ids follow each other because the table is new and nothing else inserts into it.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Title FROM Numbered WHERE NumberedID = ?"), {second}).toString(),
              QStringLiteral("b"));
}

ORVEX_DB_TEST(RecordSetTest);

} // namespace
