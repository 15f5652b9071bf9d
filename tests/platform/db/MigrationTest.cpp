/*
 * Runs the migration engine and the program's own list of steps against scratch databases on the
 * test backends, then checks what opening a connection accepts, refuses and sets. The engine tests
 * feed migrate() short hand-made lists; the others go through prepareDatabase(), some after
 * stopping at an older point so that old rows can be put in first. The checks look at what is left
 * afterwards: tables, rows and recorded versions. The opening tests do without the fixture and use
 * temporary files or a port with no server.
 */
#include "DbTest.h"

#include "platform/db/Migrations.h"
#include "settings/DatabaseSteps.h"

#include <QFile>
#include <QTemporaryDir>

using orvex::db::Backend;
using orvex::db::Connection;
using orvex::db::ConnectionSettings;
using orvex::db::DbError;
using orvex::db::MigrationStep;
using orvex::test::ScratchDatabase;

namespace {

// Builds a step made of SQL alone. Its code member keeps the default; a step that runs a function
// sets code instead of sql.
MigrationStep sqlStep(int version, const QString& name, const QString& sql)
{
    MigrationStep step;
    step.version = version;
    step.name = name;
    step.sql = sql;
    return step;
}

class MigrationTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // The database starts empty, so a test decides itself which steps have been applied.
        m_scratch = ScratchDatabase::empty(GetParam());
        m_db = m_scratch->connect();
    }
    Connection& db() { return *m_db; }

    // A database made before the named step: every step ahead of it. False
    // when there is no such step.
    bool migrateUpTo(const QString& name)
    {
        std::vector<MigrationStep> older;
        // The steps are moved out of the list, which relies on databaseSteps() handing out a fresh
        // one at each call: it is called again below for the full size.
        for (MigrationStep& step : orvex::settings::databaseSteps()) {
            if (step.name == name)
                break;
            older.push_back(std::move(step));
        }
        // Nothing stopped the loop, so the name was not found. Callers assert on the result,
        // because a renamed step would otherwise leave them testing a database that was never old.
        if (older.size() == orvex::settings::databaseSteps().size())
            return false;
        orvex::db::migrate(db(), older);
        return true;
    }

    // Declared before m_db and so destroyed after it: the connection closes before the scratch
    // database goes.
    std::unique_ptr<ScratchDatabase> m_scratch;
    std::unique_ptr<Connection> m_db;
};

TEST_P(MigrationTest, FreshDatabaseGetsEveryStepAndTheSeed)
{
    const auto result = orvex::settings::prepareDatabase(db());
    EXPECT_TRUE(result.wasNew());
    EXPECT_GE(result.toVersion, 100);
    EXPECT_TRUE(db().tableExists(QStringLiteral("VoucherDetails")));
    EXPECT_TRUE(db().tableExists(QStringLiteral("AppConfig")));
    // SchemaVersion holds a row for each step, not just the highest number, so its row count has
    // to equal the length of the list.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SchemaVersion")).toInt(),
              int(orvex::settings::databaseSteps().size()));
}

TEST_P(MigrationTest, RunningAgainChangesNothing)
{
    orvex::settings::prepareDatabase(db());
    // The number of accounts shows whether a second run seeds them again, which the version alone
    // would not.
    const int accounts = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toInt();
    const auto again = orvex::settings::prepareDatabase(db());
    EXPECT_FALSE(again.wasNew());
    EXPECT_EQ(again.fromVersion, again.toVersion);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toInt(), accounts);
    // And a reopened connection sees an up-to-date database too.
    m_db.reset();
    // The old connection is closed first, so the new one sees only what was really stored.
    m_db = m_scratch->connect();
    EXPECT_EQ(orvex::settings::prepareDatabase(db()).fromVersion, again.toVersion);
}

TEST_P(MigrationTest, AFailingStepIsUndoneWholeAndNamed)
{
    // Step 2 fails at its third statement, after it has created Beta and put a row in it. Both
    // have to go, which works because transactions in SQLite and PostgreSQL cover CREATE TABLE
    // too. Step 1 stays, step 3 is not reached, and the version is left at 1.
    const std::vector<MigrationStep> steps = {
        sqlStep(1, QStringLiteral("first"), QStringLiteral("CREATE TABLE Alpha (AlphaID INTEGER);")),
        sqlStep(2, QStringLiteral("broken"),
                QStringLiteral("CREATE TABLE Beta (BetaID INTEGER);\nINSERT INTO Beta (BetaID) VALUES (1);\n"
                               "INSERT INTO NoSuchTable (X) VALUES (1);")),
        sqlStep(3, QStringLiteral("third"), QStringLiteral("CREATE TABLE Gamma (GammaID INTEGER);")),
    };
    try {
        orvex::db::migrate(db(), steps);
        FAIL() << "expected the broken step to fail";
    } catch (const DbError& error) {
        // The database's own error speaks only of the missing table, so the message has to add the
        // step's number and name.
        EXPECT_TRUE(error.message().contains(QStringLiteral("step 2 (broken)"))) << error.message().toStdString();
    }
    EXPECT_TRUE(db().tableExists(QStringLiteral("Alpha")));
    EXPECT_FALSE(db().tableExists(QStringLiteral("Beta")));
    EXPECT_FALSE(db().tableExists(QStringLiteral("Gamma")));
    EXPECT_EQ(orvex::db::currentSchemaVersion(db()), 1);
}

