/*
 * Drives the screen that rebuilds the rights objects through its two buttons and checks what each
 * one writes to sec_RightsObjects, RightsObjects and LoginTypes. The screen comes from the menu
 * key and the registry, with the administrator signed in and the test database set as the process
 * connection. The rebuild tests open it, damage the tables with spoil(), script the answer and
 * then click, so the counts afterwards show what the click restored.
 */
#include "MenuScreens.h"
#include "DbTest.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInAdministrator.h"

#include "common/MenuTable.h"
#include "platform/appshell/TextScrambler.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/CurrentLogin.h"
#include "settings/EmployeeLogins.h"
#include "settings/LoginTypeSeed.h"
#include "settings/NewDatabaseSeed.h"
#include "settings/RightsCheck.h"
#include "settings/SettingsScreens.h"
#include "settings/frmCreateRightsObjects.h"

#include <QTest>

namespace orvex::test {
namespace {

const QString kKey = QString::fromLatin1(settings::RightsObjectsMenuKey);

class CreateRightsObjectsScreenTest : public DbTest, protected ScreenDriver {
protected:
    // The driver gets a function, not a pointer: m_screen is not constructed yet at this point and
    // open() fills it later.
    CreateRightsObjectsScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        DbTest::SetUp();
        signInAdministrator(db());
        // createForMenu() takes a registry and a key but no database, so the connection is set for
        // the process before a test opens the screen.
        db::setProcessConnection(&db());
        settings::registerSettingsScreens(m_registry);
    }
    void TearDown() override
    {
        // The screen goes first, while its login and connection still exist. The process
        // connection is cleared before DbTest::TearDown(), so it does not outlast the test.
        m_screen.reset();
        settings::clearCurrentLogin();
        db::setProcessConnection(nullptr);
        DbTest::TearDown();
    }

    void open()
    {
        m_screen.reset(createForMenu(m_registry, kKey));
        ASSERT_NE(m_screen, nullptr);
        m_screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
    }

    int count(const char* table)
    {
        // The table name is put into the text because a placeholder can stand for a value but not
        // for a table.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }
    // Rights that are NULL read as empty text, by which the tests see that a type is still
    // spoiled.
    QString typeLetters(qint64 id)
    {
        return appshell::unscramble(
            db().scalar(QStringLiteral("SELECT RightsString FROM LoginTypes WHERE LoginTypeID = ?"), {id}).toString());
    }
    // Rights objects and a type's rights gone astray. The builder's own
    // object stays: without it nobody could open the builder.
    void spoil()
    {
        db().exec(QStringLiteral("DELETE FROM sec_RightsObjects WHERE ObjectId <= 50"));
        db().exec(QStringLiteral("DELETE FROM RightsObjects WHERE ObjectId <= 50"));
        db().exec(QStringLiteral("UPDATE LoginTypes SET RightsString = NULL WHERE LoginTypeID = 3"));
    }
    // Rows that spoil() leaves in either table: 300 menu entries, for example, would leave 250.
    // This relies on ids 1 to 50 all being present beforehand.
    static int spoiledCount() { return int(common::menuTable().size()) - 50; }

    ScriptedMessages m_boxes;
    ui::ScreenRegistry m_registry;
    std::unique_ptr<QWidget> m_screen;
};

TEST_P(CreateRightsObjectsScreenTest, TheMenuOpensItForTheAdministratorOnly)
{
    // The menu's command opens the registered screen.
    const common::MenuEntry* entry = common::findMenuEntry(kKey);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, common::MenuKind::Item);
    EXPECT_STREQ(entry->screen, "frmCreateRightsObjects");
    ASSERT_TRUE(hasForMenu(m_registry, kKey));

