/*
 * Checks how the database connection is chosen in the dialog, saved to QSettings and loaded again.
 * The saved settings and the ORVEX_DATABASE variable outlive a single test, so the fixture clears
 * both beforehand, then removes the settings and puts the variable back.
 */
#include "platform/appshell/StoredConnection.h"
#include "platform/appshell/frm_ConnectionSettings.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using namespace appshell;

class StoredConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts with nothing saved and the variable unset, so that a load gives the defaults and
        // not whatever the machine happens to hold.
        QSettings().remove(QStringLiteral("Connection"));
        m_env = qgetenv("ORVEX_DATABASE");
        qunsetenv("ORVEX_DATABASE");
    }
    void TearDown() override
    {
        QSettings().remove(QStringLiteral("Connection"));
        // An empty value means that the variable was unset or empty at the start; it then stays
        // unset.
        if (!m_env.isEmpty())
            qputenv("ORVEX_DATABASE", m_env);
    }
    QByteArray m_env;
};

TEST_F(StoredConnectionTest, DefaultIsTheSqliteFileInTheDataFolder)
{
    const db::ConnectionSettings s = loadConnectionSettings();
    EXPECT_EQ(s.backend, db::Backend::Sqlite);
    EXPECT_EQ(s.sqliteFile, defaultDatabaseFile());
    EXPECT_TRUE(s.sqliteFile.endsWith(QStringLiteral("/orvex.db")));
}

// The server is kept, its password never.
TEST_F(StoredConnectionTest, PostgresSettingsAreKeptWithoutThePassword)
{
    frm_ConnectionSettings dialog(loadConnectionSettings());
    // The widgets are found by object name. findChild() returns null for an unknown one, so
    // renaming a widget in the dialog breaks this test.
    dialog.findChild<QRadioButton*>(QStringLiteral("optPostgreSQL"))->setChecked(true);
    dialog.findChild<QLineEdit*>(QStringLiteral("txtHost"))->setText(QStringLiteral("db.shop.lan"));
    dialog.findChild<QSpinBox*>(QStringLiteral("txtPort"))->setValue(5433);
    dialog.findChild<QLineEdit*>(QStringLiteral("txtDatabase"))->setText(QStringLiteral("orvex"));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(QStringLiteral("clerk"));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("s3cret"));
    const db::ConnectionSettings chosen = dialog.settings();
    EXPECT_EQ(chosen.password, "s3cret");  // for this run's connection
    saveConnectionSettings(chosen);

    QSettings store;
    // Goes through all keys, not just the Connection group, so the password would be found under
    // any name.
    for (const QString& key : store.allKeys())
        EXPECT_NE(store.value(key).toString(), QStringLiteral("s3cret")) << key.toStdString();
    const db::ConnectionSettings loaded = loadConnectionSettings();
    EXPECT_EQ(loaded.backend, db::Backend::Postgres);
    EXPECT_EQ(loaded.host, "db.shop.lan");
    EXPECT_EQ(loaded.port, 5433);
    EXPECT_EQ(loaded.database, "orvex");
    EXPECT_EQ(loaded.user, "clerk");
    EXPECT_EQ(loaded.password, "");

    // Once a file is saved, the server settings saved before it must no longer decide the backend.
    saveConnectionSettings(db::ConnectionSettings::sqlite(QStringLiteral("/data/shop.db")));
    EXPECT_EQ(loadConnectionSettings().sqliteFile, "/data/shop.db");
    EXPECT_EQ(loadConnectionSettings().backend, db::Backend::Sqlite);
}

} // namespace
} // namespace orvex::test
