// A book made by the benchmark generator opens in the program: its
// administrator was made through the first-start rule and logs in with the
// password the generator gives, on both databases.
#include "DbTest.h"

#include "DataGenerator.h"

#include "platform/appshell/Logins.h"

namespace orvex::test {
namespace {

class BenchBookLoginTest : public DbTest {};

TEST_P(BenchBookLoginTest, TheGeneratedBookLogsInItsAdministrator)
{
    struct Case {
        const char* login;
        const char* password;   // empty: the generator's own
    };
    const Case cases[] = {{"admin", ""}, {"Owner", "Shop counter 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        const std::unique_ptr<ScratchDatabase> book = ScratchDatabase::prepared(backend());
        const std::unique_ptr<db::Connection> connection = book->connect();
        ASSERT_TRUE(appshell::needsAdministratorPassword(*connection)) << "a new book starts with the first start";

        bench::GeneratorOptions options;
        options.postingLines = 300;
        options.administratorLogin = QString::fromLatin1(c.login);
        options.administratorPassword = QString::fromLatin1(c.password);
        const bench::BusinessData data = bench::generateBusiness(*connection, options);

        EXPECT_FALSE(appshell::needsAdministratorPassword(*connection)) << "the first-start window does not come back";
        EXPECT_EQ(data.administratorLogin, QString::fromLatin1(c.login));
        if (*c.password)
            EXPECT_EQ(data.administratorPassword, QString::fromLatin1(c.password));
        else
            EXPECT_GE(data.administratorPassword.size(), 12);
        EXPECT_TRUE(bench::administratorText(data).contains(data.administratorPassword));

        const std::optional<appshell::LoginUser> user =
            appshell::authenticate(*connection, QString::fromLatin1(c.login).toUpper(), data.administratorPassword);
        ASSERT_TRUE(user.has_value()) << "the administrator logs in";
        EXPECT_EQ(user->loginType, QStringLiteral("Administrator"));
        EXPECT_FALSE(appshell::authenticate(*connection, QString::fromLatin1(c.login), QStringLiteral("guess")));
        // The employees' logins were made after it, and the administrator's
        // password is not theirs.
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")).toInt(), 6);
        EXPECT_FALSE(appshell::authenticate(*connection, QStringLiteral("manager"), data.administratorPassword));
        EXPECT_GT(data.lines, 0);
    }
}

ORVEX_DB_TEST(BenchBookLoginTest);

} // namespace
} // namespace orvex::test
