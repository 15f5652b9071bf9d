/*
 * Exercises the registry of screen configurations through its free functions: register, look up by
 * object name, list and unregister. The registry outlives a single test, so both tests take out
 * the names they put in.
 */
#include "trade/ScreenConfig.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <algorithm>

namespace orvex::test {
namespace {

using namespace trade;

ScreenConfig testConfig(const QString& name, const QString& caption)
{
    ScreenConfig c;
    c.objectName = name;
    c.caption = caption;
    return c;
}

// An open screen holds a reference to its configuration while other screens
// register theirs and while its own is registered again.
TEST(ScreenConfigRegistry, AConfigurationStaysWhereItIsWhileOthersAreRegistered)
{
    QStringList names{QStringLiteral("frm_TestKept")};
    // Holds the list by reference, so names appended further down are unregistered too, even when
    // a lookup throws midway.
    const auto unregister = qScopeGuard([&names] {
        for (const QString& name : names)
            unregisterScreenConfig(name);
    });
    registerScreenConfig(testConfig(names.front(), QStringLiteral(" Kept")));
    const ScreenConfig& kept = screenConfig(names.front());

    // Enough entries to make a container that relocates its elements move them, which the address
    // comparison below would show.
    for (int i = 0; i < 500; ++i) {
        names << QStringLiteral("frm_TestMore%1").arg(i);
        registerScreenConfig(testConfig(names.back(), QStringLiteral(" More")));
    }
    EXPECT_EQ(&screenConfig(names.front()), &kept);
    EXPECT_EQ(kept.caption, QStringLiteral(" Kept"));

    // Registering a known name again must overwrite the entry in place: the old reference reads
    // the new caption.
    registerScreenConfig(testConfig(names.front(), QStringLiteral(" Changed")));
    EXPECT_EQ(&screenConfig(names.front()), &kept);
    EXPECT_EQ(kept.caption, QStringLiteral(" Changed"));

    const std::vector<QString> listed = registeredScreenConfigs();
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_NE(std::find(listed.begin(), listed.end(), QStringLiteral("frm_TestMore499")), listed.end());
}

TEST(ScreenConfigRegistry, AnUnregisteredConfigurationIsGone)
{
    registerScreenConfig(testConfig(QStringLiteral("frm_TestGone"), QStringLiteral(" Gone")));
    unregisterScreenConfig(QStringLiteral("frm_TestGone"));
    // Looking up an unknown name throws instead of handing back a default configuration.
    EXPECT_THROW(screenConfig(QStringLiteral("frm_TestGone")), std::out_of_range);
    const std::vector<QString> listed = registeredScreenConfigs();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), QStringLiteral("frm_TestGone")), listed.end());
}

} // namespace
} // namespace orvex::test
