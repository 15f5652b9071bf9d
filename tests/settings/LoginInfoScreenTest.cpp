/*
 * Works the employee login screen through its controls and compares the boxes it shows with the
 * rows it leaves in Employees and LoginInfo. The first five tests build the screen directly on the
 * test database; the last two come in through the menu, where the current login and its rights
 * count as well. One button, cmd_New, carries most of the flow: the first click enters Add mode,
 * and the next one saves and returns to Browse, or stays in Add if the save is refused. After
 * cmd_Edit the same button saves the changes. Employees are added before open(), so the screen has
 * them to show from the start.
 */
#include "ButtonClickWait.h"
#include "MenuHost.h"
#include "MenuScreens.h"
#include "SignedInLogin.h"
#include "DbTest.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"

#include "platform/appshell/PasswordHash.h"
#include "platform/appshell/TextScrambler.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/CurrentLogin.h"
#include "settings/EmployeeLogins.h"
#include "settings/RightsCheck.h"
#include "settings/SettingsScreens.h"
#include "settings/LoginTypeSeed.h"
#include "settings/frm_LoginInfo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orvex::test {
namespace {

using appshell::scramblePad;
using appshell::unscramble;

class LoginInfoScreenTest : public DbTest, protected ScreenDriver {
protected:
    // The base is constructed before m_screen, so the driver is given a function that looks the
    // screen up at each use.
    LoginInfoScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("DELETE FROM LoginInfo"));
        db().exec(QStringLiteral("DELETE FROM Employees"));
        // CCC is what the tests look for in a saved login to see that the rights of type 15 were
        // copied into it.
        db().exec(QStringLiteral("INSERT INTO LoginTypes (LoginTypeID, TypeName, RightsString) VALUES (?, ?, ?)"),
                  {15, scramblePad(QStringLiteral("Cashier"), 50), scramblePad(QStringLiteral("CCC"), 500)});
    }

    void TearDown() override
    {
        // The screen was built on db(), so it has to be gone before DbTest::TearDown().
        m_screen.reset();
        // Some tests sign a login in and others do not; clearing it every time keeps it from
        // reaching the next test.
        settings::clearCurrentLogin();
        db::setProcessConnection(nullptr);
        DbTest::TearDown();
    }

    // Goes through the real insert, which hands out the codes: on the emptied tables the first
    // call makes code 1 and the second code 2. The tests rely on this when they read the login of
    // code 2.
    void addEmployee(const QString& name, const QString& login, qint64 typeId, const QString& typeName)
    {
        settings::EmployeeLogin r;
        r.code = QStringLiteral("1");
        r.name = name;
        r.loginName = login;
        r.loginTypeId = typeId;
        r.loginTypeName = typeName;
        r.password = QStringLiteral("secret");
        ASSERT_EQ(settings::insertEmployeeLogin(db(), r), settings::LoginProblem::None);
    }

    // Constructs the screen without the menu and its rights check, so the tests that use it need
    // nobody signed in.
    void open()
    {
        m_screen = std::make_unique<settings::frm_LoginInfo>(db());
        m_screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
    }

    QComboBox* types() const { return child<QComboBox>("Cbo_LoginType"); }
    using ScreenDriver::type;
    // Finds the box by its name. The using declaration above is needed because this overload would
    // otherwise hide those of ScreenDriver.
    void type(const char* name, const QString& text) { type(box(name), text); }

    qint64 employees() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toLongLong(); }
    // Returns the stored value as it is: the name, type and rights are still scrambled and the
    // password is a hash.
    QString loginColumn(qint64 code, const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM LoginInfo WHERE EmployeeCode = ?").arg(QString::fromLatin1(column)),
                           {code})
            .toString();
    }

    // Held by its own type, not as a QWidget, so that the tests can ask for mode().
    std::unique_ptr<settings::frm_LoginInfo> m_screen;
};