TEST_P(MigrationTest, AFailingCodeStepIsUndoneToo)
{
    MigrationStep code;
    code.version = 2;
    code.name = QStringLiteral("seed");
    // The insert succeeds before the throw, so only an undo can bring the count below to 0. That
    // count also needs the table Alpha, which shows that step 1 was kept.
    code.code = [](Connection& c) {
        c.exec(QStringLiteral("INSERT INTO Alpha (AlphaID) VALUES (?)"), {1});
        throw DbError(QStringLiteral("seed went wrong"));
    };
    const std::vector<MigrationStep> steps = {
        sqlStep(1, QStringLiteral("first"), QStringLiteral("CREATE TABLE Alpha (AlphaID INTEGER);")), code};
    EXPECT_THROW(orvex::db::migrate(db(), steps), DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Alpha")).toInt(), 0);
}

TEST_P(MigrationTest, ANewerDatabaseIsRefusedUntouched)
{
    // Leaves the database at version 7; the numbers of the steps may have gaps.
    orvex::db::migrate(db(), {sqlStep(1, QStringLiteral("a"), QStringLiteral("CREATE TABLE Alpha (AlphaID INTEGER)")),
                              sqlStep(7, QStringLiteral("b"), QStringLiteral("CREATE TABLE Beta (BetaID INTEGER)"))});
    // This list ends at 2, below the 7 in the database, and is refused. Its step 2 was never
    // applied here, so the missing Gamma shows that the refusal comes before any step runs.
    EXPECT_THROW(orvex::db::migrate(db(), {sqlStep(1, QStringLiteral("a"), QStringLiteral("CREATE TABLE Alpha (AlphaID INTEGER)")),
                                           sqlStep(2, QStringLiteral("c"), QStringLiteral("CREATE TABLE Gamma (GammaID INTEGER)"))}),
                 DbError);
    EXPECT_FALSE(db().tableExists(QStringLiteral("Gamma")));
}

TEST_P(MigrationTest, AStepAddedBetweenAppliedOnesStillRuns)
{
    orvex::db::migrate(db(), {sqlStep(1, QStringLiteral("a"), QStringLiteral("CREATE TABLE Alpha (AlphaID INTEGER)")),
                              sqlStep(3, QStringLiteral("c"), QStringLiteral("CREATE TABLE Gamma (GammaID INTEGER)"))});
    // Step 2 is below the 3 already applied and still has to run, so the applied steps are told
    // apart one by one, not by the highest number. Steps 1 and 3 have to be skipped: creating
    // Alpha or Gamma again would fail.
    orvex::db::migrate(db(), {sqlStep(1, QStringLiteral("a"), QStringLiteral("CREATE TABLE Alpha (AlphaID INTEGER)")),
                              sqlStep(2, QStringLiteral("b"), QStringLiteral("CREATE TABLE Beta (BetaID INTEGER)")),
                              sqlStep(3, QStringLiteral("c"), QStringLiteral("CREATE TABLE Gamma (GammaID INTEGER)"))});
    EXPECT_TRUE(db().tableExists(QStringLiteral("Beta")));
}

// A database made before item names were widened gets the change with its
// items and views intact, and then holds a name of 75 characters.
TEST_P(MigrationTest, AnOlderDatabaseTakesLongItemNames)
{
    ASSERT_TRUE(migrateUpTo(QStringLiteral("item_name_lengths")));
    // Written while the old schema is in place, so that the widening has a row to carry over.
    db().exec(QStringLiteral("INSERT INTO Items (ItemCode, ItemName, ItemNameUrdu) VALUES (1, 'Soap', 'Soap')"));

    orvex::settings::prepareDatabase(db());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ItemName FROM vw_Items WHERE ItemCode = 1")).toString(),
              QStringLiteral("Soap"));
    const QString name(75, QLatin1Char('N'));
    // This letter takes two bytes in UTF-8, so 75 of them make 150 bytes: the column's limit has
    // to count characters.
    const QString urdu(75, QChar(0x0633));
    db().exec(QStringLiteral("UPDATE Items SET ItemName = ?, ItemNameUrdu = ? WHERE ItemCode = 1"), {name, urdu});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ItemName FROM vw_Items WHERE ItemCode = 1")).toString(), name);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ItemNameUrdu FROM Items WHERE ItemCode = 1")).toString(), urdu);
    // No stock or voucher lines were added, so 0 is expected. What matters is that the queries
    // run, as a view broken by the change to the table can go unnoticed until it is read.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM vw_BatchWiseStock")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM vw_VouchersDetail")).toInt(), 0);
}

