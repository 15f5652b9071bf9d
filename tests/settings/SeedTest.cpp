/*
 * Checks what a newly seeded database contains and which rows its schema refuses. SeedTest mostly
 * reads the database that its base fixture provides and compares accounts, session, configuration,
 * login types and delete-guard rows with each other and with the constants in the settings code.
 * One of its tests builds a scratch database of its own so that it can choose the seeding day.
 * SchemaRulesTest writes instead: small builder functions produce statements, a table groups them
 * into set-up, clash and near miss, and one loop runs them. Its last tests cover the deletion of
 * document lines and the limits on voucher lines.
 */
#include "DbTest.h"
#include "ScratchDatabase.h"

#include "platform/appshell/TextScrambler.h"
#include "platform/db/Migrations.h"
#include "settings/LoginTypeSeed.h"
#include "settings/NewDatabaseSeed.h"
#include "settings/Rights.h"
#include "common/MenuTable.h"

#include <QDate>

namespace orvex::test {
namespace {

using db::DbError;

class SeedTest : public DbTest {
protected:
    // Runs a query whose first value is a number. A null QVariant converts to 0, so a missing
    // value looks the same as a count of zero.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
};

// The chart as the chart screen builds it: top-level general accounts, general
// accounts under them, detail accounts under those, every account with a zero
// opening row in the current session.
TEST_P(SeedTest, ChartFollowsTheThreeLevelsAndHasOpeningRows)
{
    // The LEFT JOIN keeps top-level accounts, whose parent columns come back NULL. An inner join
    // would drop them, and the level 1 checks below would not run.
    const db::RecordSet accounts = db().query(QStringLiteral(
        "SELECT a.AccountNo, a.AccountNature, a.AccountLevel, a.ParentAccount, a.AccountType,"
        " p.AccountNature AS ParentNature, p.AccountLevel AS ParentLevel, p.AccountType AS ParentType"
        " FROM Accounts a LEFT JOIN Accounts p ON p.AccountNo = a.ParentAccount"));
    // Without this check an empty chart would pass, because the loop would have no rows to test.
    ASSERT_GT(accounts.recordCount(), 0);
    const qint64 sessionId = db().scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1"))
                                 .toLongLong();

    for (int r = 0; r < accounts.recordCount(); ++r) {
        const qint64 number = accounts.value(r, QStringLiteral("AccountNo")).toLongLong();
        SCOPED_TRACE(number);
        const QString nature = accounts.value(r, QStringLiteral("AccountNature")).toString();
        const int level = accounts.value(r, QStringLiteral("AccountLevel")).toInt();
        const qint64 parent = accounts.value(r, QStringLiteral("ParentAccount")).toLongLong();

        // Account numbers have six digits, as in 110000.
        EXPECT_EQ(QString::number(number).size(), 6);
        // A NULL parent also converts to 0, so both ways of storing "no parent" count as top
        // level.
        if (parent == 0) {
            EXPECT_EQ(nature, QStringLiteral("General"));
            EXPECT_EQ(level, 1);
        } else {
            // A parent number that matches no account leaves ParentNature NULL, which reads as an
            // empty string and fails here. The check therefore catches dangling parents as well as
            // parents of the wrong nature.
            EXPECT_EQ(accounts.value(r, QStringLiteral("ParentNature")).toString(), QStringLiteral("General"));
            EXPECT_EQ(accounts.value(r, QStringLiteral("AccountType")).toString(),
                      accounts.value(r, QStringLiteral("ParentType")).toString());
            const int parentLevel = accounts.value(r, QStringLiteral("ParentLevel")).toInt();
            if (nature == QStringLiteral("Detail")) {
                EXPECT_EQ(level, 3);
                EXPECT_EQ(parentLevel, 2) << "detail accounts hang under second-level groups only";
            } else {
                EXPECT_EQ(nature, QStringLiteral("General"));
                // Together with the next check this pins the parent at level 1: a general account
                // is either top level or directly below a top-level one.
                EXPECT_EQ(level, parentLevel + 1);
                EXPECT_EQ(level, 2);
            }
        }
        // The amount is part of the condition, so the count drops to 0 both when the opening row
        // is missing and when its balance is not zero. A duplicate row would raise it to 2.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances"
                                       " WHERE SessionID = ? AND AccountNo = ? AND OpeningBal = 0"),
                        {sessionId, number}),
                  1);
    }
    // Sorting the group sizes in descending order puts the largest first, so 1 means no title
    // repeats. Titles that differ only in case, such as Cash and CASH, would form one group of 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts GROUP BY UPPER(AccountTitle) ORDER BY 1 DESC LIMIT 1")),
              1)
        << "the chart screen refuses repeated titles";
}

