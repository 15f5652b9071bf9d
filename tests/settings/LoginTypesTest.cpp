/*
 * Checks the one-letter coding of command rights and the rights that each seeded login type ends
 * up with. The first two tests need no database: they turn lists of actions into letters, and menu
 * keys with actions into a stored string. The fixture then makes one employee login per seeded
 * type and keeps the employee code the insert hands back. Its tests look a type up by name, ask
 * getRights for a menu key under that code and compare the answer word for word.
 */
#include "DbTest.h"

#include "common/MenuTable.h"
#include "platform/appshell/TextScrambler.h"
#include "settings/EmployeeLogins.h"
#include "settings/LoginTypeSeed.h"
#include "settings/Rights.h"
#include "settings/RightsComposition.h"

#include <QHash>

#include <stdexcept>

namespace orvex::test {
namespace {

using ui::RightsAction;

// These texts are compared whole with the answer of getRights, so the order of the words and the
// comma with one space are part of what is tested.
const QString kEvery = QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT");
const QString kDesk = QStringLiteral("ALLOWED, ADD NEW, EDIT, PRINT");
const QString kKeep = QStringLiteral("ALLOWED, ADD NEW, EDIT");
const QString kPrint = QStringLiteral("ALLOWED, PRINT");
// Opening a screen without any further action is a right of its own, distinct from NOTHING.
const QString kOpen = QStringLiteral("ALLOWED");
const QString kNothing = QStringLiteral("NOTHING");

TEST(RightsCompositionTest, ActionsGiveTheLetterOfTheirWords)
{
    // Each set of actions has one letter, whatever the order. An empty list gives A, not N, so a
    // key listed without actions can still be opened. Print given twice stays E, so duplicates
    // must not add up to another letter.
    const struct {
        QList<RightsAction> actions;
        char letter;
    } cases[] = {
        {{}, 'A'},
        {{RightsAction::AddNew}, 'B'},
        {{RightsAction::Print}, 'E'},
        {{RightsAction::Edit, RightsAction::AddNew}, 'F'},   // order does not matter
        {{RightsAction::AddNew, RightsAction::Edit, RightsAction::Print}, 'M'},
        {{RightsAction::AddNew, RightsAction::Delete, RightsAction::Print}, 'O'},
        {{RightsAction::Print, RightsAction::Delete, RightsAction::Edit}, 'P'},
        {{RightsAction::AddNew, RightsAction::Edit, RightsAction::Delete, RightsAction::Print}, 'Q'},
        {{RightsAction::Print, RightsAction::Print}, 'E'},
    };
    for (const auto& c : cases) {
        // Names the letter in a failure, since the cases share one assertion.
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(settings::rightsLetter(c.actions), QLatin1Char(c.letter));
    }
}

TEST(RightsCompositionTest, KeysPlaceTheirLettersAtTheirMenuPositions)
{
    // The repeated key tells replacing from merging: AddNew alone is B, Edit alone is C, both
    // together are F. The check below expects C, so the second entry must replace the first.
    const QString stored = settings::composeRightsString({
        {QStringLiteral("mnuSaleInvoice"), {RightsAction::AddNew}},
        {QStringLiteral("mnuAccJV"), {RightsAction::Print}},
        {QStringLiteral("mnuSaleInvoice"), {RightsAction::Edit}},   // the later entry counts
    });
    EXPECT_EQ(stored.size(), settings::RightsStringLength);
    // The stored text has a fixed length, but unscrambling must give back exactly one letter per
    // menu row. This has to be an ASSERT, because the loop uses the length of the letters to index
    // the menu table.
    const QString letters = appshell::unscramble(stored);
    ASSERT_EQ(letters.size(), qsizetype(common::menuTable().size()));
    // Menu positions count from 1, while the table and the string count from 0: position 1 reads
    // element 0 of both.
    for (int position = 1; position <= letters.size(); ++position) {
        const QString key = common::menuTable()[size_t(position - 1)].keyText();
        // A key that was not listed gets N, unlike a listed key without actions, which gets A.
        const QChar expected = key == u"mnuSaleInvoice" ? QLatin1Char('C')
            : key == u"mnuAccJV"                        ? QLatin1Char('E')
                                                        : QLatin1Char('N');
        EXPECT_EQ(letters.at(position - 1), expected) << key.toStdString();
    }
    // The action list is empty here, so the unknown key alone has to cause the exception.
    EXPECT_THROW(settings::composeRightsString({{QStringLiteral("mnuNoSuchCommand"), {}}}), std::invalid_argument);
    // Keys match exactly, as the menu table finds them.
    EXPECT_THROW(settings::composeRightsString({{QStringLiteral("MNUSALEINVOICE"), {}}}), std::invalid_argument);
}

// A login of each seeded type, made through the employees rules (which copy
// the type's rights), asked for the rights of representative commands.
class LoginTypesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both tables start empty, so the logins made below are the only ones. LoginInfo rows
        // carry an employee code and are cleared before the employees.
        db().exec(QStringLiteral("DELETE FROM LoginInfo"));
        db().exec(QStringLiteral("DELETE FROM Employees"));
        for (const settings::SeededLoginType& type : settings::seededLoginTypes()) {
            settings::EmployeeLogin r;
            // The same code is passed for each type, so it cannot tell the logins apart; lookups
            // use the code that the insert writes to its last argument.
            r.code = QStringLiteral("1");
            r.name = type.name;
            r.loginName = type.name;
            r.loginTypeId = type.id;
            r.loginTypeName = type.name;
            r.password = QStringLiteral("pw");
            qint64 code = 0;
            // A failed ASSERT leaves SetUp, and GoogleTest then skips the test body, so no test
            // works with a half-filled m_codes.
            ASSERT_EQ(settings::insertEmployeeLogin(db(), r, &code), settings::LoginProblem::None);
            m_codes.insert(type.name, code);
        }
    }

