#include "DbTest.h"

#include "platform/appshell/TextScrambler.h"
#include "settings/EmployeeLogins.h"
#include "settings/LoginTypeSeed.h"
#include "settings/Rights.h"
#include "settings/RightsObjects.h"
#include "common/MenuTable.h"

#include <QHash>

namespace orvex::test {
namespace {

using appshell::unscramble;

class RightsObjectsTest : public DbTest {
protected:
    db::RecordSet objects(const char* table)
    {
        return db().query(QStringLiteral("SELECT ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters FROM %1"
                                         " ORDER BY ObjectId")
                              .arg(QString::fromLatin1(table)));
    }
};

// A new database holds one object per menu row, numbered in menu order.
TEST_P(RightsObjectsTest, NewDatabaseHasAnObjectForEveryMenuRowAtItsPosition)
{
    const auto menu = common::menuTable();
    const db::RecordSet scrambled = objects("sec_RightsObjects");
    const db::RecordSet plain = objects("RightsObjects");
    ASSERT_EQ(scrambled.recordCount(), int(menu.size()));
    ASSERT_EQ(plain.recordCount(), int(menu.size()));
    for (int r = 0; r < scrambled.recordCount(); ++r) {
        const common::MenuEntry& entry = menu[size_t(r)];
        SCOPED_TRACE(entry.key);
        const auto text = [&](const char* column) { return scrambled.value(r, QString::fromLatin1(column)).toString(); };
        EXPECT_EQ(scrambled.value(r, QStringLiteral("ObjectId")).toInt(), common::menuPosition(entry.keyText()));
        EXPECT_EQ(unscramble(text("MenuName")), entry.keyText());
        EXPECT_NE(text("MenuName"), entry.keyText());
        EXPECT_EQ(unscramble(text("ObjectName")), entry.captionText().left(40));
        EXPECT_EQ(text("ObjectName").size(), 40);
        EXPECT_EQ(unscramble(text("ObjectType")), QStringLiteral("Form"));
        EXPECT_EQ(text("ObjectType").size(), 15);
        EXPECT_EQ(unscramble(text("ObjectLetters")), QStringLiteral("NA"));
        EXPECT_EQ(text("ObjectLetters").size(), 20);
        EXPECT_EQ(plain.value(r, QStringLiteral("MenuName")).toString(), entry.keyText());
        EXPECT_EQ(plain.value(r, QStringLiteral("ObjectName")).toString(), entry.captionText().left(40));
    }
    EXPECT_EQ(unscramble(scrambled.value(1, QStringLiteral("MenuName")).toString()), QStringLiteral("mnuGeneralCOA"));
}

TEST_P(RightsObjectsTest, RebuildingGivesTheSameObjects)
{
    const db::RecordSet before = objects("sec_RightsObjects");
    settings::rebuildRightsObjects(db());
    settings::rebuildRightsObjects(db());
    const db::RecordSet after = objects("sec_RightsObjects");
    ASSERT_EQ(after.recordCount(), before.recordCount());
    for (int r = 0; r < after.recordCount(); ++r) {
        EXPECT_EQ(after.value(r, QStringLiteral("ObjectId")).toInt(), r + 1);
        EXPECT_EQ(unscramble(after.value(r, QStringLiteral("MenuName")).toString()),
                  unscramble(before.value(r, QStringLiteral("MenuName")).toString()));
    }
}

// A login of each seeded type, asked for document screens of the menu: the
// administrator may do everything, a new user nothing.
TEST_P(RightsObjectsTest, SeededTypesGiveTheirRightsOnEveryMenuKey)
{
    db().exec(QStringLiteral("DELETE FROM LoginInfo"));
    db().exec(QStringLiteral("DELETE FROM Employees"));
    const struct {
        qint64 type;
        const char* name;
        const char* login;
        const char* rights;
    } logins[] = {
        {1, "Administrator", "boss", "ALLOWED, ADD NEW, EDIT, DELETE, PRINT"},
        {2, "User", "clerk", "NOTHING"},
    };
    for (const auto& l : logins) {
        settings::EmployeeLogin r;
        r.code = QStringLiteral("1");
        r.name = QString::fromLatin1(l.login);
        r.loginName = QString::fromLatin1(l.login);
        r.loginTypeId = l.type;
        r.loginTypeName = QString::fromLatin1(l.name);
        qint64 code = 0;
        ASSERT_EQ(settings::insertEmployeeLogin(db(), r, &code), settings::LoginProblem::None);
        for (const char* key : {"mnuGeneralCOA", "mnuSaleInvoice", "mnuSecurityEmployeeInfo", "mnuAccCRV"}) {
            ASSERT_NE(common::menuPosition(QString::fromLatin1(key)), 0) << key;
            EXPECT_EQ(settings::getRights(db(), QString::fromLatin1(key), code), QString::fromLatin1(l.rights))
                << l.login << " " << key;
        }
    }
}

// The menu before the rights objects builder was added to it: the rights
// objects and rights strings of a database made then.
QStringList menuBeforeTheBuilder()
{
    QStringList keys;
    for (const common::MenuEntry& entry : common::menuTable()) {
        if (entry.keyText() != u"mnuSecLine3" && entry.keyText() != u"mnuSecurityRightsObjects")
            keys << entry.keyText();
    }
    return keys;
}

// Letters for the older menu: `letters` for the named keys, "N" elsewhere.
QString olderLetters(const QStringList& menu, const QHash<QString, QChar>& letters)
{
    QString plain;
    for (const QString& key : menu)
        plain += letters.value(key, QLatin1Char('N'));
    return plain;
}

// After a menu change the builder moves every letter with its menu key: the
// seeded types are composed again (and a missing one added), their logins get
// their type's rights, and other types and logins keep their letters for the
// same commands.
TEST_P(RightsObjectsTest, RebuildingAfterAMenuChangeMovesTheLettersWithTheirKeys)
{
    const QStringList older = menuBeforeTheBuilder();
    ASSERT_EQ(older.size() + 2, qsizetype(common::menuTable().size()));
    db().exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    for (int i = 0; i < older.size(); ++i) {
        db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, MenuName) VALUES (?, ?)"),
                  {i + 1, appshell::scramblePad(older.at(i), 40)});
    }
    // Commands before and after the two new rows, and the new command.
    const QHash<QString, QChar> custom{{QStringLiteral("mnuSaleInvoice"), QLatin1Char('H')},
                                       {QStringLiteral("mnuCompanyInfo"), QLatin1Char('B')},
                                       {QStringLiteral("mnuwinArrange"), QLatin1Char('C')}};
    const QString customStored = appshell::scramblePad(olderLetters(older, custom), 500);

