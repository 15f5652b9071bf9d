/*
 * Takes backups and restores them through the two screens, then compares the tables as text to
 * prove what came back and what stayed untouched. A test stores the folder and, where it matters,
 * a password in the database first, then goes through the helpers backUp and restore, which click
 * the screens' own buttons. The work outlasts the click, so a signal spy is set up before it and
 * waited on after it. Message boxes are scripted: the answer to a question is queued before the
 * click that raises it. The second class repeats the main paths from the menu, with keys sent to
 * the window.
 */
#include "BackupFixture.h"
#include "ButtonClickWait.h"
#include "MenuHost.h"
#include "VisibleFocus.h"
#include "SignedInAdministrator.h"
#include "ScriptedMessages.h"

#include "settings/AppSettings.h"
#include "settings/BackupPassword.h"
#include "shell/AllScreens.h"
#include "shell/BackupCrypto.h"
#include "shell/frm_BackUpDB.h"
#include "shell/frm_RestoreDB.h"

#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace orvex::test {
namespace {

class BackupScreensTest : public BackupFixture {
protected:
    void SetUp() override
    {
        // The base goes first because signing in needs its database.
        BackupFixture::SetUp();
        // The settings are read without naming a database, so they can outlive a test. Blank ones
        // here mean that a company name or decimal count seen after a restore was loaded during
        // this test.
        settings::setAppSettings({});
        signInAdministrator(db());
    }
    void TearDown() override
    {
        // The login is also shared state outside the fixture and would otherwise carry over into
        // the next test.
        settings::clearCurrentLogin();
        BackupFixture::TearDown();
    }

    void setBackupFolder(const QVariant& folder)
    {
        // Takes a QVariant so that a test can store NULL as well as a path. The snapshot doesn't
        // read this column, so setting the folder never disturbs a comparison.
        db().exec(QStringLiteral("UPDATE AppConfig SET BackUpAlias = ?"), {folder});
    }

