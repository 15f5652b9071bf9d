/*
 * Checks how a login's rights string turns into a list of permitted actions. The first two tests
 * call rightsText directly and need no database. RightsTest fills the object, employee and login
 * tables itself, then asks getRights for a menu key and an employee, so a result depends on the
 * object's position, the letter found there and what that letter grants. Login type rights are
 * read both from rows the test adds and from a seeded row.
 */
#include "DbTest.h"

#include "common/MenuTable.h"
#include "platform/appshell/TextScrambler.h"
#include "settings/Rights.h"

namespace orvex::test {
namespace {

using appshell::scramblePad;
using appshell::unscramble;
using settings::getRights;
using settings::loginTypeRights;
using settings::rightsText;

TEST(RightsTextTest, LetterTable)
{
    // The b and q rows show that case is ignored. The rows after q are input that grants nothing:
    // a letter past the range, a digit, a blank, a null string, and two letters that would each be
    // valid alone.
    const struct {
        QString letter;
        const char* text;
    } cases[] = {
        {QStringLiteral("A"), "ALLOWED"},
        {QStringLiteral("B"), "ALLOWED, ADD NEW"},
        {QStringLiteral("b"), "ALLOWED, ADD NEW"},
        {QStringLiteral("C"), "ALLOWED, EDIT"},
        {QStringLiteral("D"), "ALLOWED, DELETE"},
        {QStringLiteral("E"), "ALLOWED, PRINT"},
        {QStringLiteral("F"), "ALLOWED, ADD NEW, EDIT"},
        {QStringLiteral("G"), "ALLOWED, ADD NEW, DELETE"},
        {QStringLiteral("H"), "ALLOWED, ADD NEW, PRINT"},
        {QStringLiteral("I"), "ALLOWED, EDIT, DELETE"},
        {QStringLiteral("J"), "ALLOWED, EDIT, PRINT"},
        {QStringLiteral("K"), "ALLOWED, DELETE, PRINT"},
        {QStringLiteral("L"), "ALLOWED, ADD NEW, EDIT, DELETE"},
        {QStringLiteral("M"), "ALLOWED, ADD NEW, EDIT, PRINT"},
        {QStringLiteral("N"), "NOTHING"},
        {QStringLiteral("O"), "ALLOWED, ADD NEW, DELETE, PRINT"},
        {QStringLiteral("P"), "ALLOWED, EDIT, DELETE, PRINT"},
        {QStringLiteral("q"), "ALLOWED, ADD NEW, EDIT, DELETE, PRINT"},
        {QStringLiteral("R"), "NOTHING"},
        {QStringLiteral("1"), "NOTHING"},
        {QStringLiteral(" "), "NOTHING"},
        {QString(), "NOTHING"},
        {QStringLiteral("AB"), "NOTHING"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rightsText(c.letter), QString::fromLatin1(c.text)) << c.letter.toStdString();
}

// Each of the four actions appears in exactly the eight letters that grant it,
// so the sixteen letters other than N cover every combination once.
TEST(RightsTextTest, LettersCoverEveryCombinationOnce)
{
    // Four independent actions give 2 x 2 x 2 x 2 = 16 combinations. Two letters with the same
    // text would collapse into one set entry and leave fewer than 16.
    QSet<QString> seen;
    for (char16_t c = u'A'; c <= u'Q'; ++c) {
        // N grants nothing, so its text would fail the ALLOWED check below and add a seventeenth
        // entry.
        if (c == u'N')
            continue;
        const QString text = rightsText(QString(QChar(c)));
        EXPECT_TRUE(text.startsWith(QLatin1String("ALLOWED"))) << text.toStdString();
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 16);
}

class RightsTest : public DbTest {
protected:
    // The caller picks the id so that a test controls which letter of a rights string belongs to
    // the object. The texts are stored scrambled and padded, as the login names and rights strings
    // are.
    void addObject(int id, const QString& menuKey)
    {
        db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {id, scramblePad(menuKey, 40), scramblePad(QStringLiteral("Form"), 15), scramblePad(menuKey, 40),
                   scramblePad(QStringLiteral("NA"), 20)});
    }

    // An employee with a login whose rights string holds `letters` (null for
    // a login without one).
    void addLogin(qint64 code, const QVariant& letters)
    {
        // The code doubles as the login id further down, so one number identifies both the
        // employee and the login.
        db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
                  {code, QStringLiteral("Emp %1").arg(code)});
        // A typed null QVariant is bound as NULL. In Qt 6 a QVariant that holds a null QString is
        // not itself null, so passing QString() takes the other branch and stores a padded empty
        // string. Logins 2 and 3 below rely on that difference.
        const QVariant stored = letters.isNull() ? QVariant(QMetaType::fromType<QString>())
                                                 : QVariant(scramblePad(letters.toString(), 500));
        db().exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, Password, LoginType, RightsString)"
                                 " VALUES (?, ?, ?, ?, ?, ?)"),
                  {code, scramblePad(QStringLiteral("login%1").arg(code), 50), code, QString(), QString(), stored});
    }

    // Clearing after the base set-up leaves the tests in control of object ids and employee codes.
    // LoginTypes is left alone because the last test reads type 1 from it.
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
        db().exec(QStringLiteral("DELETE FROM LoginInfo"));
        db().exec(QStringLiteral("DELETE FROM Employees"));
    }
};

