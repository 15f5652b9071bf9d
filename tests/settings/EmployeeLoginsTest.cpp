/*
 * Checks the functions that store an employee together with its login, straight against the
 * database and without a screen. Records from record() are written by insertEmployeeLogin() or
 * updateEmployeeLogin() and read back raw from Employees and LoginInfo, where the login name, type
 * and rights are scrambled and the password is hashed. The fixture starts with no employees and
 * adds a login type with id 17, so codes count from 1 and a type's id can be told from its place
 * in the list. Refusals have to leave both tables as they were, and a saved login is finally tried
 * by signing in with it.
 */
#include "DbTest.h"

#include "platform/appshell/Logins.h"
#include "platform/appshell/PasswordHash.h"
#include "platform/appshell/TextScrambler.h"
#include "settings/EmployeeLogins.h"
#include "settings/LoginTypeSeed.h"
#include "settings/Rights.h"

namespace orvex::test {
namespace {

using appshell::scramblePad;
using appshell::unscramble;
using namespace settings;

class EmployeeLoginsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Start without employees, whatever a new database brings.
        db().exec(QStringLiteral("DELETE FROM LoginInfo"));
        // With this table empty, the first insert of a test gets code 1.
        db().exec(QStringLiteral("DELETE FROM Employees"));
        // A type after the seeded ones whose id is not its place in the list.
        db().exec(QStringLiteral("INSERT INTO LoginTypes (LoginTypeID, TypeName, RightsString) VALUES (?, ?, ?)"),
                  {17, scramblePad(QStringLiteral("Cashier"), 50), scramblePad(QStringLiteral("ABC"), 500)});
    }

    // The code "1" is a filler: an insert hands out a code of its own but refuses a blank one.
    // employeeId stays unset, so a record meant for updateEmployeeLogin() needs it filled in from
    // idOf().
    static EmployeeLogin record(const QString& name, const QString& login, qint64 typeId, const QString& typeName,
                                const QString& password = QStringLiteral("pw"))
    {
        EmployeeLogin r;
        r.code = QStringLiteral("1");
        r.name = name;
        r.loginTypeId = typeId;
        r.loginTypeName = typeName;
        r.loginName = login;
        r.password = password;
        return r;
    }

    qint64 add(const EmployeeLogin& r)
    {
        qint64 code = 0;
        EXPECT_EQ(insertEmployeeLogin(db(), r), LoginProblem::None);
        // Codes are handed out in rising order, so the highest one belongs to the row just
        // inserted: after codes 1 and 2 it is 3.
        code = db().scalar(QStringLiteral("SELECT MAX(EmployeeCode) FROM Employees")).toLongLong();
        return code;
    }

    // Gives the row as stored, so callers unscramble the name, type and rights themselves and can
    // also check that the plain text is not what the column holds.
    db::RecordSet login(qint64 code)
    {
        return db().query(QStringLiteral("SELECT LoginId, LoginName, Password, LoginType, RightsString, Discontinue,"
                                         " BackDateWorkingAllowed FROM LoginInfo WHERE EmployeeCode = ?"),
                          {code});
    }
    QString loginText(qint64 code, const char* column)
    {
        return login(code).value(0, QString::fromLatin1(column)).toString();
    }
    // Updates and deletes go by EmployeeID while the tests keep the EmployeeCode, so this turns
    // one into the other.
    qint64 idOf(qint64 code)
    {
        return db().scalar(QStringLiteral("SELECT EmployeeID FROM Employees WHERE EmployeeCode = ?"), {code}).toLongLong();
    }
};

TEST_P(EmployeeLoginsTest, TypesAreListedByIdWithTheirNames)
{
    const QList<LoginTypeChoice> types = loginTypeChoices(db());
    const qsizetype seeded = settings::seededLoginTypes().size();
    ASSERT_EQ(types.size(), seeded + 1);
    EXPECT_EQ(types[0].name, QStringLiteral("Administrator"));
    EXPECT_EQ(types[0].id, 1);
    // The added type comes right after the seeded ones, at index seeded, yet keeps its id 17. Code
    // that took the place in the list for an id would fail here.
    EXPECT_EQ(types[seeded].name, QStringLiteral("Cashier"));
    EXPECT_EQ(types[seeded].id, 17);
}

