#include "DbTest.h"

#include "platform/appshell/TextScrambler.h"
#include "settings/EmployeeLogins.h"
#include "settings/Rights.h"
#include "settings/RightsObjects.h"
#include "common/MenuTable.h"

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

ORVEX_DB_TEST(RightsObjectsTest);

} // namespace
} // namespace orvex::test
