/*
 * Checks that the administration screens ask for rights twice: when the menu opens them and again
 * when one of their buttons is pressed. The fixture stores a clerk without rights beside the
 * administrator and registers the program's screens. The tests then switch the process-wide login
 * between the two and watch whether a screen or a refusal comes back.
 */
#include "MenuScreens.h"
#include "DbTest.h"
#include "ScriptedMessages.h"
#include "SignedInAdministrator.h"

#include "platform/appshell/TextScrambler.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/CurrentLogin.h"
#include "settings/RightsCheck.h"
#include "shell/AllScreens.h"

#include <QPushButton>
#include <QTest>

namespace orvex::test {
namespace {

using appshell::scramblePad;

// The company, configuration, backup, restore and rights objects screens open from the menu
// only for a login whose rights for their key are not "NOTHING", and ask
// again before they change anything.
class AdministrationScreensTest : public DbTest {
protected:
    // Serves as both the employee code and the login id of the clerk.
    static constexpr qint64 kClerk = 77;

    // The employee goes in before the login that names it. The clerk's rights string is "N", with
    // which each key used here is refused. SetUp ends with the administrator signed in.
    void SetUp() override
    {
        DbTest::SetUp();
        signInAdministrator(db());
        db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, 'Clerk')"), {kClerk});
        db().exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, RightsString)"
                                 " VALUES (?, ?, ?, ?)"),
                  {kClerk, scramblePad(QStringLiteral("clerk"), 50), kClerk, scramblePad(QStringLiteral("N"), 500)});
        db::setProcessConnection(&db());
        shell::registerAllScreens(m_registry);
    }
    // The login and the process connection outlive a test, so both are cleared, and this happens
    // before DbTest takes the database down.
    void TearDown() override
    {
        settings::clearCurrentLogin();
        db::setProcessConnection(nullptr);
        DbTest::TearDown();
    }

    // Only changes who counts as signed in. The clerk's rights are in the row stored by SetUp().
    void signInClerk() { settings::setCurrentLogin({kClerk, 2, QStringLiteral("clerk"), {}}); }

    ui::ScreenRegistry m_registry;
};

const char* const kAdministrationKeys[] = {"mnuCompanyInfo", "mnuUtilApplications", "mnuUtilBackupDatabase",
                                           "mnuUtilRestoreDatabase", "mnuSecurityRightsObjects"};

TEST_P(AdministrationScreensTest, OnlyALoginWithRightsOpensThem)
{
    ScriptedMessages boxes;
    for (const char* key : kAdministrationKeys) {
        SCOPED_TRACE(key);
        const QString menuKey = QString::fromLatin1(key);
        // Without this check a key that is not registered at all could pass for a refused one, as
        // both might give no screen.
        ASSERT_TRUE(hasForMenu(m_registry, menuKey));

        signInClerk();
        // The refusal text is the same for each key, so a box left from the round before would
        // satisfy the check below.
        boxes.clear();
        EXPECT_EQ(createForMenu(m_registry, menuKey), nullptr);
        EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());

        // With nobody signed in there must be no screen either.
        settings::clearCurrentLogin();
        EXPECT_EQ(createForMenu(m_registry, menuKey), nullptr);

        signInAdministrator(db());
        std::unique_ptr<QWidget> screen(createForMenu(m_registry, menuKey));
        EXPECT_NE(screen, nullptr);
    }
}

TEST_P(AdministrationScreensTest, RightsTakenAwayWhileOpenStopTheNextAction)
{
    ScriptedMessages boxes;
    // The rights objects screen appears twice because it has two buttons that change something.
    const struct {
        const char* key;
        const char* button;
    } actions[] = {
        {"mnuCompanyInfo", "cmd_Edit"},
        {"mnuUtilApplications", "cmd_Apply"},
        {"mnuUtilBackupDatabase", "cmd_Ok"},
        {"mnuUtilRestoreDatabase", "cmd_Restore"},
        {"mnuSecurityRightsObjects", "cmdStart"},
        {"mnuSecurityRightsObjects", "Command1"},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.key);
        std::unique_ptr<QWidget> screen(createForMenu(m_registry, QString::fromLatin1(action.key)));
        ASSERT_NE(screen, nullptr);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));

        signInClerk();
        boxes.clear();
        auto* button = screen->findChild<QPushButton*>(QString::fromLatin1(action.button));
        ASSERT_NE(button, nullptr);
        // A button may be disabled in a screen just opened, and click() does nothing on a disabled
        // button, so the rights check would never be reached.
        button->setEnabled(true);
        button->click();
        EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());
        // The refusal is the only box, so no question or result came before or after it.
        EXPECT_EQ(boxes.boxes().size(), 1);
        // The next round has to open its screen as the administrator again.
        signInAdministrator(db());
    }
}

ORVEX_DB_TEST(AdministrationScreensTest);

} // namespace
} // namespace orvex::test
