/*
 * Restores a backup through the main window's menu and checks who is signed in once the restore is
 * over. The fixture backs up data that holds the clerk, adds the boss only afterwards and signs in
 * as the boss, so the signed-in employee is missing from what is restored. The login window comes
 * up modally during the restore, so each test sets up its script for that window before it starts
 * the restore. What happened is then read from the shell's current employee code, the rights in
 * the database and a counter that takes the place of ending the run.
 */
#include "BackupFixture.h"
#include "ScriptedMessages.h"

#include "platform/appshell/AppShell.h"
#include "platform/appshell/Logins.h"
#include "platform/appshell/PasswordHash.h"
#include "platform/appshell/TextScrambler.h"
#include "platform/appshell/frm_Login.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/Rights.h"
#include "settings/RightsCheck.h"
#include "shell/AllScreens.h"
#include "shell/BackupEngine.h"
#include "shell/frm_Main.h"
#include "shell/frm_RestoreDB.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace orvex::test {
namespace {

const QString kRestore = QStringLiteral("mnuUtilRestoreDatabase");

// Works the shell's login window once it is shown (modal, from inside the
// restore), as the user would.
class LoginWindowScript : public QObject {
public:
    // Filtering on the application reaches a login window that does not exist yet when the script
    // is made.
    explicit LoginWindowScript(std::function<void(QWidget*)> act) : m_act(std::move(act))
    {
        qApp->installEventFilter(this);
    }
    ~LoginWindowScript() override { qApp->removeEventFilter(this); }

    int shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter also sees the events of objects that are no widgets, so the type
        // is tested before the cast below.
        if (event->type() == QEvent::Show && watched->objectName() == u"frm_Login" && watched->isWidgetType()) {
            ++m_shown;
            QPointer<QWidget> login = static_cast<QWidget*>(watched);
            // The Show event arrives while the window is still being shown, so the work waits for
            // the next turn of the event loop. The timer is dropped if the script goes first, and
            // the QPointer turns null if the window does.
            QTimer::singleShot(0, this, [this, login] {
                if (login)
                    m_act(login);
            });
        }
        // False lets the event go on to the window, which is only watched here.
        return false;
    }

private:
    std::function<void(QWidget*)> m_act;
    int m_shown = 0;
};

// click() runs directly connected slots before it returns, so a caller can look at the outcome
// straight away. The children are used without a null check: the window passed in must have all
// three.
void logInAs(QWidget* login, const QString& name, const QString& password)
{
    login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(name);
    login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
    login->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

// A restore replaces every login with the backup's: the employee signed in
// before may be someone else there, or no one. So the restore ends with the
// login window, and closing it ends the run.
class RestoreLoginTest : public BackupFixture {
protected:
    static constexpr int kClerk = 50;
    static constexpr int kBoss = 60;

    void SetUp() override
    {
        BackupFixture::SetUp();
        settings::setAppSettings({});
        m_shell = std::make_unique<appshell::AppShell>();
        m_shell->setOpener([this] { return database().connect(); });
        ASSERT_TRUE(m_shell->IsConnected());
        m_main = std::make_unique<shell::frm_Main>();
        m_main->setEndRun([this] { ++m_endRuns; });
        m_shell->SetMainForm(m_main.get());
        shell::registerShellScreens(ui::ScreenRegistry::instance());

        ASSERT_TRUE(appshell::setAdministratorPassword(db(), QStringLiteral("Admin"), QStringLiteral("secret")));
        // The rights of login type 4 are what the first test expects the clerk to have after the
        // restore.
        addLogin(kClerk, QStringLiteral("Clerk"), QStringLiteral("Sales Counter"), 4);
        m_backup = m_folder.filePath(QStringLiteral("before-boss.bak"));
        // The place of this call matters: after the clerk is added, so that the restored data
        // knows him, and before the boss is.
        shell::backupDatabase(db().settings(), m_backup, {});

        // Someone the backup does not know signs in and restores it.
        addLogin(kBoss, QStringLiteral("Boss"), QStringLiteral("Administrator"), 1);
        ASSERT_TRUE(m_shell->logIn(QStringLiteral("Boss"), QStringLiteral("Boss-pw")));
        m_main->show();
    }

    // Undoes SetUp in reverse order. The screen registry is one instance for the whole process, so
    // the keys must come out again before another test registers its own.
    void TearDown() override
    {
        for (const char* key : {"mnuUtil_frmAbout", "mnuShowToolBar", "mnuUtilBackupDatabase", "mnuUtilRestoreDatabase"})
            ui::ScreenRegistry::instance().remove(QString::fromLatin1(key));
        m_main.reset();
        m_shell.reset();
        settings::setAppSettings({});
        BackupFixture::TearDown();
    }

    // The code serves as both employee code and login id, and the password follows from the name:
    // "Boss" signs in with "Boss-pw". The rights are copied from the login type when the row is
    // written.
    void addLogin(int code, const QString& name, const QString& type, qint64 typeId)
    {
        db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"), {code, name});
        db().exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, Password, LoginType,"
                                 " RightsString) VALUES (?, ?, ?, ?, ?, ?)"),
                  {code, appshell::scramblePad(name, 50), code, appshell::hashPassword(name + QStringLiteral("-pw")),
                   appshell::scramblePad(type, 50), settings::loginTypeRights(db(), typeId).trimmed()});
    }

    // Restores the backup through the menu's restore screen; true when it
    // reported success.
    bool restoreThroughTheMenu()
    {
        m_main->runMenuCommand(kRestore);
        auto* screen = qobject_cast<shell::frm_RestoreDB*>(m_main->openedScreen(QStringLiteral("frm_RestoreDB")));
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return false;
        screen->setFolder(m_folder.path());
        auto* files = screen->findChild<QListWidget*>(QStringLiteral("File"));
        const auto found = files->findItems(QFileInfo(m_backup).fileName(), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (found.isEmpty())
            return false;
        files->setCurrentItem(found.first());
        // The answer is queued before the click, since the question comes up while the restore is
        // being started.
        m_boxes.answer(true);
        // The spy has to be listening before the click, or it could miss the signal.
        QSignalSpy done(screen, &shell::frm_RestoreDB::restoreFinished);
        screen->findChild<QPushButton*>(QStringLiteral("cmd_Restore"))->click();
        EXPECT_TRUE(done.wait(60000));
        // After a time-out the spy is empty and the result is false; otherwise the signal's first
        // argument tells whether the restore succeeded.
        return !done.isEmpty() && done.first().value(0).toBool();
    }

    ScriptedMessages m_boxes;
    std::unique_ptr<appshell::AppShell> m_shell;
    std::unique_ptr<shell::frm_Main> m_main;
    QString m_backup;
    int m_endRuns = 0;
};

