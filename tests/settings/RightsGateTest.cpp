/*
 * Tests how a screen and its actions obey the rights letters stored for the signed-in login. SetUp
 * creates three menu objects and one clerk, signs the clerk in and makes the test database the
 * process connection. A test then stores letters with setLetters and calls open(), which gates the
 * screen before showing it. The buttons follow the letters found at loading, while each action
 * reads them again, so letters changed in between show the second check at work. ScriptedMessages
 * is created before anything that may show a message box.
 */
#include "DbTest.h"
#include "ScriptedMessages.h"

#include "platform/appshell/TextScrambler.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/RightsWords.h"
#include "settings/CurrentLogin.h"
#include "settings/RightsCheck.h"
#include "settings/frm_SessionInfo.h"

#include <QPushButton>
#include <QTest>

namespace orvex::test {
namespace {

using appshell::scramblePad;

// A record-entry screen gated by the rights of the signed-in login, driven
// through its buttons; the sessions screen stands in for any gated screen.
class RightsGateTest : public DbTest {
protected:
    // Serves as both login id and employee code, so either one finds the clerk.
    static constexpr qint64 kEmployee = 41;

    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
        db().exec(QStringLiteral("DELETE FROM LoginInfo"));
        db().exec(QStringLiteral("DELETE FROM Employees"));
        // The order matters: the keys get the ids 1 to 3, and a key's id is the place of its
        // letter. In "QCQ" the sale invoice has C.
        const char* keys[] = {"mnu_General", "mnuSaleInvoice", "mnuSecurityEmployeeInfo"};
        int id = 1;
        for (const char* key : keys) {
            // Menu names are stored scrambled and padded, so a plain name here would not match the
            // stored form.
            db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, MenuName) VALUES (?, ?)"),
                      {id++, scramblePad(QString::fromLatin1(key), 40)});
        }
        db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
                  {kEmployee, QStringLiteral("Clerk")});
        db().exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode) VALUES (?, ?, ?)"),
                  {kEmployee, scramblePad(QStringLiteral("clerk"), 50), kEmployee});
        // Must name the employee inserted above, as the rights are read from that employee's
        // LoginInfo row.
        settings::setCurrentLogin({kEmployee, 2, QStringLiteral("clerk"), {}});
        db::setProcessConnection(&db());
    }

    void TearDown() override
    {
        // The screen was built on db(), so it has to go before the base class takes the database
        // down. The process connection points to the same object and is reset for the same reason.
        m_screen.reset();
        settings::clearCurrentLogin();
        db::setProcessConnection(nullptr);
        DbTest::TearDown();
    }

    // Letters for the three objects: general menu, sale invoice, employees screen.
    void setLetters(const QString& letters)
    {
        db().exec(QStringLiteral("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
                  {scramblePad(letters, 500), kEmployee});
    }

    void open()
    {
        m_screen = std::make_unique<settings::frm_SessionInfo>(db());
        // The gate is put on before show(), because the rights are applied while the screen loads.
        settings::gateByRights(*m_screen, db(), QStringLiteral("mnuSaleInvoice"));
        m_screen->show();
        // Waits until the window is really there, so the buttons are in their loaded state. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
    }

    QPushButton* button(const char* name) const
    {
        // The name must be the object name of a button on the screen: findChild returns null for
        // any other, and the callers use the result directly.
        return m_screen->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    struct States {
        bool add, edit, remove;
        // Compares all three flags, which lets a test check the buttons with one EXPECT_EQ.
        bool operator==(const States&) const = default;
    };
    States states() const
    {
        return {button("cmd_New")->isEnabled(), button("cmd_Edit")->isEnabled(), button("cmd_Delete")->isEnabled()};
    }

    std::unique_ptr<settings::frm_SessionInfo> m_screen;
};

TEST_P(RightsGateTest, ButtonsFollowTheLettersWhenTheScreenLoads)
{
    // A and N look alike here: opening alone enables none of the three buttons. The small g is
    // understood too and gives add and delete without edit.
    const struct {
        QChar letter;
        States expected;
    } cases[] = {
        {QLatin1Char('A'), {false, false, false}},
        {QLatin1Char('N'), {false, false, false}},
        {QLatin1Char('C'), {false, true, false}},
        {QLatin1Char('g'), {true, false, true}},
        {QLatin1Char('Q'), {true, true, true}},
    };
    ScriptedMessages boxes;
    for (const auto& c : cases) {
        // Only the middle letter belongs to the sale invoice. The Q on either side would enable
        // all buttons if a wrong position were read.
        setLetters(QStringLiteral("Q") + c.letter + QStringLiteral("Q"));
        open();
        EXPECT_EQ(states(), c.expected) << c.letter.toLatin1();
        // The next letter needs a newly loaded screen.
        m_screen.reset();
    }
    // Loading with few rights disables buttons silently; a refusal is shown only for an attempted
    // action.
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_P(RightsGateTest, NobodySignedInMayDoNothing)
{
    // The stored letters grant everything, so only the missing login can explain the disabled
    // buttons.
    setLetters(QStringLiteral("QQQ"));
    settings::clearCurrentLogin();
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(states(), (States{false, false, false}));
    EXPECT_EQ(settings::currentRights(db(), QStringLiteral("mnuSaleInvoice")), QStringLiteral("NOTHING"));
}

TEST_P(RightsGateTest, ActionIsRefusedWhenTheRightWasTakenAwayMeanwhile)
{
    setLetters(QStringLiteral("QQQ"));
    ScriptedMessages boxes;
    open();
    ASSERT_EQ(states(), (States{true, true, true}));

    // The administrator takes the rights away while the screen is open.
    setLetters(QStringLiteral("QAQ"));
    // The button is still enabled from loading with Q, so the click arrives and the second check
    // has to stop it.
    QTest::mouseClick(button("cmd_Edit"), Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Edit));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    // The refusal also brings the buttons up to date with the new letters.
    EXPECT_EQ(states(), (States{false, false, false}));

    // Delete likewise: refused before the delete question.
    m_screen.reset();
    setLetters(QStringLiteral("QQQ"));
    open();
    setLetters(QStringLiteral("QCQ"));
    // Drops the earlier refusal, so the count of one below covers the delete alone and proves that
    // no question was asked as well.
    boxes.clear();
    QTest::mouseClick(button("cmd_Delete"), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Delete));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")).toInt(), 1);

    // A save is checked again too: the entry stays open for Cancel.
    setLetters(QStringLiteral("QQQ"));
    m_screen.reset();
    open();
    // The same button has two roles: the first click starts a new entry, the second one saves it.
    // The right to add is withdrawn between the two.
    QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
    ASSERT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);
    setLetters(QStringLiteral("QEQ"));
    boxes.clear();
    QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::AddNew));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);
    // Still the one row from before, so the refused save wrote nothing.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")).toInt(), 1);
}