    // QHash::value gives 0 for a type that was not inserted, which would ask for the rights of
    // employee 0. Check the type name first when it is typed by hand.
    QString rights(const QString& type, const QString& key) { return settings::getRights(db(), key, m_codes.value(type)); }

    QHash<QString, qint64> m_codes;
};

TEST_P(LoginTypesTest, EachTypeHasTheRightsOfItsDesk)
{
    const struct {
        const char* type;
        const char* key;
        // Refers to the constants at the top, which outlive the table.
        const QString& rights;
    } cases[] = {
        {"Administrator", "mnuGeneralCOA", kEvery},
        {"Administrator", "mnuSaleInvoice", kEvery},
        {"Administrator", "mnuSecurityEmployeeInfo", kEvery},
        {"Administrator", "mnuSecurityRightsObjects", kEvery},
        {"Administrator", "mnuUtilRestoreDatabase", kEvery},

        {"User", "mnuSaleInvoice", kNothing},
        {"User", "mnuGeneralCOA", kNothing},
        {"User", "mnuGeneral_Logoff", kNothing},

        {"Manager", "mnuSaleInvoice", kEvery},
        {"Manager", "mnuPurchaseReturn", kEvery},
        {"Manager", "mnuAccJV", kEvery},
        {"Manager", "mnuGeneralCOA", kEvery},
        {"Manager", "mnuItemsRateUpdater", kEvery},
        {"Manager", "mnuRptAcc_TrialBalance", kEvery},

        {"Sales Counter", "mnuSaleInvoice", kDesk},
        {"Sales Counter", "mnuSaleReturn", kDesk},
        {"Sales Counter", "mnuAccCRV", kDesk},
        {"Sales Counter", "mnuCustomerInfo", kKeep},
        {"Sales Counter", "mnuItemsInfo", kOpen},
        {"Sales Counter", "mnuRptSaleSummary", kPrint},
        {"Sales Counter", "mnuRptSaleRDetail", kPrint},
        {"Sales Counter", "mnuGeneral_Logoff", kOpen},
        {"Sales Counter", "mnuAccCPV", kNothing},
        {"Sales Counter", "mnuPurchaseInvoice", kNothing},
        {"Sales Counter", "mnuGeneralCOA", kNothing},
        {"Sales Counter", "mnuRptAcc_TrialBalance", kNothing},

        {"Purchase and Store", "mnuPurchaseInvoice", kDesk},
        {"Purchase and Store", "mnuPurchaseReturn", kDesk},
        {"Purchase and Store", "mnuStockReceive", kDesk},
        {"Purchase and Store", "mnuStockIssue", kDesk},
        {"Purchase and Store", "mnuItemsInfo", kKeep},
        {"Purchase and Store", "mnuSupplierInfo", kKeep},
        {"Purchase and Store", "mnuRptItemStockSummary", kPrint},
        {"Purchase and Store", "mnuItemsBarCode", kPrint},
        {"Purchase and Store", "mnuSaleInvoice", kNothing},
        {"Purchase and Store", "mnuAccJV", kNothing},

        {"Accounts", "mnuGeneralCOA", kDesk},
        {"Accounts", "mnuAccCPV", kDesk},
        {"Accounts", "mnuAccCRV", kDesk},
        {"Accounts", "mnuAccJV", kDesk},
        {"Accounts", "mnuSupplierInfo", kKeep},
        {"Accounts", "mnuRptAcc_BalanceSheet", kPrint},
        {"Accounts", "mnuRptSaleSummary", kPrint},
        {"Accounts", "mnuRptItemStockLedger", kPrint},
        {"Accounts", "mnuSaleInvoice", kNothing},
        {"Accounts", "mnuStockIssue", kNothing},

        {"View and Print", "mnuSaleInvoice", kPrint},
        {"View and Print", "mnuGeneralCOA", kPrint},
        {"View and Print", "mnuAccJV", kPrint},
        {"View and Print", "mnuRptAcc_TrialBalance", kPrint},
        {"View and Print", "mnuGeneral_Logoff", kOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.key);
        // Position 0 means that the key is not in the menu. Without this check a mistyped key
        // could pass for a forbidden one in the NOTHING rows.
        ASSERT_NE(common::menuPosition(QString::fromLatin1(c.key)), 0);
        // Guards against the 0 that rights() would otherwise look up for a mistyped type name.
        ASSERT_TRUE(m_codes.contains(QString::fromLatin1(c.type)));
        EXPECT_EQ(rights(QString::fromLatin1(c.type), QString::fromLatin1(c.key)), c.rights);
    }
}

// Only the administrator may open the administration screens.
TEST_P(LoginTypesTest, OnlyTheAdministratorHasTheAdministrationScreens)
{
    // Pairs each seeded type with each administration key, so a type or key added to those lists
    // is tested without a change here.
    for (const settings::SeededLoginType& type : settings::seededLoginTypes()) {
        for (const QString& key : settings::administrationMenuKeys()) {
            SCOPED_TRACE((type.name + QLatin1Char(' ') + key).toStdString());
            ASSERT_NE(common::menuPosition(key), 0);
            // The administrator is recognised by id 1, not by name. For the other types even a
            // bare ALLOWED would fail, since the whole text must be NOTHING.
            EXPECT_EQ(rights(type.name, key), type.id == 1 ? kEvery : kNothing);
        }
    }
}

ORVEX_DB_TEST(LoginTypesTest);

} // namespace
} // namespace orvex::test