    // A type of the shop's own, and one that took a seeded type's id.
    db().exec(QStringLiteral("INSERT INTO LoginTypes (LoginTypeID, TypeName, RightsString) VALUES (17, ?, ?)"),
              {appshell::scramblePad(QStringLiteral("Cashier"), 50), customStored});
    db().exec(QStringLiteral("UPDATE LoginTypes SET TypeName = ?, RightsString = ? WHERE LoginTypeID = 6"),
              {appshell::scramblePad(QStringLiteral("Bookkeeper"), 50), customStored});
    // A seeded type with wrong letters, and one missing.
    db().exec(QStringLiteral("UPDATE LoginTypes SET RightsString = ? WHERE LoginTypeID = 3"),
              {appshell::scramblePad(QString(500, QLatin1Char('N')), 500)});
    db().exec(QStringLiteral("DELETE FROM LoginTypes WHERE LoginTypeID = 7"));

    const struct {
        qint64 code;
        const char* type;   // nullptr: none stored
    } logins[] = {{61, "Cashier"}, {62, nullptr}, {63, "sales counter"}, {64, "Administrator"}};
    for (const auto& l : logins) {
        db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, 'E')"), {l.code});
        db().exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, LoginType, RightsString)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {l.code, appshell::scramblePad(QStringLiteral("login%1").arg(l.code), 50), l.code,
                   l.type ? QVariant(appshell::scramblePad(QString::fromLatin1(l.type), 50)) : QVariant(),
                   customStored});
    }
    // Before the rebuild the old positions still count.
    EXPECT_EQ(settings::getRights(db(), QStringLiteral("mnuCompanyInfo"), 61), QStringLiteral("ALLOWED, ADD NEW"));

    settings::rebuildRightsObjects(db());

    const db::RecordSet rebuilt = objects("sec_RightsObjects");
    ASSERT_EQ(rebuilt.recordCount(), int(common::menuTable().size()));
    const struct {
        const char* key;
        const char* rights;
    } carried[] = {
        {"mnuSaleInvoice", "ALLOWED, ADD NEW, PRINT"},
        {"mnuCompanyInfo", "ALLOWED, ADD NEW"},
        {"mnuwinArrange", "ALLOWED, EDIT"},
        {"mnuSecurityRightsObjects", "NOTHING"},   // new to the menu
        {"mnuUtilApplications", "NOTHING"},
    };
    for (qint64 code : {61, 62}) {
        for (const auto& c : carried) {
            SCOPED_TRACE(std::to_string(code) + " " + c.key);
            EXPECT_EQ(settings::getRights(db(), QString::fromLatin1(c.key), code), QString::fromLatin1(c.rights));
        }
    }
    const auto typeLetters = [&](qint64 id) {
        return appshell::unscramble(
            db().scalar(QStringLiteral("SELECT RightsString FROM LoginTypes WHERE LoginTypeID = ?"), {id}).toString());
    };
    const auto loginLetters = [&](qint64 code) {
        return appshell::unscramble(
            db().scalar(QStringLiteral("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = ?"), {code}).toString());
    };
    QStringList now;
    for (const common::MenuEntry& entry : common::menuTable())
        now << entry.keyText();
    EXPECT_EQ(typeLetters(17), olderLetters(now, custom));
    EXPECT_EQ(typeLetters(6), olderLetters(now, custom));
    EXPECT_EQ(loginLetters(61), olderLetters(now, custom));

    const auto& seeded = settings::seededLoginTypes();
    EXPECT_EQ(typeLetters(3), settings::composeRightsLetters(seeded[2].rights));
    EXPECT_EQ(typeLetters(7), settings::composeRightsLetters(seeded[6].rights));
    EXPECT_EQ(appshell::unscramble(
                  db().scalar(QStringLiteral("SELECT TypeName FROM LoginTypes WHERE LoginTypeID = 7")).toString()),
              seeded[6].name);
    // Logins of seeded types (any letter case) take their type's rights.
    EXPECT_EQ(loginLetters(63), settings::composeRightsLetters(seeded[3].rights));
    EXPECT_EQ(loginLetters(64), settings::composeRightsLetters(seeded[0].rights));
    EXPECT_EQ(settings::getRights(db(), QStringLiteral("mnuSecurityRightsObjects"), 64),
              QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT"));
}

// With the objects already the menu's, a rebuild leaves the letters of
// logins outside the seeded types exactly as stored.
TEST_P(RightsObjectsTest, RebuildingAnUnchangedMenuKeepsOtherRightsAsStored)
{
    const QString stored = appshell::scramblePad(QStringLiteral("QBNA"), 500);
    db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (71, 'E')"));
    db().exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, RightsString) VALUES (71, ?, 71, ?)"),
              {appshell::scramblePad(QStringLiteral("e71"), 50), stored});
    settings::rebuildRightsObjects(db());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = 71")).toString(),
              stored);
}

ORVEX_DB_TEST(RightsObjectsTest);

} // namespace
} // namespace orvex::test
