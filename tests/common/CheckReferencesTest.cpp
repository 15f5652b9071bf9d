/*
 * Exercises the guard that is asked before a row is deleted: common::checkReferences looks up the
 * given table and key in TableRelationships and reports which tables still hold the row's id. The
 * fixture's helpers insert a session and rows that refer to it, or plant a relationship row of
 * their own, and the tests then call the guard against a real database. ScriptedMessages is set up
 * before the call and keeps the message boxes, so a test can check both the answer and what the
 * user was shown. The last test checks the name lookups knownTable and knownColumn by themselves.
 */
#include "DbTest.h"
#include "ScriptedMessages.h"

#include "common/CheckReferences.h"

#include <QDate>

namespace orvex::test {
namespace {

class CheckReferencesTest : public DbTest {
protected:
    // Takes the highest SessionCode plus one, so a test can add several sessions without repeating
    // a code. It counts on at least one session being there, because MAX over an empty table is
    // NULL. The returned SessionID is what the referring rows store.
    qint64 addSession(const QString& title)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle) VALUES (?, ?)"),
            {db().scalar(QStringLiteral("SELECT MAX(SessionCode) + 1 FROM SessionInfo")), title},
            QStringLiteral("SessionID"));
    }

    // Date and number are the same at each call, so two vouchers from here differ only by their
    // session.
    void addVoucher(qint64 sessionId)
    {
        db().exec(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, ?, ?)"),
                  {QDate(2024, 3, 1), QStringLiteral("SI-1"), sessionId});
    }

    void addOpeningRow(qint64 sessionId)
    {
        db().exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo) VALUES (?, 110001)"), {sessionId});
    }

    // The row is filed under 'RACK' and 'RACKID' while the test asks for Rack and RackID, so the
    // guard meets the bad name only if it matches without regard to letter case.
    void addRelationship(const QString& foreignTable, const QString& foreignKey)
    {
        db().exec(QStringLiteral("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, ForeignKey,"
                                 " ErrorMessage) VALUES ('RACK', 'RACKID', ?, ?, 'Named by a bad row.')"),
                  {foreignTable, foreignKey});
    }
};

// The delete guard over the seeded relationships of sessions: documents,
// sale orders and opening balances, in that order.
TEST_P(CheckReferencesTest, ReportsEveryReferringTableInRelationshipOrder)
{
    struct Case {
        const char* name;
        bool voucher;
        bool openingRow;
        bool expectFound;
        const char* expectMessage;
    };
    const Case cases[] = {
        {"not referenced", false, false, false, ""},
        {"documents", true, false, true, "\r\nThis session has documents."},
        {"opening balances", false, true, true, "\r\nThis session has opening balances."},
        {"both, each on its own line", true, true, true,
         "\r\nThis session has documents.\r\nThis session has opening balances."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a session of its own, so a voucher or balance row of an earlier case
        // cannot count as a reference here.
        const qint64 session = addSession(QString::fromUtf8(c.name));
        if (c.voucher)
            addVoucher(session);
        if (c.openingRow)
            addOpeningRow(session);

        ScriptedMessages boxes;
        // Starts with text in it, so the unreferenced case proves that the guard empties the
        // message rather than leaving it alone.
        QString message = QStringLiteral("before");
        EXPECT_EQ(common::checkReferences(db(), QStringLiteral("SessionInfo"), QStringLiteral("SessionID"), session,
                                         &message),
                  c.expectFound);
        EXPECT_EQ(message, QString::fromUtf8(c.expectMessage));
        if (c.expectFound) {
            // ASSERT rather than EXPECT, since first() below needs a box to exist. Two referring
            // tables still make one box, with a line for each.
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes().first().kind, ScriptedMessages::Kind::Critical);
            EXPECT_EQ(boxes.boxes().first().text, message);
        } else {
            EXPECT_TRUE(boxes.boxes().isEmpty());
        }
    }
}

TEST_P(CheckReferencesTest, MatchesTableAndKeyInAnyLetterCase)
{
    const qint64 session = addSession(QStringLiteral("Old year"));
    addOpeningRow(session);
    ScriptedMessages boxes;
    EXPECT_TRUE(common::checkReferences(db(), QStringLiteral("sessioninfo"), QStringLiteral("sessionId"), session));
}

TEST_P(CheckReferencesTest, LetsEverythingThroughWithoutRelationshipRows)
{
    db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (7, 'Ali')"));
    ScriptedMessages boxes;
    EXPECT_FALSE(common::checkReferences(db(), QStringLiteral("Employees"), QStringLiteral("EmployeeID"), 1));
    // With the table emptied there is nothing to look up, so even the current session passes and
    // no box opens.
    db().exec(QStringLiteral("DELETE FROM TableRelationships"));
    const qint64 current =
        db().scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1")).toLongLong();
    EXPECT_FALSE(common::checkReferences(db(), QStringLiteral("SessionInfo"), QStringLiteral("SessionID"), current));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Names read from the relationships table are used only when the database
// has them: a misspelt or hostile row fails before any statement runs on it.
TEST_P(CheckReferencesTest, RefusesNamesTheDatabaseDoesNotHave)
{
    const qint64 rack = db().insertReturningId(
        QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (1, 'Top shelf')"), {}, QStringLiteral("RackID"));
    struct Case {
        const char* table;
        const char* column;
    };
    // The first two rows are plain misspellings, one of the table and one of the column. The
    // others would change the statement if they were pasted into it: a second statement, a
    // condition that holds for other racks too, and a comment that cuts off the rest.
    const Case cases[] = {
        {"Itemz", "RackID"},
        {"Items", "RackNo"},
        {"Items; DELETE FROM Rack", "RackID"},
        {"Items", "RackID = RackID OR 1"},
        {"Items WHERE 1=1 --", "RackID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Removes the row of the case before, so the DbError can come only from the name under
        // test.
        db().exec(QStringLiteral("DELETE FROM TableRelationships WHERE TableName = 'RACK'"));
        addRelationship(QString::fromUtf8(c.table), QString::fromUtf8(c.column));
        ScriptedMessages boxes;
        EXPECT_THROW(common::checkReferences(db(), QStringLiteral("Rack"), QStringLiteral("RackID"), rack), db::DbError);
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
    // Still one rack: the DELETE carried in the third case never ran.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Rack")).toLongLong(), 1);
}

TEST_P(CheckReferencesTest, KnowsTablesAndColumnsInAnyLetterCase)
{
    EXPECT_FALSE(common::knownTable(db(), QStringLiteral("voucher")).isEmpty());
    EXPECT_FALSE(common::knownColumn(db(), QStringLiteral("VOUCHER"), QStringLiteral("sessionid")).isEmpty());
    // An empty result is the sign of an unknown name.
    EXPECT_TRUE(common::knownTable(db(), QStringLiteral("NoSuchTable")).isEmpty());
    EXPECT_TRUE(common::knownColumn(db(), QStringLiteral("Voucher"), QStringLiteral("NoSuchColumn")).isEmpty());
}

// Googletest runs TEST_P bodies only for a suite that is instantiated with parameters, so each
// database fixture needs this line after its tests.
ORVEX_DB_TEST(CheckReferencesTest);

} // namespace
} // namespace orvex::test
