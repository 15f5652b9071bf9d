/*
 * Exercises the login functions against a test database, then the shell's password prompt against
 * a server that refuses the connection. The fixture writes employee and login rows directly, in
 * the scrambled form that authenticate() has to read back, so a test can choose the exact state it
 * starts from. Passwords are stored as hashes, so the tests judge them mainly by whether a login
 * succeeds. The decoder for stored names outlives a single test, so the test that replaces it also
 * has to remove it again.
 */
#include "DbTest.h"

#include "platform/appshell/Logins.h"
#include "platform/appshell/PasswordHash.h"
#include "platform/appshell/TextScrambler.h"

namespace orvex::test {
namespace {

using namespace appshell;

class LoginsTest : public DbTest {
protected:
    // Login names and types are stored scrambled, as the employees screen writes them.
    void addLogin(int code, const QString& name, const QString& password, bool discontinued = false)
    {
        addStoredLogin(code, scramblePad(name, 50), password, discontinued);
    }
    // Stores the name exactly as given, for tests that need another form than the scrambled one.
    // The code serves as both login id and employee code, so the 1 that tests pass to
    // changePassword() fits either column. A null password is written as SQL NULL, a login that
    // has none yet; an empty but non-null one would be hashed.
    void addStoredLogin(int code, const QString& storedName, const QString& password, bool discontinued = false)
    {
        // The employee goes in first, so that the login refers to a row that exists.
        db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
                  {code, QStringLiteral("Employee %1").arg(code)});
        db().exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, Password, LoginType,"
                                 " Discontinue) VALUES (?, ?, ?, ?, ?, ?)"),
                  {code, storedName, code, password.isNull() ? QVariant() : QVariant(hashPassword(password)),
                   scramblePad(QStringLiteral("User"), 50), discontinued ? 1 : 0});
    }
};

// A new database has no password anywhere: the first start sets the
// administrator's, and only once.
TEST_P(LoginsTest, FirstStartSetsTheAdministratorPasswordOnce)
{
    ASSERT_TRUE(needsAdministratorPassword(db()));
    // While no password is stored, an empty one must not open the account, nor may it be set as
    // the first password.
    EXPECT_FALSE(authenticate(db(), QStringLiteral("Admin"), QString()));
    EXPECT_FALSE(setAdministratorPassword(db(), QStringLiteral("Admin"), QString()));

    ASSERT_TRUE(setAdministratorPassword(db(), QStringLiteral("Admin"), QStringLiteral("first")));
    EXPECT_FALSE(needsAdministratorPassword(db()));
    // The query has no WHERE, so it relies on this being the only login.
    const QString stored = db().scalar(QStringLiteral("SELECT Password FROM LoginInfo")).toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("first")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RightsString FROM LoginInfo")).toString(),
              db().scalar(QStringLiteral("SELECT RightsString FROM LoginTypes WHERE LoginTypeID = 1")).toString());

    EXPECT_EQ(unscramble(db().scalar(QStringLiteral("SELECT LoginName FROM LoginInfo")).toString()),
              QStringLiteral("Admin"));
    // The name is matched without regard to case, but the result carries the stored spelling:
    // admin goes in, Admin comes back.
    const auto user = authenticate(db(), QStringLiteral("admin"), QStringLiteral("first"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->loginName, "Admin");
    EXPECT_EQ(user->loginType, "Administrator");
    EXPECT_GT(user->employeeCode, 0);

    // A second call cannot take the account over.
    EXPECT_FALSE(setAdministratorPassword(db(), QStringLiteral("Admin"), QStringLiteral("other")));
    EXPECT_FALSE(authenticate(db(), QStringLiteral("Admin"), QStringLiteral("other")));
}

// An administrator login seeded without a password gets it in place.
TEST_P(LoginsTest, FirstStartKeepsASeededLogin)
{
    addLogin(7, QStringLiteral("Boss"), QString());
    ASSERT_TRUE(needsAdministratorPassword(db()));
    ASSERT_TRUE(setAdministratorPassword(db(), QStringLiteral("BOSS"), QStringLiteral("pw")));
    // A count of 1 and employee 7 together show that BOSS found the stored Boss and that its row
    // was updated, not joined by a new one.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")).toInt(), 1);
    EXPECT_EQ(authenticate(db(), QStringLiteral("boss"), QStringLiteral("pw"))->employeeCode, 7);
}