TEST_P(LoginInfoScreenTest, EmptyTableOffersOnlyNewWithCodeOne)
{
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Employees Login Information"));
    for (const char* name : {"cmd_Edit", "cmd_Delete", "cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("cmd_New")->isEnabled());
    EXPECT_TRUE(button("cmd_Close")->isEnabled());
    // The seeded types, then the one added here.
    ASSERT_EQ(types()->count(), int(settings::seededLoginTypes().size()) + 1);
    EXPECT_EQ(types()->itemText(0), QStringLiteral("Administrator"));
    EXPECT_EQ(types()->itemText(types()->count() - 1), QStringLiteral("Cashier"));

    // Enters Add mode. With no employees the code shown is 1, its box is locked, and the caption
    // turns to "&Save" because the next click of this button saves.
    click("cmd_New");
    EXPECT_EQ(box("txt_EmpCode")->text(), QStringLiteral("1"));
    EXPECT_FALSE(box("txt_EmpCode")->isEnabled());
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Save"));
}

TEST_P(LoginInfoScreenTest, AddsAnEmployeeWithItsLogin)
{
    addEmployee(QStringLiteral("Administrator"), QStringLiteral("admin"), 1, QStringLiteral("Administrator"));
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(box("txt_EmpName")->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(box("txt_LoginName")->text(), QStringLiteral("admin"));
    EXPECT_TRUE(box("txt_Password")->text().isEmpty());   // never loaded back

    click("cmd_New");
    EXPECT_EQ(box("txt_EmpCode")->text(), QStringLiteral("2"));
    type("txt_EmpName", QStringLiteral("Sana"));
    types()->setCurrentIndex(types()->findText(QStringLiteral("Cashier")));   // id 15
    // Saving without a login name is refused.
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The Login Name"));
    // The refused save leaves the screen in Add mode, so the test goes on with the same entry and
    // types what was missing.
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);
    type("txt_LoginName", QStringLiteral("sana"));
    // The hash is checked against all 70 characters below, so a box that cut the text would fail
    // the test.
    type("txt_Password", QString(70, QLatin1Char('k')));
    click("cmd_New");

    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(employees(), 2);
    EXPECT_EQ(box("txt_EmpCode")->text(), QStringLiteral("2"));
    EXPECT_EQ(box("txt_LoginName")->text(), QStringLiteral("sana"));
    EXPECT_EQ(types()->currentText(), QStringLiteral("Cashier"));
    EXPECT_EQ(unscramble(loginColumn(2, "RightsString")), QStringLiteral("CCC"));
    EXPECT_TRUE(appshell::verifyPassword(QString(70, QLatin1Char('k')), loginColumn(2, "Password")));
    // The grid has one row more than there are employees: 3 for two here, and 2 for one in the
    // delete test.
    EXPECT_EQ(child<ui::FlexGrid>("Grid")->rows(), 3);

    // A second login of the same name is refused.
    click("cmd_New");
    // Differs from the stored "sana" in case alone and still counts as the same login name.
    type("txt_LoginName", QStringLiteral("SANA"));
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Login Name Already Exists"));
    EXPECT_EQ(employees(), 2);
}

TEST_P(LoginInfoScreenTest, AdministratorCanBeNeitherEditedNorDeleted)
{
    // The name is in lower case here, and the account still counts as the administrator's.
    addEmployee(QStringLiteral("administrator"), QStringLiteral("admin"), 1, QStringLiteral("Administrator"));
    ScriptedMessages boxes;
    open();
    click("cmd_Edit");
    // A single box means that the refusal came at once, with no question before it.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Can Not Edit the Administrator Account."));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Edit Validation"));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    click("cmd_Delete");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Can Not Delete the Administrator Account."));
    EXPECT_EQ(boxes.boxes().size(), 2);   // no question asked
    EXPECT_EQ(employees(), 1);
}

TEST_P(LoginInfoScreenTest, EditChangesTypeAndKeepsThePassword)
{
    addEmployee(QStringLiteral("Administrator"), QStringLiteral("admin"), 1, QStringLiteral("Administrator"));
    addEmployee(QStringLiteral("Clerk"), QStringLiteral("clerk"), 2, QStringLiteral("User"));
    const QString hash = loginColumn(2, "Password");
    ScriptedMessages boxes;
    open();
    // With codes 1 and 2 present the screen opens on code 2, so the clicks below act on Clerk
    // without moving to it first.
    ASSERT_EQ(box("txt_EmpName")->text(), QStringLiteral("Clerk"));
    // The answer has to be in place before the click, since a question would need it while click()
    // is still running.
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), ui::RecordEntryScreen::Edit);
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Update"));
    types()->setCurrentIndex(types()->findText(QStringLiteral("Cashier")));
    type("txt_LoginName", QStringLiteral("clerk.one"));
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    // The password box was left empty, which means keep: the stored hash is the same text as
    // before. The new type did bring its own rights, CCC.
    EXPECT_EQ(loginColumn(2, "Password"), hash);
    EXPECT_EQ(unscramble(loginColumn(2, "LoginType")), QStringLiteral("Cashier"));
    EXPECT_EQ(unscramble(loginColumn(2, "RightsString")), QStringLiteral("CCC"));
    EXPECT_EQ(box("txt_LoginName")->text(), QStringLiteral("clerk.one"));

    // A typed password replaces it.
    boxes.answer(true);
    click("cmd_Edit");
    type("txt_Password", QStringLiteral("new one"));
    click("cmd_New");
    EXPECT_TRUE(appshell::verifyPassword(QStringLiteral("new one"), loginColumn(2, "Password")));
    // Emptied after the save, so the next edit starts again from keeping the stored password.
    EXPECT_TRUE(box("txt_Password")->text().isEmpty());
}