TEST_P(SeedTest, FixedAccountsAreDetailAccountsUnderTheirGroups)
{
    struct Case {
        qint64 number;
        qint64 parent;
        const char* type;
    };
    // These numbers are compiled in as constants, so the seeded rows must agree with them. The
    // type text is compared exactly as it is stored.
    const Case cases[] = {
        {settings::CashAccountNo, 110000, "ASSESTS"},
        {settings::CashSaleCustomerNo, 130000, "ASSESTS"},
        {settings::CashPurchasePartyNo, 230000, "LIABILITIES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const db::RecordSet row = db().query(
            QStringLiteral("SELECT AccountNature, ParentAccount, AccountType, Discontinue, ThroughSystemOnly"
                           " FROM Accounts WHERE AccountNo = ?"),
            {c.number});
        // ASSERT leaves the test at once, so the field reads below run only when the account was
        // found.
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_EQ(row[QStringLiteral("AccountNature")].toString(), QStringLiteral("Detail"));
        EXPECT_EQ(row[QStringLiteral("ParentAccount")].toLongLong(), c.parent);
        EXPECT_EQ(row[QStringLiteral("AccountType")].toString(), QString::fromLatin1(c.type));
        EXPECT_EQ(row[QStringLiteral("Discontinue")].toInt(), 0) << "discontinued accounts leave the choosers";
        EXPECT_EQ(row[QStringLiteral("ThroughSystemOnly")].toInt(), 1) << "the chart screen must not delete it";
    }
}

TEST_P(SeedTest, OneCurrentSessionCoversTodaysCalendarYear)
{
    // The day is read once so that both ends of the year and the later count use the same date.
    const QDate today = QDate::currentDate();
    const db::RecordSet current =
        db().query(QStringLiteral("SELECT SessionFrom, SessionTo FROM SessionInfo WHERE CurrentSession = 1"));
    ASSERT_EQ(current.recordCount(), 1);
    EXPECT_EQ(current[QStringLiteral("SessionFrom")].toDate(), QDate(today.year(), 1, 1));
    EXPECT_EQ(current[QStringLiteral("SessionTo")].toDate(), QDate(today.year(), 12, 31));
    // The comparison the documents and reports make, with the day bound.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo"
                                   " WHERE CurrentSession = 1 AND SessionFrom <= ? AND SessionTo >= ?"),
                    {today, today}),
              1);
}

// Shows that the year comes from the date passed in and not from the clock. The last day of
// December is an edge: 2027-12-31 must still give the session 2027-01-01 to 2027-12-31 and not the
// following year.
TEST_P(SeedTest, SessionFollowsTheDayGivenToTheSeed)
{
    // The scratch database is declared before the connection, so C++ destroys the connection first
    // and the database after it.
    auto scratch = ScratchDatabase::empty(backend());
    auto connection = scratch->connect();
    // The tables must exist before the seed can write to them, so the migration steps come first.
    db::migrate(*connection, db::schemaFileSteps());
    settings::seedNewDatabase(*connection, QDate(2027, 12, 31));

    const db::RecordSet current =
        connection->query(QStringLiteral("SELECT SessionFrom, SessionTo FROM SessionInfo WHERE CurrentSession = 1"));
    ASSERT_EQ(current.recordCount(), 1);
    EXPECT_EQ(current[QStringLiteral("SessionFrom")].toDate(), QDate(2027, 1, 1));
    EXPECT_EQ(current[QStringLiteral("SessionTo")].toDate(), QDate(2027, 12, 31));
}