TEST_P(RightsGateTest, CheckRightSaysWhyItRefuses)
{
    setLetters(QStringLiteral("QJQ"));   // edit and print
    ScriptedMessages boxes;
    EXPECT_TRUE(settings::checkRight(db(), QStringLiteral("mnuSaleInvoice"), ui::RightsAction::Print));
    // A granted right must pass without any message.
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_FALSE(settings::checkRight(db(), QStringLiteral("mnuSaleInvoice"), ui::RightsAction::Delete));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Delete));
    EXPECT_EQ(boxes.boxes().last().title, ui::rightsRefusalTitle());
}

TEST_P(RightsGateTest, AdministrationScreensOpenOnlyForALoginWithRights)
{
    // Counts how often the inner function really builds a screen.
    int made = 0;
    const auto factory = settings::administrationScreen(QStringLiteral("mnuSecurityEmployeeInfo"), [&made] {
        ++made;
        return new QWidget;
    });
    ScriptedMessages boxes;
    // N gives no rights, "QQ" has no third letter at all, and R lies beyond the full-rights letter
    // Q; all three must be refused. The same factory object is called each time, so it has to read
    // the rights at each call, not when it is made.
    for (const QString& letters : {QStringLiteral("QQN"), QStringLiteral("QQ"), QStringLiteral("QQR")}) {
        setLetters(letters);
        EXPECT_EQ(factory(), nullptr) << letters.toStdString();
        EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());
    }
    // A refused screen is not even constructed.
    EXPECT_EQ(made, 0);

    setLetters(QStringLiteral("QQA"));   // "ALLOWED" is not "NOTHING"
    // The widget has no parent, so the test owns it and deletes it here.
    std::unique_ptr<QWidget> screen(factory());
    EXPECT_NE(screen, nullptr);
    EXPECT_EQ(made, 1);
}

ORVEX_DB_TEST(RightsGateTest);

} // namespace
} // namespace orvex::test