TEST_P(LoginInfoScreenTest, DeleteRemovesTheEmployeeAndShowsTheNeighbour)
{
    addEmployee(QStringLiteral("Administrator"), QStringLiteral("admin"), 1, QStringLiteral("Administrator"));
    addEmployee(QStringLiteral("Clerk"), QStringLiteral("clerk"), 2, QStringLiteral("User"));
    ScriptedMessages boxes;
    open();
    // Answering No keeps both employees. Yes then removes Clerk, the record shown, together with
    // its LoginInfo row, and the screen moves to the one that is left.
    boxes.answer(false);
    click("cmd_Delete");
    EXPECT_EQ(employees(), 2);
    boxes.answer(true);
    click("cmd_Delete");
    EXPECT_EQ(employees(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")).toInt(), 1);
    EXPECT_EQ(box("txt_EmpName")->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(child<ui::FlexGrid>("Grid")->rows(), 2);
}

// Opened from the menu, the screen is an administration screen: only a login
// whose rights for its key are not "NOTHING" gets it.
TEST_P(LoginInfoScreenTest, MenuOpensItOnlyForALoginWithRights)
{
    addEmployee(QStringLiteral("Administrator"), QStringLiteral("admin"), 1, QStringLiteral("Administrator"));
    addEmployee(QStringLiteral("Clerk"), QStringLiteral("clerk"), 2, QStringLiteral("User"));
    // The screen's key becomes the one rights object, with id 1 and its name scrambled. The rights
    // text "N" written near the end of the test therefore bears on this screen.
    db().exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, MenuName) VALUES (1, ?)"),
              {scramblePad(QStringLiteral("mnuSecurityEmployeeInfo"), 40)});
    db::setProcessConnection(&db());
    ui::ScreenRegistry registry;
    settings::registerSettingsScreens(registry);
    ScriptedMessages boxes;

    // The first number is the employee code and the second the login type id, both 2 for Clerk.
    // The administrator further down has 1 and 1.
    settings::setCurrentLogin({2, 2, QStringLiteral("clerk"), {}});
    EXPECT_EQ(createForMenu(registry, QStringLiteral("mnuSecurityEmployeeInfo")), nullptr);
    EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());

    settings::setCurrentLogin({1, 1, QStringLiteral("admin"), {}});
    std::unique_ptr<QWidget> screen(createForMenu(registry, QStringLiteral("mnuSecurityEmployeeInfo")));
    ASSERT_NE(screen, nullptr);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    auto* add = screen->findChild<QPushButton*>(QStringLiteral("cmd_New"));
    EXPECT_TRUE(add->isEnabled());

    // Rights taken away while it is open: the next action is refused.
    db().exec(QStringLiteral("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = 1"),
              {scramblePad(QStringLiteral("N"), 500)});
    // Drops the refusal Clerk got earlier, so that the last text can come from the click alone.
    boxes.clear();
    QTest::mouseClick(add, Qt::LeftButton);
    // The rights were changed in the database alone and setCurrentLogin() was not called again, so
    // the screen has to read them afresh at the click.
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::AddNew));
}

// The employee code column holds 32 bits: with its last code taken, New on
// the screen opened from its menu entry says so and nothing is numbered
// beyond it, on the screen or by a save.
TEST_P(LoginInfoScreenTest, NewRefusesACodeTheColumnCannotHold)
{
    // 2147483647 is 2^31 - 1, the largest signed 32-bit value, so the next code would be
    // 2147483648.
    db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (2147483647, 'Last')"));
    signInAsAdministrator(db());
    const qint64 before = employees();
    ScriptedMessages boxes;
    {
        // The inner block ends the host and its screen before the rows are counted and the direct
        // save is tried.
        MenuHost host(db(), &settings::registerSettingsScreens);
        QWidget* screen = host.open(QStringLiteral("mnuSecurityEmployeeInfo"));
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        auto* login = qobject_cast<settings::frm_LoginInfo*>(screen);
        ASSERT_NE(login, nullptr);
        const auto code = [screen] { return screen->findChild<QLineEdit*>(QStringLiteral("txt_EmpCode"))->text(); };
        // The key goes to the main window, as from a keyboard, and Qt finds the control. The wait
        // follows because a button pressed by its shortcut can finish its click after keyClick()
        // has returned.
        const auto press = [&host](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(host.main().windowHandle(), key, modifiers);
            waitForButtonClick();
        };
        press(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Emp. Code is too large: a code must be below 2,147,483,648."));
        EXPECT_EQ(login->mode(), settings::frm_LoginInfo::Browse);
        // 2147483648 has ten digits; cut to nine it would read 214748364 and look like a valid
        // code.
        EXPECT_NE(code(), QStringLiteral("214748364")) << "never a cut code";
        press(Qt::Key_Escape, Qt::NoModifier);
        // A window closed through deleteLater() goes when its DeferredDelete event is delivered.
        // Sending these events here brings the list of subwindows up to date before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(host.main().mdiArea()->subWindowList().isEmpty()) << "Esc closes the screen";
    }
    EXPECT_EQ(employees(), before);

    settings::EmployeeLogin r;
    r.code = QStringLiteral("2147483647");
    r.name = QStringLiteral("Late");
    r.loginName = QStringLiteral("late");
    r.loginTypeId = 15;
    r.loginTypeName = QStringLiteral("Cashier");
    r.password = QStringLiteral("secret");
    // The rest of the record is in order, so what the save turns down is the next code,
    // 2147483648. It does so by throwing, not by a LoginProblem, and adds no employee.
    EXPECT_THROW(settings::insertEmployeeLogin(db(), r), common::TextRefusedError);
    EXPECT_EQ(employees(), before);
}

ORVEX_DB_TEST(LoginInfoScreenTest);

} // namespace
} // namespace orvex::test