    template <typename W>
    static W* child(QWidget* screen, const char* name)
    {
        // Both the type and the object name must match. EXPECT is used since ASSERT can't leave a
        // function that returns a value; the missing name is printed with the failure.
        W* w = screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Takes a backup through the screen; returns its file.
    QString backUp(const QString& password = {})
    {
        // The screen lives on the stack, so the file name is read from it before the function
        // returns.
        shell::frm_BackUpDB screen(db());
        screen.show();
        if (!password.isEmpty())
            child<QLineEdit>(&screen, "txt_BackupPassword")->setText(password);
        // Must exist before the click: a spy records only what is emitted after it was made.
        QSignalSpy done(&screen, &shell::frm_BackUpDB::backupFinished);
        child<QPushButton>(&screen, "cmd_Ok")->click();
        // The click has returned but the backup is still running, and Cancel is locked for that
        // time.
        EXPECT_TRUE(screen.isBusy());
        EXPECT_FALSE(child<QPushButton>(&screen, "cmd_Cancel")->isEnabled());
        // Runs the event loop for up to a minute. After a timeout the spy is empty, and
        // value(0).value(0) then yields an invalid variant that reads as false, so the next check
        // fails without indexing out of range.
        EXPECT_TRUE(done.wait(60000));
        EXPECT_TRUE(done.value(0).value(0).toBool()) << m_boxes.lastText().toStdString();
        EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Backup of Accounts Data Base Completed Successfully"));
        // The screen goes away by itself after a success.
        EXPECT_FALSE(screen.isVisible());
        return screen.backupFile();
    }

    // Restores the file through the screen, answering the question.
    // `beforeRestore` runs once the file is chosen.
    bool restore(const QString& file, bool yes, const QString& password = {},
                 const std::function<void()>& beforeRestore = {})
    {
        shell::frm_RestoreDB screen(db());
        screen.show();
        // The folder fills the file list, so it is set before the file is looked up there.
        screen.setFolder(QFileInfo(file).absolutePath());
        auto* files = child<QListWidget>(&screen, "File");
        const auto found = files->findItems(QFileInfo(file).fileName(), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // Without a chosen file the click would start no restore, and waiting for its end would
        // take the full minute.
        if (found.isEmpty())
            return false;
        files->setCurrentItem(found.first());
        child<QLineEdit>(&screen, "txt_BackupPassword")->setText(password);
        // The question comes up inside the click, so its answer has to be queued by now.
        m_boxes.answer(yes);
        QSignalSpy done(&screen, &shell::frm_RestoreDB::restoreFinished);
        // Placed between choosing the file and the click, so that a test can remove a file the
        // list still shows.
        if (beforeRestore)
            beforeRestore();
        child<QPushButton>(&screen, "cmd_Restore")->click();
        // After a No the restore never starts and no finish signal comes, so the function returns
        // before the wait.
        if (!yes) {
            EXPECT_FALSE(screen.isBusy());
            return false;
        }
        EXPECT_TRUE(done.wait(60000));
        return done.value(0).value(0).toBool();
    }

    // Lives as long as the test and keeps the boxes of earlier steps, hence the clear() calls
    // before a step whose last box is checked.
    ScriptedMessages m_boxes;
};

TEST_P(BackupScreensTest, BackUpAndRestoreThroughTheScreens)
{
    // This subfolder isn't created here: the backup has to make it.
    setBackupFolder(m_folder.filePath(QStringLiteral("backups")));
    const qint64 document = addDocument(QStringLiteral("SI-1"), 1500);
    // Taken after the document is added and before the backup, so it is exactly what the restore
    // must bring back.
    const QStringList backedUp = snapshot();
    const QString file = backUp();
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(file.startsWith(m_folder.filePath(QStringLiteral("backups"))));
    EXPECT_FALSE(shell::isEncryptedBackup(file));

    changeEverything(document);
    const QStringList changed = snapshot();
    // Answering No changes nothing.
    EXPECT_FALSE(restore(file, false));
    // Compared with the changed data, not with the backed-up data, which would hide a restore that
    // ran in spite of the No.
    EXPECT_EQ(snapshot(), changed);

    m_boxes.clear();
    EXPECT_TRUE(restore(file, true));
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Restore Operation was Successful"));
    EXPECT_EQ(snapshot(), backedUp);
    // The settings come from the restored data.
    EXPECT_EQ(settings::appSettings().gCompanyName, QStringLiteral("Company Name"));
    // The stored value went from 2 to 5 in changeEverything, so 2 shows that the settings were
    // reloaded after the restore and not just the table rows replaced.
    EXPECT_EQ(settings::appSettings().gDecimal, 2);
}

TEST_P(BackupScreensTest, TheBackupPasswordProtectsTheFile)
{
    setBackupFolder(m_folder.path());
    settings::setBackupPassword(db(), QStringLiteral("open sesame"));
    const qint64 document = addDocument(QStringLiteral("SI-1"), 1500);
    const QStringList backedUp = snapshot();

    {
        // A wrong password starts no backup.
        shell::frm_BackUpDB screen(db());
        screen.show();
        child<QLineEdit>(&screen, "txt_BackupPassword")->setText(QStringLiteral("guess"));
        child<QPushButton>(&screen, "cmd_Ok")->click();
        // The password is checked within the click, so there is no signal to wait for.
        EXPECT_FALSE(screen.isBusy());
        EXPECT_EQ(m_boxes.lastText(), QStringLiteral("The backup password is wrong."));
    }
    const QString file = backUp(QStringLiteral("open sesame"));
    EXPECT_TRUE(shell::isEncryptedBackup(file));

    changeEverything(document);
    const QStringList changed = snapshot();
    m_boxes.clear();
    // Unlike the backup, a restore with a wrong password does start and then reports false through
    // its finish signal, so the helper's wait ends normally.
    EXPECT_FALSE(restore(file, true, QStringLiteral("guess")));
    // The number is written out here, which pins 4 to a wrong password. The test of all failures
    // takes its numbers from the enum and wouldn't notice a renumbering.
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Error# 4\r\n\r\n") + shell::wrongPasswordText());
    EXPECT_EQ(m_boxes.boxes().last().title, QStringLiteral("Restore Error"));
    EXPECT_EQ(snapshot(), changed);

    // The same file and the same changed data as in the failed attempt, so only the password makes
    // the difference.
    EXPECT_TRUE(restore(file, true, QStringLiteral("open sesame")));
    EXPECT_EQ(snapshot(), backedUp);
}

// A failed restore says "Error# ", the failure's number, two line breaks and
// what went wrong; the data stays as it was.
TEST_P(BackupScreensTest, AFailedRestoreShowsTheErrorNumberAndItsDescription)
{
    EXPECT_EQ(shell::restoreErrorText(7, QStringLiteral("Why.")), QStringLiteral("Error# 7\r\n\r\nWhy."));

    setBackupFolder(m_folder.path());
    settings::setBackupPassword(db(), QStringLiteral("open sesame"));
    const QString sealed = backUp(QStringLiteral("open sesame"));
    const QString junk = m_folder.filePath(QStringLiteral("junk.bak"));
    {
        // The inner block closes the file and flushes its text before it is copied below.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no backup");
    }
    const QString gone = m_folder.filePath(QStringLiteral("gone.bak"));
    // The content doesn't matter, as this copy is removed before the restore can read it.
    ASSERT_TRUE(QFile::copy(junk, gone));
    const QStringList before = snapshot();

    const struct {
        const char* name;
        QString file;
        QString password;
        // Empty for the cases that need no step between choosing the file and restoring; the
        // helper tests it before the call.
        std::function<void()> beforeRestore;
        shell::BackupFailure failure;
        QString description;
    } cases[] = {
        {"no password", sealed, {}, {}, shell::BackupFailure::PasswordMissing,
         QStringLiteral("This backup is protected by a password. Type the backup password.")},
        {"wrong password", sealed, QStringLiteral("guess"), {}, shell::BackupFailure::WrongPassword,
         shell::wrongPasswordText()},
        {"no backup", junk, {}, {}, shell::BackupFailure::NotThisDatabase,
         QStringLiteral("The file \"%1\" is no backup of this program's database.").arg(junk)},
        {"file gone", gone, {}, [gone] { QFile::remove(gone); }, shell::BackupFailure::FileUnreadable,
         QStringLiteral("The backup file \"%1\" does not exist.").arg(gone)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the boxes of the case before, so the last box belongs to this one.
        m_boxes.clear();
        EXPECT_FALSE(restore(c.file, true, c.password, c.beforeRestore));
        ASSERT_FALSE(m_boxes.boxes().isEmpty());
        const ScriptedMessages::Box& box = m_boxes.boxes().last();
        EXPECT_EQ(box.kind, ScriptedMessages::Kind::Critical);
        EXPECT_EQ(box.title, QStringLiteral("Restore Error"));
        // The description is added after arg() has run, so a percent sign in a file path is not
        // taken for a placeholder. A wrong password, number 4, gives "Error# 4", a blank line and
        // the text.
        EXPECT_EQ(box.text, QStringLiteral("Error# %1\r\n\r\n").arg(int(c.failure)) + c.description);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(BackupScreensTest, NothingHappensWithoutAFolderOrAFile)
{
    setBackupFolder(QVariant());
    {
        shell::frm_BackUpDB screen(db());
        screen.show();
        EXPECT_EQ(child<QComboBox>(&screen, "Cbo_BackUpDevice")->currentText(), QString());
        // No backup password is set in this test, so there is nothing to type.
        EXPECT_FALSE(child<QLineEdit>(&screen, "txt_BackupPassword")->isEnabled());
        child<QPushButton>(&screen, "cmd_Ok")->click();
        EXPECT_FALSE(screen.isBusy());
        EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Please. Select A Valid Back Up Device From Combo Box....."));
    }
    {
        shell::frm_RestoreDB screen(db());
        screen.show();
        // The folder is new and empty, so no file can be chosen in the list.
        screen.setFolder(m_folder.path());
        child<QPushButton>(&screen, "cmd_Restore")->click();
        EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Please Select Backup File to Restore."));
        EXPECT_EQ(m_boxes.boxes().last().title, QStringLiteral("Backup Validation"));
    }
}

TEST_P(BackupScreensTest, TheFileListFollowsThePattern)
{
    // The files are empty: the list goes by name alone. The pattern *.Bak* ignores case, which
    // lets in a.bak and b.BAK, and its last star lets in c.bak1; d.txt stays out.
    for (const char* name : {"a.bak", "b.BAK", "c.bak1", "d.txt"}) {
        QFile f(m_folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("older")));
    shell::frm_RestoreDB screen(db());
    screen.show();
    screen.setFolder(m_folder.path());
    // Reads the list afresh on each call, so it can be used before and after the pattern changes.
    const auto names = [&] {
        QStringList out;
        auto* files = child<QListWidget>(&screen, "File");
        for (int i = 0; i < files->count(); ++i)
            out << files->item(i)->text();
        return out;
    };
    EXPECT_EQ(child<QLineEdit>(&screen, "txt_extension")->text(), QStringLiteral("*.Bak*"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a.bak"), QStringLiteral("b.BAK"), QStringLiteral("c.bak1")}));
    child<QLineEdit>(&screen, "txt_extension")->setText(QStringLiteral("*"));
    // Setting the text is enough to refill the list. The count is four and not five because the
    // subfolder belongs to the folder list.
    EXPECT_EQ(names().size(), 4);
    auto* dirs = child<QListWidget>(&screen, "Dir");
    EXPECT_EQ(dirs->findItems(QStringLiteral("older"), Qt::MatchExactly).size(), 1);
}

// The backup and restore screens as the clerk opens them, from the menu, and
// works them by keys sent to the window.
class BackupByMenuTest : public BackupScreensTest {
protected:
    void SetUp() override
    {
        BackupScreensTest::SetUp();
        // Built last, when the base has signed in the administrator and the database is ready for
        // the menu.
        m_host = std::make_unique<MenuHost>(db(), [](ui::ScreenRegistry& r) { shell::registerAllScreens(r); });
    }
    void TearDown() override
    {
        // The main window was given the database, so it goes before the base cleans up.
        m_host.reset();
        BackupScreensTest::TearDown();
    }

    std::unique_ptr<MenuHost> m_host;
};

// With a backup password set, the password box takes the focus: typed and
// confirmed by keys, it writes the sealed backup. Without one, Ok has it.
TEST_P(BackupByMenuTest, DailyBackupStartsOnThePasswordWhenOneIsSet)
{
    setBackupFolder(m_folder.path());
    settings::setBackupPassword(db(), QStringLiteral("open sesame"));
    auto* screen = qobject_cast<shell::frm_BackUpDB*>(m_host->open(QStringLiteral("mnuUtilBackupDatabase")));
    ASSERT_NE(screen, nullptr) << m_boxes.lastText().toStdString();
    ASSERT_EQ(focused(), QStringLiteral("txt_BackupPassword"));
    QSignalSpy done(screen, &shell::frm_BackUpDB::backupFinished);
    // The keys go to the window and not to the box, so the text arrives only if the box really has
    // the focus.
    typeOnWindow(screen->window()->windowHandle(), QStringLiteral("open sesame"));
    // Enter in the password box moves on to Ok; a second Enter presses it.
    keyToWindow(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("cmd_Ok"));
    keyToWindow(Qt::Key_Return);
    // wait() sees only signals still to come, so a backup that finished while the key was handled
    // is looked for first.
    ASSERT_TRUE(!done.isEmpty() || done.wait(60000)) << m_boxes.lastText().toStdString();
    EXPECT_TRUE(done.value(0).value(0).toBool()) << m_boxes.lastText().toStdString();
    EXPECT_TRUE(shell::isEncryptedBackup(screen->backupFile()));

    // An empty password takes the protection off again, and the screen is opened anew to place its
    // focus by that.
    settings::setBackupPassword(db(), QString());
    screen = qobject_cast<shell::frm_BackUpDB*>(m_host->open(QStringLiteral("mnuUtilBackupDatabase")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Ok"));
    keyToWindow(Qt::Key_Escape);
}

// One backup in the folder: the list reached by Tab has it chosen, and
// Restore restores it. The folder list's caption takes the focus by its key.
TEST_P(BackupByMenuTest, TheBackupTheFileListFocusesIsTheOneRestored)
{
    setBackupFolder(m_folder.path());
    const qint64 document = addDocument(QStringLiteral("SI-1"), 1500);
    const QStringList backedUp = snapshot();
    const QString file = backUp();
    changeEverything(document);
    // The backup's own window has gone: the main window is the clerk's again.
    m_host->main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host->main()));

    auto* screen = qobject_cast<shell::frm_RestoreDB*>(m_host->open(QStringLiteral("mnuUtilRestoreDatabase")));
    ASSERT_NE(screen, nullptr) << m_boxes.lastText().toStdString();
    // The screen gives the canonical path, which differs from the plain one where the temporary
    // folder is reached through a link.
    ASSERT_EQ(screen->folder(), QDir(m_folder.path()).canonicalPath());
    keyToWindow(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(focused(), QStringLiteral("Dir"));
    // The limit turns a broken Tab order into a failed check below instead of an endless loop.
    for (int i = 0; i < 10 && focused() != u"File"; ++i)
        keyToWindow(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("File"));
    // With a single file in the list, Down can land on nothing else.
    keyToWindow(Qt::Key_Down);

    m_boxes.clear();
    m_boxes.answer(true);
    QSignalSpy done(screen, &shell::frm_RestoreDB::restoreFinished);
    keyToWindow(Qt::Key_R, Qt::AltModifier);
    // An access key clicks its button a moment later, so the question isn't there yet when the key
    // call returns.
    waitForButtonClick();
    ASSERT_FALSE(m_boxes.boxes().isEmpty());
    // The question comes first and the success message last. The full path in it proves which file
    // the list had chosen.
    EXPECT_EQ(m_boxes.boxes().first().text,
              QStringLiteral("Every record of the database will be replaced by the backup\n%1\n\nDo you want to "
                             "restore it?")
                  .arg(file));
    ASSERT_TRUE(!done.isEmpty() || done.wait(60000)) << m_boxes.lastText().toStdString();
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Restore Operation was Successful"));
    EXPECT_EQ(snapshot(), backedUp);
}

// TEST_P cases run only for a suite that is instantiated, so each class has its own line. The menu
// class does not run the cases of its base again.
ORVEX_DB_TEST(BackupScreensTest);
ORVEX_DB_TEST(BackupByMenuTest);

} // namespace
} // namespace orvex::test