TEST_P(SeedTest, ConfiguredAccountsExistWithTheRightNature)
{
    // Pairs a column of AppConfig with the nature of the account it must point to.
    struct Case {
        const char* column;
        const char* nature;   // posting accounts are detail accounts, parents general ones
    };
    // These names are placed in the SELECT as they stand, so they follow the spelling of the
    // table's columns.
    const Case cases[] = {
        {"Cash", "Detail"},
        {"EquityAccount", "General"},
        {"CGSAccount", "Detail"},
        {"SalemanParentAccount", "General"},
        {"CustomerParentAccount", "General"},
        {"SupplierParentAccount", "General"},
        {"TransporterParentAccount", "General"},
        {"PurchaseAccount", "Detail"},
        {"PurchaseExpenseAccount", "Detail"},
        {"PurchaseDiscountAccount", "Detail"},
        {"PurchaeSTaxAccount", "Detail"},
        {"PurchaseInvDiscAccount", "Detail"},
        {"SaleAccount", "Detail"},
        {"SaleExpenseAccount", "Detail"},
        {"SaleDiscountAccount", "Detail"},
        {"SaleSTaxAccount", "Detail"},
        {"SaleInvDiscAccount", "Detail"},
    };
    // The queries below have no WHERE clause and rely on there being a single configuration row.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AppConfig")), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // A column name cannot be bound as a parameter, so it is inserted into the text. The names
        // come from the fixed list above.
        const QVariant number =
            db().scalar(QStringLiteral("SELECT %1 FROM AppConfig").arg(QString::fromLatin1(c.column)));
        // An unset column has to stop here, because toLongLong would turn NULL into account number
        // 0 and hide the real cause.
        ASSERT_FALSE(number.isNull());
        // A number that matches no account gives an empty nature, so this comparison proves that
        // the account exists as well as its nature.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT AccountNature FROM Accounts WHERE AccountNo = ?"),
                              {number.toLongLong()})
                      .toString(),
                  QString::fromLatin1(c.nature));
    }

    const db::RecordSet config = db().query(QStringLiteral("SELECT * FROM AppConfig"));
    EXPECT_EQ(config[QStringLiteral("Cash")].toLongLong(), settings::CashAccountNo);
    EXPECT_NE(config[QStringLiteral("PurchaseAccount")].toLongLong(), config[QStringLiteral("SaleAccount")].toLongLong())
        << "stock is told apart by these two accounts";
    // The cash parties must show in the customer and supplier choosers.
    EXPECT_EQ(config[QStringLiteral("CustomerParentAccount")].toLongLong(),
              db().scalar(QStringLiteral("SELECT ParentAccount FROM Accounts WHERE AccountNo = ?"),
                          {settings::CashSaleCustomerNo})
                  .toLongLong());
    // The expected value is read from the cash purchase party's own row, so moving that account
    // under another group without changing the configuration fails here.
    EXPECT_EQ(config[QStringLiteral("SupplierParentAccount")].toLongLong(),
              db().scalar(QStringLiteral("SELECT ParentAccount FROM Accounts WHERE AccountNo = ?"),
                          {settings::CashPurchasePartyNo})
                  .toLongLong());
}

TEST_P(SeedTest, CompanyInfoKeepsItsOneRow)
{
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompanyInfo")), 1);
    // The values themselves are ordinary. The insert has to be refused because a row is already
    // there.
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES (?, ?)"),
                           {QStringLiteral("Second"), QStringLiteral("Street")}),
                 DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompanyInfo")), 1);
    // Deleting and adding again, as a restore might, works.
    db().exec(QStringLiteral("DELETE FROM CompanyInfo"));
    // The limit is on the number of rows, not on one particular row, so a replacement is accepted
    // once the table is empty. It also shows that the footer may be left out.
    db().exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName) VALUES (?)"), {QStringLiteral("Again")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompanyInfo")), 1);
}

TEST_P(SeedTest, LoginTypesRunFromOneAndTheAdministratorMayDoEverything)
{
    // Sorting by id lines up row r with entry r of the seed list, which the loop depends on.
    const db::RecordSet types =
        db().query(QStringLiteral("SELECT LoginTypeID, TypeName, RightsString FROM LoginTypes ORDER BY LoginTypeID"));
    const QList<settings::SeededLoginType>& seeded = settings::seededLoginTypes();
    // The sizes must match before the loop, since it uses the row number to index the seed list.
    ASSERT_EQ(types.recordCount(), seeded.size());

    // Names and rights strings are stored scrambled.
    const auto plain = [&](int row, const char* column) {
        return appshell::unscramble(types.value(row, QString::fromLatin1(column)).toString());
    };
    for (int r = 0; r < types.recordCount(); ++r) {
        SCOPED_TRACE(seeded[r].name.toStdString());
        EXPECT_EQ(types.value(r, QStringLiteral("LoginTypeID")).toInt(), r + 1);
        EXPECT_EQ(seeded[r].id, r + 1);
        EXPECT_EQ(plain(r, "TypeName"), seeded[r].name);
        // The stored name must differ from the readable one. A row written without scrambling
        // would be caught here.
        EXPECT_NE(types.value(r, QStringLiteral("TypeName")).toString(), seeded[r].name);
        // The length is measured on the stored text. The unscrambled strings compared below follow
        // the number of menu rows instead.
        EXPECT_EQ(types.value(r, QStringLiteral("RightsString")).toString().size(), settings::RightsStringLength);
        EXPECT_EQ(plain(r, "RightsString"), settings::composeRightsLetters(seeded[r].rights));
    }
    // The expected length is taken from the menu table, so it grows with the menu. With 3 menu
    // rows the administrator would hold QQQ and the user NNN.
    const qsizetype menuRows = qsizetype(common::menuTable().size());
    EXPECT_EQ(plain(0, "TypeName"), QStringLiteral("Administrator"));
    EXPECT_EQ(plain(0, "RightsString"), QString(menuRows, QLatin1Char('Q')));
    EXPECT_EQ(plain(1, "TypeName"), QStringLiteral("User"));
    EXPECT_EQ(plain(1, "RightsString"), QString(menuRows, QLatin1Char('N')));
}