// The lines of a database made before lines carried their document's kind
// get it from their document's number, and the stock index still serves.
TEST_P(MigrationTest, AnOlderDatabasesLinesTakeTheirDocumentsKind)
{
    ASSERT_TRUE(migrateUpTo(QStringLiteral("line_kind")));
    const qint64 session = 1;
    for (const QString& number : {QStringLiteral("SI-7"), QStringLiteral("STR-2"), QStringLiteral("PI-10")}) {
        const qint64 voucher = db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, ?, ?)"),
            {QDate(2026, 5, 4), number, session}, QStringLiteral("VoucherID"));
        // Each document gets a line with an item and one with no item and no quantity, so both
        // sorts have to take the kind.
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, ItemID, Qty)"
                                 " VALUES (?, 310001, 10, 'Cr', 1, 2), (?, 110001, 10, 'Dr', NULL, 0)"),
                  {voucher, voucher});
    }

    orvex::settings::prepareDatabase(db());
    const orvex::db::RecordSet kinds = db().query(QStringLiteral(
        "SELECT v.VoucherNo, d.VoucherKind FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
        " ORDER BY d.VoucherDetailID"));
    ASSERT_EQ(kinds.recordCount(), 6);
    // The kind is the first three characters of the number: SI-7 gives SI-, while STR-2 gives STR.
    // Three documents of two lines each make the six rows, and sorting by the line's id keeps the
    // pairs in the order of the inserts.
    const QStringList expected{QStringLiteral("SI-"), QStringLiteral("SI-"), QStringLiteral("STR"),
                               QStringLiteral("STR"), QStringLiteral("PI-"), QStringLiteral("PI-")};
    for (int r = 0; r < kinds.recordCount(); ++r)
        EXPECT_EQ(kinds.value(r, 1).toString(), expected.at(r)) << kinds.value(r, 0).toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Db, MigrationTest, ::testing::ValuesIn(orvex::test::testBackends()),
                         orvex::test::backendParamName);

// Opening files that are not ours.
TEST(SqliteOpenTest, AFileThatIsNotADatabaseIsRefusedUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 43 bytes repeated 200 times make 8600, far more than the 100-byte header at the start of an
    // SQLite file.
    const QByteArray text = QByteArrayLiteral("These are my notes, not a database at all.\n").repeated(200);
    file.write(text);
    file.close();

    try {
        Connection::open(ConnectionSettings::sqlite(path));
        FAIL() << "expected a refusal";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("not an Orvex database"))) << error.message().toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
    // A -wal file left here would mean that the journal mode was switched before the file was
    // recognised as foreign.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
}

TEST(SqliteOpenTest, AnotherProgramsDatabaseIsRefusedUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    {
        // The inner block closes this connection before the bytes are read, so the file is
        // complete by then.
        auto other = Connection::open(ConnectionSettings::sqlite(path));
        // A brand-new file counts as ours; make it someone else's without our version table.
        other->exec(QStringLiteral("CREATE TABLE Recipes (Name TEXT)"));
        // SQLite keeps the WAL mode in the file's header, and leaving it brings the content into
        // the main file. An open that switched to WAL before refusing would therefore change the
        // bytes compared below.
        other->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_THROW(Connection::open(ConnectionSettings::sqlite(path)), DbError);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST(SqliteOpenTest, AFolderCannotBeADatabase)
{
    QTemporaryDir dir;
    // The path exists but is a folder, and that has to arrive as a DbError like the other
    // refusals.
    EXPECT_THROW(Connection::open(ConnectionSettings::sqlite(dir.path())), DbError);
}

TEST(SqliteOpenTest, TheNewFileRunsWithTheSafeSettings)
{
    QTemporaryDir dir;
    // The folder sub does not exist yet. SQLite would not create it, so opening the connection has
    // to.
    auto db = Connection::open(ConnectionSettings::sqlite(dir.filePath(QStringLiteral("sub/new.db"))));
    // SQLite keeps foreign_keys and synchronous for the connection only, so they have to be set at
    // each open; the WAL mode stays with the file.
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);   // FULL
    // A negative cache_size counts KiB, a positive one pages: -65536 KiB.
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(), -64 * 1024) << "64 MiB of page cache";
}

TEST(SqliteOpenTest, TheMemorySettingsCanBeLeftToSqlite)
{
    QTemporaryDir dir;
    ConnectionSettings settings = ConnectionSettings::sqlite(dir.filePath(QStringLiteral("plain.db")));
    // Zero means that SQLite's default is left alone. Passed on as a number, it would read back as
    // 0 and not as -2000.
    settings.sqliteCacheMiB = 0;
    settings.sqliteMmapMiB = 0;
    auto db = Connection::open(settings);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(), -2000) << "SQLite's own default";
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA mmap_size")).toLongLong(), 0);
}

TEST(PostgresOpenTest, AnUnreachableServerSaysSo)
{
    try {
        // Opening connects at once, so the failure shows here and not at the first query.
        Connection::open(ConnectionSettings::postgres(QStringLiteral("127.0.0.1"), 1, QStringLiteral("orvex"),
                                                      QStringLiteral("nobody")));
        FAIL() << "expected a refusal";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("cannot be reached"))) << error.message().toStdString();
    }
}

} // namespace
