/*
 * Checks that passwords are hashed with a fresh salt into an Argon2 string that describes itself,
 * and that malformed stored values match nothing. The cost setting outlasts a single call, so the
 * test that raises it lowers it again.
 */
#include "platform/appshell/PasswordHash.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using appshell::hashPassword;
using appshell::verifyPassword;

TEST(PasswordHashTest, HashIsSaltedAndVerifiesOnlyTheSamePassword)
{
    const QString first = hashPassword(QStringLiteral("s3cret Ünïcode"));
    const QString second = hashPassword(QStringLiteral("s3cret Ünïcode"));
    EXPECT_NE(first, second);  // a new salt every time
    EXPECT_FALSE(first.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2")));

    // Both hashes verify although they differ, because the salt is read back from the stored
    // string.
    EXPECT_TRUE(verifyPassword(QStringLiteral("s3cret Ünïcode"), first));
    EXPECT_TRUE(verifyPassword(QStringLiteral("s3cret Ünïcode"), second));
    EXPECT_FALSE(verifyPassword(QStringLiteral("s3cret unicode"), first));
    EXPECT_FALSE(verifyPassword(QStringLiteral("S3CRET Ünïcode"), first));
    EXPECT_FALSE(verifyPassword(QString(), first));
}

TEST(PasswordHashTest, TheProgramsCostIsTheInteractiveOne)
{
    appshell::setPasswordHashCost(appshell::HashCost::Interactive);
    const QString hash = hashPassword(QStringLiteral("pw"));
    appshell::setPasswordHashCost(appshell::HashCost::Minimum);
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,"))) << hash.toStdString();
    // The cost is back at Minimum by now, yet the hash verifies: its own m=65536 (KiB, so 64 MiB)
    // and t=2 passes count, not the current setting.
    EXPECT_TRUE(verifyPassword(QStringLiteral("pw"), hash));
}

TEST(PasswordHashTest, NoStoredHashNeverMatches)
{
    for (const QString& stored : {QString(), QStringLiteral(""), QStringLiteral("plain"), QStringLiteral("$argon2id$"),
                                  QString(300, QLatin1Char('x'))}) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(verifyPassword(QString(), stored));
        // There is no plain-text fallback: the password plain does not match a stored plain.
        EXPECT_FALSE(verifyPassword(stored, stored));
    }
}

} // namespace
} // namespace orvex::test