// Every relationship row must name a real table and column: the delete guard
// runs its count from them and fails on a misspelt name.
TEST_P(SeedTest, DeleteGuardRowsNameRealColumns)
{
    const db::RecordSet rows = db().query(QStringLiteral(
        "SELECT TableName, PrimaryKey, ForeignTableName, ForeignKey FROM TableRelationships ORDER BY RelationshipID"));
    ASSERT_GT(rows.recordCount(), 0);
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString table = rows.value(r, QStringLiteral("TableName")).toString();
        const QString key = rows.value(r, QStringLiteral("PrimaryKey")).toString();
        const QString foreignTable = rows.value(r, QStringLiteral("ForeignTableName")).toString();
        const QString foreignKey = rows.value(r, QStringLiteral("ForeignKey")).toString();
        SCOPED_TRACE((foreignTable + QLatin1Char('.') + foreignKey).toStdString());
        // The lookup in the next test binds upper-case table and key names, so a row stored in
        // mixed case might not be found. The foreign names are not held to this rule.
        EXPECT_EQ(table, table.toUpper());
        EXPECT_EQ(key, key.toUpper());
        // The count is thrown away. The query is run only to see whether the database accepts both
        // names, and -1 merely fills the parameter.
        EXPECT_NO_THROW(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {-1}));
        EXPECT_NO_THROW(
            db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(foreignTable, foreignKey), {-1}));
    }
}

TEST_P(SeedTest, DeleteGuardCoversTheKeysTheScreensDelete)
{
    // Each pair is a table and the key its rows are deleted by. A new kind of deletable record
    // needs a pair here and at least one relationship row.
    const char* guarded[][2] = {
        {"Groups", "GroupID"},     {"Area", "AreaID"},       {"Region", "RegionID"},
        {"Company", "CompanyID"},  {"Rack", "RackID"},       {"Combos", "ComboID"},
        {"Accounts", "AccountNo"}, {"Items", "ItemID"},      {"SessionInfo", "SessionID"},
    };
    for (const auto& pair : guarded) {
        SCOPED_TRACE(pair[0]);
        // The names are converted to upper case to match the stored form. One relationship is
        // enough to pass, so this does not check that the list of dependent tables is complete.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TableRelationships WHERE TableName = ? AND PrimaryKey = ?"),
                        {QString::fromLatin1(pair[0]).toUpper(), QString::fromLatin1(pair[1]).toUpper()}),
                  0);
    }
    // A guard row would block every account delete: the party screens remove
    // the zero opening rows together with the account.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TableRelationships"
                                   " WHERE TableName = ? AND UPPER(ForeignTableName) = ?"),
                    {QStringLiteral("ACCOUNTS"), QStringLiteral("SESSIONBALANCES")}),
              0);
}

// Adds nothing to the base fixture, but gives the tests that write rows a suite of their own,
// apart from those that read the seed.
class SchemaRulesTest : public DbTest {};

// The values in params are bound in the order of the question marks in sql.
struct Statement {
    QString sql;
    QVariantList params;
};

// One uniqueness rule. The rows in setup must go in cleanly, and the near miss differs from the
// clash just enough to fall outside the rule. An empty sql marks a case without one.
struct UniqueCase {
    const char* name;
    std::vector<Statement> setup;
    Statement clash;     // must be refused
    Statement allowed;   // a near miss that must pass, or no statement
};