TEST_P(EmployeeLoginsTest, NewEmployeeGetsTheNextCodeAndAScrambledLoginWithAHashedPassword)
{
    EXPECT_EQ(nextEmployeeCode(db()), 1);
    // 61 characters, with the one that differs at the very end. The first 50 are all "p", so the
    // check with left(50) below fails if the password was cut before hashing.
    const QString longPassword = QString(60, QLatin1Char('p')) + QStringLiteral("!");
    // The code box's value is only a preview: the code is taken at save.
    EmployeeLogin r = record(QStringLiteral("  Ali\r\n Raza "), QStringLiteral(" ali "), 17, QStringLiteral("Cashier"),
                             longPassword);
    r.code = QStringLiteral("99");
    qint64 code = 0;
    ASSERT_EQ(insertEmployeeLogin(db(), r, &code), LoginProblem::None);
    EXPECT_EQ(code, 1);
    // Outer spaces go, and the line break together with the space after it becomes one space: "
    // Ali\r\n Raza " is stored as "Ali Raza".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EmployeeName FROM Employees WHERE EmployeeCode = 1")).toString(),
              QStringLiteral("Ali Raza"));

    const db::RecordSet row = login(1);
    ASSERT_EQ(row.recordCount(), 1);
    // The login takes the employee's code as its LoginId, here 1. The employee with code 4 in a
    // later test gets LoginId 4 in the same way.
    EXPECT_EQ(row.value(0, QStringLiteral("LoginId")).toLongLong(), 1);
    EXPECT_EQ(unscramble(row.value(0, QStringLiteral("LoginName")).toString()), QStringLiteral("ali"));
    // The raw value must differ from the plain name; unscrambling alone would not show that the
    // column is scrambled at all.
    EXPECT_NE(row.value(0, QStringLiteral("LoginName")).toString(), QStringLiteral("ali"));
    EXPECT_EQ(unscramble(row.value(0, QStringLiteral("LoginType")).toString()), QStringLiteral("Cashier"));
    // The type's own id (17), not its place in the list, decides the rights.
    EXPECT_EQ(unscramble(row.value(0, QStringLiteral("RightsString")).toString()), QStringLiteral("ABC"));
    EXPECT_EQ(row.value(0, QStringLiteral("Discontinue")).toInt(), 0);
    EXPECT_EQ(row.value(0, QStringLiteral("BackDateWorkingAllowed")).toInt(), 0);

    // The whole password, hashed: right and wrong passwords.
    const QString hash = row.value(0, QStringLiteral("Password")).toString();
    EXPECT_TRUE(appshell::verifyPassword(longPassword, hash));
    EXPECT_FALSE(appshell::verifyPassword(longPassword.left(50), hash));
    EXPECT_FALSE(appshell::verifyPassword(QStringLiteral("wrong"), hash));

    EXPECT_EQ(add(record(QStringLiteral("Second"), QStringLiteral("second"), 1, QStringLiteral("Administrator"))), 2);
    EXPECT_EQ(nextEmployeeCode(db()), 3);
}

TEST_P(EmployeeLoginsTest, ChecksRefuseAndWriteNothing)
{
    add(record(QStringLiteral("First"), QStringLiteral("Cashier1"), 17, QStringLiteral("Cashier")));
    // Each record has one thing wrong, so the returned problem can be put down to it. A code or
    // login name made of spaces counts as missing. " CASHIER1 " clashes with the stored
    // "Cashier1", so outer spaces and case do not make a login name different.
    const struct {
        const char* name;
        EmployeeLogin r;
        LoginProblem problem;
    } cases[] = {
        {"no code", [] { auto r = record("x", "a", 1, "Administrator"); r.code = QStringLiteral("  "); return r; }(),
         LoginProblem::CodeMissing},
        {"no type", record(QStringLiteral("x"), QStringLiteral("a"), 0, QString()), LoginProblem::TypeMissing},
        {"no login name", record(QStringLiteral("x"), QStringLiteral("  "), 1, QStringLiteral("Administrator")),
         LoginProblem::LoginNameMissing},
        {"login name taken", record(QStringLiteral("x"), QStringLiteral(" CASHIER1 "), 1, QStringLiteral("Administrator")),
         LoginProblem::LoginNameTaken},
    };
    for (const auto& c : cases)
        EXPECT_EQ(insertEmployeeLogin(db(), c.r), c.problem) << c.name;
    // The one row is the employee added at the start; the four refused records left none.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt(), 1);
    // The spaces at both ends belong to the text, and it speaks of the department although the
    // login type is what is missing.
    EXPECT_EQ(loginProblemText(LoginProblem::TypeMissing), QStringLiteral(" Please Enter The Department "));

    // An empty name and an empty password are allowed.
    EXPECT_EQ(insertEmployeeLogin(db(), record(QString(), QStringLiteral("b"), 2, QStringLiteral("User"), QString())),
              LoginProblem::None);
    // The refused records used up no code, so this employee has code 2. Its empty password is
    // stored as a hash that the empty text matches.
    EXPECT_TRUE(appshell::verifyPassword(QString(), loginText(2, "Password")));
}