    for (const settings::SeededLoginType& type : settings::seededLoginTypes()) {
        SCOPED_TRACE(type.name.toStdString());
        settings::EmployeeLogin r;
        r.code = QStringLiteral("1");
        r.name = type.name;
        // Differs on each round, because a login name already in use would be refused with
        // LoginNameTaken.
        r.loginName = QStringLiteral("login of ") + type.name;
        r.loginTypeId = type.id;
        r.loginTypeName = type.name;
        qint64 code = 0;
        ASSERT_EQ(settings::insertEmployeeLogin(db(), r, &code), settings::LoginProblem::None);
        settings::setCurrentLogin({code, type.id, r.loginName, {}});
        // Without this the administrator's check for no boxes could find the refusal of an earlier
        // type.
        m_boxes.clear();
        std::unique_ptr<QWidget> screen(createForMenu(m_registry, kKey));
        if (type.id == settings::AdministratorLoginTypeId) {
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->objectName(), QStringLiteral("frmCreateRightsObjects"));
            EXPECT_EQ(screen->windowTitle(), QStringLiteral("Creating Rights Objects "));
            EXPECT_TRUE(m_boxes.boxes().isEmpty());
        } else {
            EXPECT_EQ(screen, nullptr);
            EXPECT_EQ(m_boxes.lastText(), settings::administrationRefusalText());
        }
    }
}

TEST_P(CreateRightsObjectsScreenTest, StartAsksThenRebuildsTheObjectsAndTheTypes)
{
    const int rows = int(common::menuTable().size());
    open();
    EXPECT_EQ(button("cmdStart")->text(), QStringLiteral("Start"));
    spoil();

    // Answering No has to leave the damage as it is: one question, 50 objects still gone and type
    // 3 still without rights.
    m_boxes.answer(false);
    click("cmdStart");
    EXPECT_EQ(m_boxes.boxes().size(), 1);
    EXPECT_EQ(m_boxes.boxes().last().kind, ScriptedMessages::Kind::Question);
    EXPECT_EQ(m_boxes.boxes().last().title, QStringLiteral("Creating Rights Objects "));
    EXPECT_EQ(count("sec_RightsObjects"), spoiledCount());
    EXPECT_EQ(typeLetters(3), QString());

    m_boxes.clear();
    m_boxes.answer(true);
    click("cmdStart");
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("All Rights Objects Created Successfully"));
    EXPECT_EQ(m_boxes.boxes().last().title, QStringLiteral("Rights Objects Created"));
    EXPECT_EQ(m_boxes.boxes().last().kind, ScriptedMessages::Kind::Info);
    EXPECT_EQ(count("sec_RightsObjects"), rows);
    EXPECT_EQ(count("RightsObjects"), rows);
    // Type 3 is the entry at index 2 of the seeded types.
    EXPECT_EQ(typeLetters(3), settings::composeRightsLetters(settings::seededLoginTypes()[2].rights));
}

TEST_P(CreateRightsObjectsScreenTest, TheSecondButtonRebuildsThePlainTableOnly)
{
    open();
    EXPECT_EQ(button("Command1")->text(), QStringLiteral("Rights Objects Table"));
    spoil();
    m_boxes.answer(true);
    click("Command1");
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("All Rights Objects Created Successfully"));
    EXPECT_EQ(count("RightsObjects"), int(common::menuTable().size()));
    // The secured table still lacks its 50 rows and type 3 its letters, which cmdStart would have
    // restored.
    EXPECT_EQ(count("sec_RightsObjects"), spoiledCount());
    EXPECT_EQ(typeLetters(3), QString());
}

// A failing statement is shown, and nothing of the click stays written.
TEST_P(CreateRightsObjectsScreenTest, AFailureLeavesEverythingAsItWas)
{
    open();
    spoil();
    // Dropped after open(), so the screen comes up normally and the failure falls within the
    // click.
    db().exec(QStringLiteral("DROP TABLE RightsObjects"));
    m_boxes.answer(true);
    click("cmdStart");
    EXPECT_EQ(m_boxes.boxes().last().kind, ScriptedMessages::Kind::Critical);
    EXPECT_FALSE(m_boxes.shown(QStringLiteral("All Rights Objects Created Successfully")));
    // This table could have been rebuilt by itself; its unchanged count shows that the writes of
    // one click stand or fall together.
    EXPECT_EQ(count("sec_RightsObjects"), spoiledCount());
    EXPECT_EQ(typeLetters(3), QString());
}

ORVEX_DB_TEST(CreateRightsObjectsScreenTest);

} // namespace
} // namespace orvex::test