// The string starts A, C, b, Q, so object 1 reads A, object 2 reads C and object 3 reads b. If
// object 4 decided for the repeated key, the answer would be the full rights of Q instead of ADD
// NEW.
TEST_P(RightsTest, LooksUpTheLetterAtTheObjectsPosition)
{
    addObject(1, QStringLiteral("mnu_General"));
    addObject(2, QStringLiteral("mnuGeneralCOA"));
    addObject(3, QStringLiteral("mnuSaleInvoice"));
    addObject(4, QStringLiteral("mnuSaleInvoice"));   // a second object of one key: the first decides
    addObject(41, QStringLiteral("mnuAccJV"));
    addLogin(1, QStringLiteral("ACbQ") + QString(36, QLatin1Char('N')));   // 40 letters
    addLogin(2, QString());
    addLogin(3, QVariant());

    const struct {
        const char* key;
        qint64 employee;
        const char* rights;
    } cases[] = {
        {"mnu_General", 1, "ALLOWED"},
        {"mnuGeneralCOA", 1, "ALLOWED, EDIT"},
        {"mnuSaleInvoice", 1, "ALLOWED, ADD NEW"},
        {"MNUSALEINVOICE", 1, "ALLOWED, ADD NEW"},
        {"mnusaleinvoice", 1, "ALLOWED, ADD NEW"},
        {"mnuAccJV", 1, "NOTHING"},          // past the 40th letter
        {"mnuUnknown", 1, "NOTHING"},
        {"", 1, "NOTHING"},
        {"mnuGeneralCOA", 2, "NOTHING"},     // empty rights string
        {"mnuGeneralCOA", 3, "NOTHING"},     // null rights string
        {"mnuGeneralCOA", 99, "NOTHING"},    // no login
    };
    for (const auto& c : cases)
        EXPECT_EQ(getRights(db(), QString::fromLatin1(c.key), c.employee), QString::fromLatin1(c.rights))
            << c.key << " / " << c.employee;
}

// A string of 500 letters Q still yields nothing when the key has no object row to give it a
// position.
TEST_P(RightsTest, NoRightsObjectsMeansNothing)
{
    addLogin(1, QString(500, QLatin1Char('Q')));
    EXPECT_EQ(getRights(db(), QStringLiteral("mnuSaleInvoice"), 1), QStringLiteral("NOTHING"));
}

TEST_P(RightsTest, LoginTypeRightsGiveTheStoredStringOrTheDefault)
{
    const QString stored = scramblePad(QStringLiteral("QQN"), 500);
    // Ids 17 and 18 are chosen by hand and must stay clear of the seeded login types, which count
    // up from 1.
    db().exec(QStringLiteral("INSERT INTO LoginTypes (LoginTypeID, TypeName, RightsString) VALUES (?, ?, ?)"),
              {17, scramblePad(QStringLiteral("Seventeen"), 50), stored});
    db().exec(QStringLiteral("INSERT INTO LoginTypes (LoginTypeID, TypeName, RightsString) VALUES (?, ?, NULL)"),
              {18, scramblePad(QStringLiteral("Eighteen"), 50)});

    EXPECT_EQ(loginTypeRights(db(), 17), stored);   // character for character, not unscrambled

    // Type 18 has a NULL string, while 99 and 0 are not inserted here. The three share one
    // default, which has its full width before unscrambling and N at each of the 500 places after
    // it.
    for (qint64 id : {qint64(18), qint64(99), qint64(0)}) {
        const QString fallback = loginTypeRights(db(), id);
        EXPECT_EQ(fallback.size(), 500) << id;
        EXPECT_EQ(unscramble(fallback), QString(500, QLatin1Char('N'))) << id;
    }
    // The administrator type grants everything on every menu command.
    EXPECT_EQ(unscramble(loginTypeRights(db(), 1)), QString(qsizetype(common::menuTable().size()), QLatin1Char('Q')));
}

// GoogleTest runs TEST_P cases only for an instantiated suite, so a fixture without such a line
// would not be exercised.
ORVEX_DB_TEST(RightsTest);

} // namespace
} // namespace orvex::test