TEST_P(LoginsTest, RefusesEveryWrongLogin)
{
    addLogin(1, QStringLiteral("Ali"), QStringLiteral("right"));
    addLogin(2, QStringLiteral("Old"), QStringLiteral("right"), true);
    addLogin(3, QStringLiteral("NoPassword"), QString());
    struct Case {
        const char* name;
        const char* password;
        bool accepted;
    };
    // Names are trimmed and compared without case, so " ali " finds Ali, while the password Right
    // fails against right. Old has the correct password but is discontinued, and NoPassword shows
    // that a NULL hash does not accept an empty password.
    const Case cases[] = {
        {"Ali", "right", true},   {" ali ", "right", true}, {"Ali", "Right", false}, {"Ali", "", false},
        {"Alex", "right", false}, {"", "right", false},     {"Old", "right", false}, {"NoPassword", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        EXPECT_EQ(authenticate(db(), QString::fromUtf8(c.name), QString::fromUtf8(c.password)).has_value(),
                  c.accepted);
    }
}

TEST_P(LoginsTest, ChangePasswordChecksTheOldOne)
{
    addLogin(1, QStringLiteral("Ali"), QStringLiteral("old"));
    // None of the three refusals may touch the stored hash, which the login with the old password
    // after them proves. The pair new and neW shows that the repeat is compared with case, and two
    // equal empty strings give Empty, not Mismatch.
    EXPECT_EQ(changePassword(db(), 1, QStringLiteral("bad"), QStringLiteral("new"), QStringLiteral("new")),
              PasswordChange::WrongPassword);
    EXPECT_EQ(changePassword(db(), 1, QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("neW")),
              PasswordChange::Mismatch);
    EXPECT_EQ(changePassword(db(), 1, QStringLiteral("old"), QString(), QString()), PasswordChange::Empty);
    EXPECT_TRUE(authenticate(db(), QStringLiteral("Ali"), QStringLiteral("old")));

    EXPECT_EQ(changePassword(db(), 1, QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("new")),
              PasswordChange::Changed);
    EXPECT_FALSE(authenticate(db(), QStringLiteral("Ali"), QStringLiteral("old")));
    EXPECT_TRUE(authenticate(db(), QStringLiteral("Ali"), QStringLiteral("new")));
}

TEST_P(LoginsTest, StoredNamesAreReadThroughTheDecoder)
{
    addStoredLogin(1, QStringLiteral("ilA"), QStringLiteral("pw"));
    setStoredTextDecoder([](const QString& s) {
        QString r = s;
        std::reverse(r.begin(), r.end());
        return r;
    });
    EXPECT_TRUE(authenticate(db(), QStringLiteral("Ali"), QStringLiteral("pw")));
    // Takes the reversing decoder out again, after which ilA is no longer read as Ali. Without
    // this, later tests in the same process would read stored names backwards. The check before it
    // is an EXPECT, so a failure there still reaches this line.
    setStoredTextDecoder({});
    EXPECT_FALSE(authenticate(db(), QStringLiteral("Ali"), QStringLiteral("pw")));
}

ORVEX_DB_TEST(LoginsTest);

} // namespace
} // namespace orvex::test

#include "platform/appshell/AppShell.h"

namespace orvex::test {
namespace {

// A server that refuses the connection: the password is asked for once, and
// a cancelled prompt leaves the shell unconnected.
TEST(AppShellConnectionTest, AsksForThePostgresPasswordWhenRefused)
{
    appshell::AppShell shell;
    // Port 1 on the loopback address normally has no listener, so the attempt fails without any
    // server being set up.
    shell.setConnectionSettings(db::ConnectionSettings::postgres(QStringLiteral("127.0.0.1"), 1,
                                                                 QStringLiteral("orvex"), QStringLiteral("clerk")));
    QStringList asked;
    shell.setPasswordPrompt([&asked](const QString& server) -> std::optional<QString> {
        asked << server;
        return std::nullopt;
    });
    // IsConnected() itself tries to connect and calls the prompt, which gets host, port and
    // database as one label.
    EXPECT_FALSE(shell.IsConnected());
    EXPECT_EQ(asked, QStringList{QStringLiteral("127.0.0.1:1/orvex")});
    EXPECT_FALSE(shell.lastError().isEmpty());
    EXPECT_EQ(shell.GetConnection(), nullptr);

    shell.setPasswordPrompt([&asked](const QString& server) -> std::optional<QString> {
        asked << server;
        return QStringLiteral("typed");
    });
    EXPECT_FALSE(shell.IsConnected());
    // One prompt before and one now: a typed password that does not help is not asked for again.
    // The total also covers GetConnection() above, which did not prompt a second time after the
    // cancel.
    EXPECT_EQ(asked.size(), 2);
}

} // namespace
} // namespace orvex::test
