/*
 * Makes backups of a filled test database, changes the data and restores, comparing snapshot()
 * texts taken before and after. A good restore must bring back the earlier snapshot exactly, and a
 * refused one must leave the present data untouched. Files that are damaged, locked by a password,
 * too new or from the other kind of database are each tried. The last test works on the encryption
 * alone, with plain files and no database.
 */
#include "BackupFixture.h"

#include "shell/BackupCrypto.h"
#include "shell/BackupEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace orvex::test {
namespace {

using shell::BackupError;

class BackupEngineTest : public BackupFixture {
protected:
    // The safety copy goes into a folder of its own within the test folder, so that a test can
    // check on its own whether anything was left there.
    shell::RestoreOptions options(const QString& password = {})
    {
        shell::RestoreOptions o;
        o.password = password;
        o.safetyFolder = m_folder.filePath(QStringLiteral("safety"));
        return o;
    }

    // The message of the BackupError the work throws; empty when none.
    template <typename F>
    QString failure(F work)
    {
        // Only a BackupError is turned into text. An exception of another type passes through and
        // fails the test, so a refusal has to come as the engine's own error.
        try {
            work();
        } catch (const BackupError& error) {
            return error.message();
        }
        return {};
    }
};

TEST_P(BackupEngineTest, ARestoreGivesBackTheBackedUpData)
{
    const qint64 document = addDocument(QStringLiteral("SI-1"), 1500);
    const QStringList backedUp = snapshot();
    const QString file = m_folder.filePath(QStringLiteral("plain.bak"));
    // Starts outside the range of progress values, so that the 100 expected below proves the
    // callback ran.
    int lastProgress = -1;
    shell::backupDatabase(database().settings(), file, {}, [&](int p) { lastProgress = p; });
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_FALSE(shell::isEncryptedBackup(file));
    EXPECT_EQ(lastProgress, 100);

    changeEverything(document);
    // Makes sure the data really differs now. Otherwise a restore that did nothing would pass.
    ASSERT_NE(snapshot(), backedUp);
    shell::restoreDatabase(database().settings(), file, options());
    EXPECT_EQ(snapshot(), backedUp);
    // The program's own connection goes on working on the restored data.
    addDocument(QStringLiteral("SI-2"), 10);
    // The safety copy goes once the restore has succeeded.
    EXPECT_TRUE(QDir(m_folder.filePath(QStringLiteral("safety"))).entryList(QDir::Files).isEmpty());
}

TEST_P(BackupEngineTest, AnEncryptedBackupNeedsItsPassword)
{
    const qint64 document = addDocument(QStringLiteral("SI-1"), 1500);
    const QStringList backedUp = snapshot();
    const QString file = m_folder.filePath(QStringLiteral("secret.bak"));
    shell::backupDatabase(database().settings(), file, QStringLiteral("s3cret pass"));
    EXPECT_TRUE(shell::isEncryptedBackup(file));
    changeEverything(document);
    // The two refused restores are measured against this changed state, not against the backed-up
    // one: they must not restore even a part.
    const QStringList changed = snapshot();

    EXPECT_EQ(failure([&] { shell::restoreDatabase(database().settings(), file, options(QStringLiteral("wrong"))); }),
              shell::wrongPasswordText());
    // A password left out gets a message of its own, different from that for a wrong one.
    EXPECT_EQ(failure([&] { shell::restoreDatabase(database().settings(), file, options()); }),
              QStringLiteral("This backup is protected by a password. Type the backup password."));
    EXPECT_EQ(snapshot(), changed);

    shell::restoreDatabase(database().settings(), file, options(QStringLiteral("s3cret pass")));
    EXPECT_EQ(snapshot(), backedUp);
}

TEST_P(BackupEngineTest, FilesThatAreNoUsableBackupChangeNothing)
{
    addDocument(QStringLiteral("SI-1"), 1500);
    const QString encrypted = m_folder.filePath(QStringLiteral("secret.bak"));
    shell::backupDatabase(database().settings(), encrypted, QStringLiteral("pw"));
    const QStringList before = snapshot();

    QFile tampered(m_folder.filePath(QStringLiteral("tampered.bak")));
    {
        QFile source(encrypted);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        // Flipping one bit of the middle byte always changes it, and the file keeps its length, so
        // the damage can be found only in the contents.
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
        ASSERT_TRUE(tampered.open(QIODevice::WriteOnly));
        tampered.write(bytes);
        tampered.close();
    }
    QFile cut(m_folder.filePath(QStringLiteral("cut.bak")));
    {
        QFile source(encrypted);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // Leaves off the last 100 bytes, as a copy broken off early would.
        cut.write(source.read(source.size() - 100));
        cut.close();
    }
    QFile text(m_folder.filePath(QStringLiteral("notes.bak")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("shopping list: rice, tea");
    text.close();

    // The last of these is never created, which covers a path without a file.
    const QString files[] = {tampered.fileName(), cut.fileName(), text.fileName(),
                             m_folder.filePath(QStringLiteral("missing.bak"))};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // The password is the right one for the encrypted file, so the refusals of the altered
        // copies are due to the damage. Only the presence of a message is checked, since its
        // wording may differ from file to file.
        EXPECT_FALSE(failure([&] { shell::restoreDatabase(database().settings(), file, options(QStringLiteral("pw"))); })
                         .isEmpty());
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(BackupEngineTest, ABackupFromANewerProgramIsRefusedBeforeAnythingChanges)
{
    const qint64 document = addDocument(QStringLiteral("SI-1"), 1500);
    const int newest = db().scalar(QStringLiteral("SELECT MAX(Version) FROM SchemaVersion")).toInt();
    // The backup records one step more than this program knows.
    db().exec(QStringLiteral("INSERT INTO SchemaVersion (Version, Name, AppliedAt) VALUES (?, 'later', ?)"),
              {newest + 1, QDateTime::currentDateTime()});
    const QString file = m_folder.filePath(QStringLiteral("newer.bak"));
    shell::backupDatabase(database().settings(), file, {});
    // Removed once the backup is made, so that only the file carries the later step. With a newest
    // step of 12, the file records 13 and the database 12 again.
    db().exec(QStringLiteral("DELETE FROM SchemaVersion WHERE Version = ?"), {newest + 1});

    changeEverything(document);
    const QStringList before = snapshot();
    shell::RestoreOptions o = options();
    // Tells the restore which step counts as the newest known, so the same file can be tried as
    // too new and then, with one step more, as acceptable.
    o.newestKnownStep = newest;
    EXPECT_TRUE(failure([&] { shell::restoreDatabase(database().settings(), file, o); })
                    .contains(QLatin1String("newer version of Orvex")));
    EXPECT_EQ(snapshot(), before);

    // The same file restores for a program that knows the step.
    o.newestKnownStep = newest + 1;
    EXPECT_TRUE(failure([&] { shell::restoreDatabase(database().settings(), file, o); }).isEmpty());
}

TEST_P(BackupEngineTest, ABackupOfTheOtherKindOfDatabaseIsRefused)
{
    // The other backend's backup: a scratch database of the other kind.
    const db::Backend other = backend() == db::Backend::Sqlite ? db::Backend::Postgres : db::Backend::Sqlite;
    // Only a run on SQLite needs the server here, to make the foreign backup. A run on PostgreSQL
    // makes its own with SQLite and is not skipped.
    if (other == db::Backend::Postgres && !postgresAvailable())
        GTEST_SKIP() << "needs the PostgreSQL test server";
    auto scratch = ScratchDatabase::prepared(other);
    const QString file = m_folder.filePath(QStringLiteral("other.bak"));
    shell::backupDatabase(scratch->settings(), file, {});
    const QStringList before = snapshot();
    const QString message = failure([&] { shell::restoreDatabase(database().settings(), file, options()); });
    EXPECT_TRUE(message.contains(QLatin1String("is a backup of"))) << message.toStdString();
    EXPECT_EQ(snapshot(), before);
}

ORVEX_DB_TEST(BackupEngineTest);

TEST(BackupCrypto, RoundTripsFilesOfEverySize)
{
    QTemporaryDir folder;
    // An empty file, a single byte, exactly 64 KiB, one byte more, and three times 64 KiB plus 17
    // (196625 bytes), so that full and partly filled blocks of that size both occur.
    const qint64 sizes[] = {0, 1, 64 * 1024, 64 * 1024 + 1, 3 * 64 * 1024 + 17};
    for (qint64 size : sizes) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, Qt::Uninitialized);
        // The array starts uninitialised, so each byte gets a known value: 7, 38, 69 and so on,
        // cut to the low eight bits.
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char(i * 31 + 7);
        const QString plain = folder.filePath(QStringLiteral("plain"));
        const QString sealed = folder.filePath(QStringLiteral("sealed"));
        const QString opened = folder.filePath(QStringLiteral("opened"));
        QFile out(plain);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closing writes out what is still buffered, before encryptBackup() reads the file by its
        // name.
        out.close();
        shell::encryptBackup(plain, sealed, QStringLiteral("pässwörd"));
        EXPECT_TRUE(shell::isEncryptedBackup(sealed));
        shell::decryptBackup(sealed, opened, QStringLiteral("pässwörd"));
        QFile in(opened);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), bytes);
        // Differs from the right password in one letter, a for ä. It must be refused for the empty
        // file too, where there are no contents that could come out wrong.
        EXPECT_THROW(shell::decryptBackup(sealed, opened, QStringLiteral("passwörd")), BackupError);
    }
}

} // namespace
} // namespace orvex::test