TEST_P(EmployeeLoginsTest, TextsTheColumnsCannotHoldAreRefusedAndWriteNothing)
{
    // The ending shared by two of the refusals below; the caption of the field goes in front of
    // it.
    const QString broken = QStringLiteral(" holds a character that cannot be stored (a NUL or a broken Unicode "
                                          "character). Please type it again.");
    // The cases are 51 characters for a limit of 50, the surrogate 0xD800 without its partner, and
    // a NUL inside a password. The password is refused for what was typed, although the column
    // would receive its hash.
    const struct {
        EmployeeLogin r;
        QString text;
        QString column;
    } cases[] = {
        {record(QString(51, QLatin1Char('e')), QStringLiteral("a"), 1, QStringLiteral("Administrator")),
         "Emp. Name can hold at most 50 characters; 51 were typed.", "EmployeeName"},
        {record(QStringLiteral("x"), QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"), 1,
                QStringLiteral("Administrator")),
         "Login Name" + broken, "LoginName"},
        {record(QStringLiteral("x"), QStringLiteral("b"), 1, QStringLiteral("Administrator"),
                QStringLiteral("p") + QChar(0) + QStringLiteral("w")),
         "Password" + broken, "Password"},
    };
    for (const auto& c : cases) {
        // employeeTextRefusal() names the text and the column without writing.
        // insertEmployeeLogin() turns down the same record by throwing, not by returning a
        // LoginProblem, so a caller has to be ready for both.
        const auto refusal = employeeTextRefusal(c.r);
        EXPECT_EQ(refusal ? refusal->text : QString(), c.text);
        EXPECT_EQ(refusal ? refusal->column : QString(), c.column);
        EXPECT_THROW(insertEmployeeLogin(db(), c.r), common::TextRefusedError) << c.text.toStdString();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")).toInt(), 0);
    // The limit counts characters, not bytes: 50 Arabic letters are accepted although each takes
    // two bytes in UTF-8.
    EXPECT_FALSE(employeeTextRefusal(record(QString(50, QChar(0x0627)), QStringLiteral("a"), 1, QString())));
}

TEST_P(EmployeeLoginsTest, EditResetsRightsAndKeepsThePasswordUnlessOneIsTyped)
{
    const qint64 code = add(record(QStringLiteral("Clerk"), QStringLiteral("clerk"), 17, QStringLiteral("Cashier"),
                                   QStringLiteral("first")));
    add(record(QStringLiteral("Other"), QStringLiteral("other"), 2, QStringLiteral("User")));
    // Kept as stored text, so the comparison after the first update shows that the hash itself was
    // left alone.
    const QString firstHash = loginText(code, "Password");
    // Rights of the login changed by hand; the type's rights changed too.
    db().exec(QStringLiteral("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
              {scramblePad(QStringLiteral("QQQ"), 500), code});
    db().exec(QStringLiteral("UPDATE LoginTypes SET RightsString = ? WHERE LoginTypeID = 17"),
              {scramblePad(QStringLiteral("CCC"), 500)});

    EmployeeLogin r = record(QStringLiteral("Clerk Two"), QStringLiteral("Clerk2"), 17, QStringLiteral("Cashier"), QString());
    // The update finds the employee by this id, not by the code in the record.
    r.employeeId = idOf(code);
    ASSERT_EQ(updateEmployeeLogin(db(), r), LoginProblem::None);
    EXPECT_EQ(loginText(code, "Password"), firstHash);
    // Three values tell the source apart: ABC was the type's at the insert, QQQ was set on the
    // login by hand, and CCC is the type's now. Finding CCC means that a save copies the type's
    // current rights over those of the login.
    EXPECT_EQ(unscramble(loginText(code, "RightsString")), QStringLiteral("CCC"));
    EXPECT_EQ(unscramble(loginText(code, "LoginName")), QStringLiteral("Clerk2"));

    // Its own login name again is no duplicate; another's is.
    r.password = QStringLiteral("second");
    ASSERT_EQ(updateEmployeeLogin(db(), r), LoginProblem::None);
    EXPECT_TRUE(appshell::verifyPassword(QStringLiteral("second"), loginText(code, "Password")));
    EXPECT_FALSE(appshell::verifyPassword(QStringLiteral("first"), loginText(code, "Password")));
    r.loginName = QStringLiteral("OTHER");
    EXPECT_EQ(updateEmployeeLogin(db(), r), LoginProblem::LoginNameTaken);
    // The refused update wrote nothing, so the name from the earlier save is still there.
    EXPECT_EQ(unscramble(loginText(code, "LoginName")), QStringLiteral("Clerk2"));

    // The new type is the type's own id; the code never changes.
    r.loginName = QStringLiteral("clerk2");
    r.loginTypeId = 1;
    r.loginTypeName = QStringLiteral("Administrator");
    r.code = QStringLiteral("55");
    ASSERT_EQ(updateEmployeeLogin(db(), r), LoginProblem::None);
    // Compared in scrambled form. The type's text is trimmed first because the login's copy is
    // read without outer spaces.
    EXPECT_EQ(loginText(code, "RightsString"), loginTypeRights(db(), 1).trimmed());
    EXPECT_EQ(unscramble(loginText(code, "LoginType")), QStringLiteral("Administrator"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EmployeeCode FROM Employees WHERE EmployeeID = ?"), {r.employeeId})
                  .toLongLong(),
              code);
}

TEST_P(EmployeeLoginsTest, EditedEmployeeWithoutALoginGetsOne)
{
    db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (4, 'Loose')"));
    EXPECT_FALSE(loginOfEmployee(db(), 4).has_value());
    EmployeeLogin r = record(QStringLiteral("Loose"), QStringLiteral("loose"), 17, QStringLiteral("Cashier"),
                             QStringLiteral("pw4"));
    r.employeeId = idOf(4);
    // No login row exists to update, so this save has to insert one, with the code 4 as its
    // LoginId.
    ASSERT_EQ(updateEmployeeLogin(db(), r), LoginProblem::None);
    const std::optional<ShownLogin> shown = loginOfEmployee(db(), 4);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->loginName, QStringLiteral("loose"));
    EXPECT_EQ(shown->loginTypeName, QStringLiteral("Cashier"));
    EXPECT_EQ(login(4).value(0, QStringLiteral("LoginId")).toLongLong(), 4);
    EXPECT_TRUE(appshell::verifyPassword(QStringLiteral("pw4"), loginText(4, "Password")));
}

TEST_P(EmployeeLoginsTest, DeleteRemovesTheEmployeeWithItsLogin)
{
    const qint64 a = add(record(QStringLiteral("A"), QStringLiteral("a"), 2, QStringLiteral("User")));
    const qint64 b = add(record(QStringLiteral("B"), QStringLiteral("b"), 2, QStringLiteral("User")));
    // Deleting takes the EmployeeID. One row left in each table, together with a login still found
    // for b, shows that just the pair belonging to a went.
    deleteEmployeeLogin(db(), idOf(a));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")).toInt(), 1);
    EXPECT_TRUE(loginOfEmployee(db(), b).has_value());
}

TEST_P(EmployeeLoginsTest, ShownLoginOfANullTypeIsAdministrator)
{
    db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (3, 'Old')"));
    // The insert names no LoginType, so the column stays NULL and the screen's reader falls back
    // to "Administrator".
    db().exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode) VALUES (3, ?, 3)"),
              {scramblePad(QStringLiteral("old"), 50)});
    const std::optional<ShownLogin> shown = loginOfEmployee(db(), 3);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->loginTypeName, QStringLiteral("Administrator"));
    EXPECT_EQ(shown->loginName, QStringLiteral("old"));
}