Statement employee(int code, const QString& name)
{
    return {QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"), {code, name}};
}

// The code is used both as login id and as employee code. A case that needs two logins for one
// employee therefore writes its own statement, with login 22 for employee 21.
Statement login(int code, const QString& name)
{
    return {QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode) VALUES (?, ?, ?)"),
            {code, name, code}};
}

// Sessions are not current unless asked for. The seed already holds the current one, so passing 1
// is enough to clash.
Statement session(int code, const QString& title, int current = 0)
{
    return {QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, CurrentSession) VALUES (?, ?, ?)"),
            {code, title, current}};
}

// The type takes part in the uniqueness rule: Soap is accepted under type 1 and again under type
// 2, while SOAP is refused under type 1.
Statement group(int code, const QString& name, int type)
{
    return {QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (?, ?, ?)"), {code, name, type}};
}

Statement rack(int code, const QString& name)
{
    return {QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (?, ?)"), {code, name}};
}

// The region limits the rule in the same way: Market clashes with MARKET inside region 71 but is
// free in region 72.
Statement area(int code, const QString& name, int region)
{
    return {QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (?, ?, ?)"), {code, name, region}};
}

// Two rules meet here: a barcode may not repeat even in another group, while a name may not repeat
// within its own group. Item codes may repeat, and two of the cases both insert code 1.
Statement item(int code, const QString& barcode, const QString& name, int group)
{
    return {QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, GroupID) VALUES (?, ?, ?, ?)"),
            {code, barcode, name, group}};
}

// The date is fixed because only the number and the session matter to the rule: SO-1 is refused
// twice in session 1 and accepted in session 2.
Statement order(const QString& number, int session)
{
    return {QStringLiteral("INSERT INTO Orders (OrderDate, OrderNo, SessionID) VALUES (?, ?, ?)"),
            {QDate(2026, 1, 5), number, session}};
}

const std::vector<UniqueCase>& uniqueCases()
{
    // Built on first use and then shared. Some near misses reuse the code of the refused row: rack
    // 2 is tried as front and then stored as Back, which works only if the refused insert left
    // nothing behind. The opening-row case has no set-up because the seed already wrote that row
    // for the cash account.
    static const std::vector<UniqueCase> cases{
        {"login names whatever their case",
         {employee(11, "A"), employee(12, "B"), employee(13, "C"), login(11, "clerk")},
         login(12, "CLERK"),
         login(13, "clerk2")},
        {"one login per employee",
         {employee(21, "A"), login(21, "one")},
         {QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode) VALUES (?, ?, ?)"), {22, "two", 21}},
         {}},
        {"employee codes", {employee(31, "A")}, employee(31, "B"), employee(32, "A")},
        {"a second current session", {}, session(90, "Next", 1), session(91, "Later")},
        {"session titles whatever their case",
         {session(92, "Year Two")},
         session(93, "YEAR TWO"),
         session(94, "Year Three")},
        {"session codes", {session(95, "Code Five")}, session(95, "Other"), {}},
        {"one opening row per session and account",
         {},
         {QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo)"
                         " SELECT SessionID, ? FROM SessionInfo WHERE CurrentSession = 1"),
          {settings::CashAccountNo}},
         {QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo) VALUES (?, ?)"),
          {999, settings::CashAccountNo}}},
        {"item groups by name, among item groups only",
         {group(1, "Soap", 1), group(1, "Soap", 2)},
         group(2, "SOAP", 1),
         group(3, "Soaps", 1)},
        {"rack names whatever their case", {rack(1, "Front")}, rack(2, "front"), rack(2, "Back")},
        {"rack codes", {rack(5, "Top")}, rack(5, "Bottom"), {}},
        {"area names within their region",
         {area(1, "Market", 71)},
         area(2, "MARKET", 71),
         area(1, "Market", 72)},
        {"barcodes among all items",
         {item(1, "8901", "Soap Bar", 1)},
         item(2, "8901", "Tooth Paste", 2),
         item(2, "8902", "Soap Bar", 2)},
        {"item names within their group",
         {item(1, "7001", "Hand Wash", 1)},
         item(2, "7002", "HAND WASH", 1),
         {QStringLiteral("INSERT INTO Items (ItemCode, ItemName) VALUES (?, ?)"), {3, "Hand Wash"}}},
        {"sale order numbers within a session", {order("SO-1", 1)}, order("SO-1", 1), order("SO-1", 2)},
    };
    return cases;
}