TEST_P(RestoreLoginTest, TheRestoreEndsWithANewLogin)
{
    EXPECT_EQ(m_shell->GetCurrentEmployeeCode(), kBoss);
    // -1 stands for a script that never ran, as 0 is already the code for nobody signed in.
    int signedInWhileAsked = -1;
    // Both attempts use the same window, so a shown count of 1 also proves that a refusal leaves
    // it open.
    LoginWindowScript script([&](QWidget* login) {
        signedInWhileAsked = m_shell->GetCurrentEmployeeCode();
        // The boss is no one in the restored data.
        logInAs(login, QStringLiteral("Boss"), QStringLiteral("Boss-pw"));
        EXPECT_EQ(m_boxes.lastText(), appshell::kLoginRefused);
        logInAs(login, QStringLiteral("Clerk"), QStringLiteral("Clerk-pw"));
    });
    EXPECT_TRUE(restoreThroughTheMenu());
    EXPECT_TRUE(m_boxes.shown(QStringLiteral("Restore Operation was Successful")));
    EXPECT_EQ(script.shown(), 1);
    EXPECT_EQ(signedInWhileAsked, 0);
    EXPECT_EQ(m_shell->GetCurrentEmployeeCode(), kClerk);
    EXPECT_EQ(m_endRuns, 0);
    // The clerk's rights, read from the restored data.
    EXPECT_EQ(settings::currentRights(db(), QStringLiteral("mnuSaleInvoice")),
              QStringLiteral("ALLOWED, ADD NEW, EDIT, PRINT"));
    EXPECT_EQ(settings::currentRights(db(), kRestore), QStringLiteral("NOTHING"));
    EXPECT_EQ(m_main->openedScreen(QStringLiteral("frm_RestoreDB")), nullptr);
    EXPECT_TRUE(m_main->isEnabled());
}

TEST_P(RestoreLoginTest, ClosingTheLoginWindowEndsTheRun)
{
    LoginWindowScript script(
        [](QWidget* login) { login->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
    // The restore itself still reports success; turning down the login only affects what follows
    // it.
    EXPECT_TRUE(restoreThroughTheMenu());
    EXPECT_EQ(script.shown(), 1);
    EXPECT_EQ(m_endRuns, 1);
    // Nobody is signed in: every right is "NOTHING".
    EXPECT_EQ(m_shell->GetCurrentEmployeeCode(), 0);
    EXPECT_EQ(settings::currentRights(db(), kRestore), QStringLiteral("NOTHING"));
}

ORVEX_DB_TEST(RestoreLoginTest);

} // namespace
} // namespace orvex::test