// A login saved by the employees screen signs in with its password only.
TEST_P(EmployeeLoginsTest, SavedLoginSignsInWithTheRightPasswordOnly)
{
    const qint64 code = add(record(QStringLiteral("Sana"), QStringLiteral("Sana.K"), 17, QStringLiteral("Cashier"),
                                   QStringLiteral("Open Sesame")));
    // The login name matches in any case, "sana.k" for "Sana.K", but the password has to match
    // exactly. Another case, a trailing space, an empty text and a mere beginning are each refused
    // below.
    const auto user = appshell::authenticate(db(), QStringLiteral("sana.k"), QStringLiteral("Open Sesame"));
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->employeeCode, code);
    EXPECT_EQ(user->loginType, QStringLiteral("Cashier"));
    for (const char* wrong : {"open sesame", "Open Sesame ", "", "Open"})
        EXPECT_FALSE(appshell::authenticate(db(), QStringLiteral("Sana.K"), QString::fromLatin1(wrong))) << wrong;
    // The beginning of a login name is no match either, even with the right password.
    EXPECT_FALSE(appshell::authenticate(db(), QStringLiteral("Sana"), QStringLiteral("Open Sesame")));
}

// Needs no database, so it stands outside the fixture as a plain TEST. The whole name has to
// match: "Admin" and "Administrator 2" are ordinary names.
TEST(EmployeeNamesTest, AdministratorIsRecognisedInAnyCase)
{
    for (const char* name : {"Administrator", "administrator", "ADMINISTRATOR"})
        EXPECT_TRUE(isAdministratorName(QString::fromLatin1(name))) << name;
    for (const char* name : {"Administrator 2", "Admin", ""})
        EXPECT_FALSE(isAdministratorName(QString::fromLatin1(name))) << name;
}

ORVEX_DB_TEST(EmployeeLoginsTest);

} // namespace
} // namespace orvex::test