// The cases run one after another on one database, so their values differ.
TEST_P(SchemaRulesTest, UniqueRulesRefuseRepeatsAndLetNearMissesThrough)
{
    for (const UniqueCase& c : uniqueCases()) {
        SCOPED_TRACE(c.name);
        // A failed set-up ends the whole test, including the cases after it, because the clash
        // would prove nothing without its first row.
        for (const Statement& s : c.setup)
            ASSERT_NO_THROW(db().exec(s.sql, s.params));
        // Any DbError passes, even one caused by a wrong column name. A near miss from the same
        // builder shows that the statement is otherwise valid.
        EXPECT_THROW(db().exec(c.clash.sql, c.clash.params), DbError);
        if (!c.allowed.sql.isEmpty()) {
            EXPECT_NO_THROW(db().exec(c.allowed.sql, c.allowed.params));
        }
    }
}

TEST_P(SchemaRulesTest, DeletingADocumentDeletesItsLines)
{
    // The generated id is needed to attach the lines, and the last argument names the column it
    // comes from.
    const qint64 voucher = db().insertReturningId(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, ?, 1)"),
        {QDate(2026, 3, 1), QStringLiteral("JV-1")}, QStringLiteral("VoucherID"));
    // One line per side with the same amount, so the voucher balances at 25.5.
    for (const char* side : {"Dr", "Cr"}) {
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, ?, ?)"),
                  {voucher, settings::CashAccountNo, 25.5, QString::fromLatin1(side)});
    }
    const qint64 order = db().insertReturningId(
        QStringLiteral("INSERT INTO Orders (OrderDate, OrderNo, SessionID) VALUES (?, ?, 1)"),
        {QDate(2026, 3, 1), QStringLiteral("SO-1")}, QStringLiteral("OrderID"));
    db().exec(QStringLiteral("INSERT INTO OrderDetails (OrderID, ItemID, QTY, Rate, Amount) VALUES (?, 1, 2, 3, 6)"),
              {order});

    // Only the headers are deleted. The lines have to disappear through the schema itself, as no
    // statement here touches them.
    db().exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {voucher});
    db().exec(QStringLiteral("DELETE FROM Orders WHERE OrderID = ?"), {order});

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {voucher}).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM OrderDetails WHERE OrderID = ?"), {order}).toInt(), 0);
}

TEST_P(SchemaRulesTest, PostingLinesKeepTheirSideAndSign)
{
    const qint64 voucher = db().insertReturningId(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, ?, 1)"),
        {QDate(2026, 3, 1), QStringLiteral("JV-2")}, QStringLiteral("VoucherID"));
    // The refusals share this one statement, so each differs from a valid line in a single bound
    // value.
    const QString insert =
        QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, ?, ?)");
    EXPECT_THROW(db().exec(insert, {voucher, settings::CashAccountNo, -1.0, QStringLiteral("Dr")}), DbError);
    // The side is matched with its case: Dr is accepted and DR is not.
    EXPECT_THROW(db().exec(insert, {voucher, settings::CashAccountNo, 1.0, QStringLiteral("DR")}), DbError);
    // Adding 1000 to the id just handed out gives a number that belongs to no voucher here.
    EXPECT_THROW(db().exec(insert, {voucher + 1000, settings::CashAccountNo, 1.0, QStringLiteral("Dr")}), DbError)
        << "a line belongs to a document";
    // Zero is the lowest amount allowed. Its success also shows that the refusals above came from
    // their values and not from the statement.
    EXPECT_NO_THROW(db().exec(insert, {voucher, settings::CashAccountNo, 0.0, QStringLiteral("Dr")}));
    // Money lines leave the item columns to the table: no item, zero figures.
    const db::RecordSet line =
        db().query(QStringLiteral("SELECT ItemID, Qty, Rate FROM VoucherDetails WHERE VoucherID = ?"), {voucher});
    // Exactly one line also confirms that the refused inserts stored nothing under this voucher.
    ASSERT_EQ(line.recordCount(), 1);
    // The null check has to be explicit, because a numeric conversion would read a missing item as
    // 0.
    EXPECT_TRUE(line[QStringLiteral("ItemID")].isNull());
    EXPECT_EQ(line[QStringLiteral("Qty")].toDouble(), 0.0);
    EXPECT_EQ(line[QStringLiteral("Rate")].toDouble(), 0.0);
}

// SchemaRulesTest derives from DbTest and not from SeedTest, so each of the two suites needs its
// own line.
ORVEX_DB_TEST(SeedTest);
ORVEX_DB_TEST(SchemaRulesTest);

} // namespace
} // namespace orvex::test
