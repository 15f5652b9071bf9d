/*
 * Checks the item rules at two levels: loose rate arithmetic and field checks on plain values,
 * then code numbering, duplicate checks and saves against a database. The refusal tables start
 * from a valid entry, damage it in one lambda and compare both the refused field and the exact
 * message, so the order and the wording of the checks are pinned. In the database tests, group()
 * and item() write rows with plain SQL, past the rules, while entry() builds the input that
 * checkItem, insertItem and updateItem judge.
 */
#include "DbTest.h"

#include "catalogue/ItemRules.h"

namespace orvex::test {
namespace {

using namespace catalogue;

// A loose rate is the pack rate divided by the pack size, kept to 4 places with trailing zeros
// dropped: 100 / 12 gives 8.3333 and 150 / 12 gives 12.5, not 12.5000.
TEST(LooseRates, FollowThePackRatesWhenBothAreAboveZero)
{
    struct Case {
        const char* inUnit;
        const char* pRate;
        const char* sRate;
        const char* pRate2;
        const char* sRate2;
    };
    // The pack of 3 shows rounding both ways: 1 / 3 goes down to 0.3333 and 2 / 3 goes up to
    // 0.6667. An empty text counts like 0, for the pack size as for a rate.
    const Case cases[] = {
        {"12", "100", "150", "8.3333", "12.5"},
        {"0", "100", "150", "7", "9"},     // no pack size: the loose rates stay
        {"", "100", "150", "7", "9"},
        {"12", "0", "150", "7", "12.5"},   // each rate on its own
        {"12", "100", "", "8.3333", "9"},
        {"3", "1", "2", "0.3333", "0.6667"},
        {"8", "1", "0.0004", "0.125", "0"},  // 0.00005 to 4 places: the half goes to the even 0
    };
    for (const Case& c : cases) {
        // The last two arguments are the loose rates as they stand before the calculation. No
        // division in the table yields 7 or 9, so an expected 7 or 9 means that this rate was left
        // alone.
        const LooseRates loose = calcLooseRates(QString::fromLatin1(c.inUnit), QString::fromLatin1(c.pRate),
                                                QString::fromLatin1(c.sRate), QStringLiteral("7"), QStringLiteral("9"));
        EXPECT_EQ(loose.pRate2, QString::fromLatin1(c.pRate2)) << c.inUnit << " " << c.pRate;
        EXPECT_EQ(loose.sRate2, QString::fromLatin1(c.sRate2)) << c.inUnit << " " << c.sRate;
    }
}

// Gives an entry that passes the checks of both forms. It is returned by value, so a case can
// damage its own copy. The Urdu name is left empty, and the entry still passes.
ItemEntry validFull()
{
    ItemEntry e;
    e.code = QStringLiteral("1");
    e.barCode = QStringLiteral("1");
    e.name = QStringLiteral("Soap");
    e.inUnit = QStringLiteral("12");
    // Each of these must be above zero, as the cases with "0" show. A loose rate of 1 beside a
    // pack rate of 1 and a pack size of 12 also passes the full form, so validateItem does not
    // compare the loose rates with the pack rates.
    e.pRate = e.sRate = e.reOrder = e.pRate2 = e.sRate2 = QStringLiteral("1");
    // The ids need only be present for validateItem, which gets no database to look them up in.
    e.groupId = 1;
    e.companyId = 1;
    e.rackId = 1;
    return e;
}

// The checks in their order: each case breaks one value of an otherwise
// valid item and names the field refused and its message.
TEST(ItemValidation, RefusesTheFirstFault)
{
    // breakIt changes the entry in place; field and text are the two parts of the problem expected
    // back. A case that should pass expects ItemField::None and an empty text.
    struct Case {
        ItemForm form;
        std::function<void(ItemEntry&)> breakIt;
        ItemField field;
        const char* text;
    };
    // Rows with two faults fix the order: a missing group is reported before a missing company, a
    // missing company before an empty code, and a zero purchase rate before an empty sales rate.
    // The spaces around some messages are part of the comparison.
    const Case cases[] = {
        {ItemForm::Full, [](ItemEntry& e) { e.groupId.reset(); e.companyId.reset(); }, ItemField::Group,
         "Please Select a Valid Group"},
        {ItemForm::Full, [](ItemEntry& e) { e.companyId.reset(); e.code.clear(); }, ItemField::Company,
         "Please Select a Valid Company"},
        {ItemForm::Full, [](ItemEntry& e) { e.rackId.reset(); }, ItemField::Rack, "Please Select a Valid Rack"},
        {ItemForm::Full, [](ItemEntry& e) { e.code = QStringLiteral("  "); }, ItemField::Code,
         " Please Enter The Valid Item Code "},
        {ItemForm::Full, [](ItemEntry& e) { e.code = QStringLiteral("0"); }, ItemField::Code,
         " Please Enter The Valid Item Code "},
        {ItemForm::Full, [](ItemEntry& e) { e.code = QStringLiteral("12.5"); }, ItemField::Code,
         " Please Enter The Valid Item Code "},
        {ItemForm::Full, [](ItemEntry& e) { e.barCode = QStringLiteral(" "); }, ItemField::BarCode,
         " Please Enter The Item Bar Code "},
        {ItemForm::Full, [](ItemEntry& e) { e.name = QStringLiteral("   "); }, ItemField::Name,
         " Please Enter The Item Title "},
        {ItemForm::Full, [](ItemEntry& e) { e.inUnit.clear(); }, ItemField::InUnit, " Please Enter The Item In Units "},
        {ItemForm::Full, [](ItemEntry& e) { e.inUnit = QStringLiteral("0"); }, ItemField::InUnit,
         " Please Enter The Item In Units "},
        {ItemForm::Full, [](ItemEntry& e) { e.pRate = QStringLiteral("0"); e.sRate.clear(); }, ItemField::PRate,
         " Please Enter The Item Pack Purchase Rate"},
        {ItemForm::Full, [](ItemEntry& e) { e.sRate.clear(); }, ItemField::SRate,
         " Please Enter The Item Pack Sales Rate"},
        {ItemForm::Full, [](ItemEntry& e) { e.reOrder = QStringLiteral("0"); }, ItemField::ReOrder,
         " Please Enter The Item Purchase Re-Order Level"},
        {ItemForm::Full, [](ItemEntry& e) { e.pRate2 = QStringLiteral("0"); }, ItemField::PRate2,
         " Please Enter The Item Lose Purchase Rate"},
        {ItemForm::Full, [](ItemEntry& e) { e.sRate2 = QStringLiteral("0"); }, ItemField::SRate2,
         " Please Enter The Item Lose Sales Rate"},
        {ItemForm::Full, [](ItemEntry&) {}, ItemField::None, ""},
        // The simple form has no company, rack, barcode, re-order or loose rates.
        {ItemForm::Simple, [](ItemEntry& e) { e.companyId.reset(); e.rackId.reset(); e.barCode.clear();
                                                // On the full form each of these gaps would be a
                                                // refusal of its own; here all of them together must
                                                // pass.
                                                e.reOrder.clear(); e.pRate2.clear(); e.sRate2.clear(); },
         ItemField::None, ""},
        {ItemForm::Simple, [](ItemEntry& e) { e.pRate.clear(); }, ItemField::PRate,
         " Please Enter The Item Purchase Rate"},
        {ItemForm::Simple, [](ItemEntry& e) { e.sRate = QStringLiteral("abc"); }, ItemField::SRate,
         " Please Enter The Item Sales Rate"},
        {ItemForm::Simple, [](ItemEntry& e) { e.inUnit = QStringLiteral("dozen"); }, ItemField::InUnit,
         " Please Enter The Item In Units "},
    };
    // The position of the row, from 0, is printed on a failure because several rows share the same
    // field and message.
    int n = 0;
    for (const Case& c : cases) {
        // A fresh entry for each row keeps the damage of one case out of the next.
        ItemEntry e = validFull();
        c.breakIt(e);
        const ItemProblem problem = validateItem(e, c.form);
        EXPECT_EQ(problem.field, c.field) << "case " << n;
        EXPECT_EQ(problem.text, QString::fromLatin1(c.text)) << "case " << n;
        ++n;
    }
}

// Fixture for the tests that need rows. Its helpers set up states without going through
// insertItem, so a fault in the saving code cannot hide in the preparation.
class ItemRulesTest : public DbTest {
protected:
    // Adds a group of type 1, an item group, unless told otherwise. The numbering test passes 2 to
    // get a group whose items must not count.
    qint64 group(const QString& name, int type = 1)
    {
        // Stepping m_code gives each group of a test its own GroupCode: 1, 2, 3. GoogleTest builds
        // a new fixture object per test, so the count starts again from 0.
        return db().insertReturningId(QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (?, ?, ?)"),
                                      {++m_code, name, type}, QStringLiteral("GroupID"));
    }
    // Writes a bare item row with no duplicate check and no rates.
    qint64 item(qint64 groupId, int code, const QString& name, const QString& barCode = {})
    {
        // An empty barcode goes in as NULL, the same state a save from the simple form leaves
        // behind.
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, ItemName, BarCode, GroupID) VALUES (?, ?, ?, ?)"),
            {code, name, barCode.isEmpty() ? QVariant() : QVariant(barCode), groupId}, QStringLiteral("ItemID"));
    }
    // A valid entry with the four values that the duplicate checks look at. The rest, such as the
    // pack size of 12, comes from validFull(). The id is not set here; a test that updates must
    // fill it in from the save.
    ItemEntry entry(qint64 groupId, const QString& code, const QString& name, const QString& barCode)
    {
        ItemEntry e = validFull();
        e.groupId = groupId;
        e.code = code;
        e.name = name;
        e.barCode = barCode;
        return e;
    }
    int m_code = 0;
};

// The next code is the highest code among items of type 1 groups plus one, and 1 when there are no
// items. With codes 5, 41 and 99, the 99 belongs to a type 2 group and drops out, so 41 + 1 = 42.
TEST_P(ItemRulesTest, NextCodeCountsItemsOfItemGroupsOnly)
{
    EXPECT_EQ(nextItemCode(db()), 1);
    const qint64 soaps = group(QStringLiteral("Soaps"));
    const qint64 oils = group(QStringLiteral("Oils"));
    // Oils holds the highest code that counts, so leaving out discontinued groups would give 6
    // instead of 42.
    db().exec(QStringLiteral("UPDATE Groups SET Discontinue = 1 WHERE GroupID = ?"), {oils});
    const qint64 services = group(QStringLiteral("Services"), 2);
    item(soaps, 5, QStringLiteral("Soap"));
    item(oils, 41, QStringLiteral("Oil"));
    item(services, 99, QStringLiteral("Repair"));
    EXPECT_EQ(nextItemCode(db()), 42) << "discontinued item groups count, other types do not";
}

// Both comparisons ignore case: "AB-1" clashes with the stored "ab-1" even from another group, and
// " ROSE " clashes with "Rose" after trimming, but only inside Soaps.
TEST_P(ItemRulesTest, BarcodeUniqueEverywhereNameWithinItsGroup)
{
    const qint64 soaps = group(QStringLiteral("Soaps"));
    const qint64 oils = group(QStringLiteral("Oils"));
    item(soaps, 1, QStringLiteral("Rose"), QStringLiteral("ab-1"));
    const auto check = [&](const ItemEntry& e) { return checkItem(db(), e, ItemForm::Full); };

    EXPECT_EQ(check(entry(oils, QStringLiteral("2"), QStringLiteral("Lily"), QStringLiteral("AB-1"))).text,
              QStringLiteral("This Bar Code Already Exists"));
    EXPECT_EQ(check(entry(soaps, QStringLiteral("2"), QStringLiteral(" ROSE "), QStringLiteral("x"))).text,
              QStringLiteral("Item Name or Title Already Exists"));
    EXPECT_FALSE(check(entry(oils, QStringLiteral("2"), QStringLiteral("Rose"), QStringLiteral("x"))).refused())
        << "the same name in another group";
    // The simple form has no barcode to compare.
    EXPECT_FALSE(checkItem(db(), entry(oils, QStringLiteral("2"), QStringLiteral("Lily"), QStringLiteral("AB-1")),
                           ItemForm::Simple)
                     .refused());

    // Saved unchanged, an item passes its own checks.
    const ItemSave saved = insertItem(db(), entry(oils, QStringLiteral("2"), QStringLiteral("Lily"), QStringLiteral("L")),
                                      ItemForm::Full);
    // The edit below needs the id of this save, so the test stops here if the save was refused.
    ASSERT_FALSE(saved.problem.refused()) << saved.problem.text.toStdString();
    ItemEntry edited = entry(oils, QStringLiteral("2"), QStringLiteral("Lily"), QStringLiteral("L"));
    // With the id set, the item's own row does not count as a duplicate of its code 2, its name or
    // its barcode "L".
    edited.id = saved.id;
    EXPECT_FALSE(updateItem(db(), edited, ItemForm::Full).problem.refused());
    // Code 1 belongs to Rose in the other group, so codes are compared across groups. An update
    // refuses a taken code, whereas an insert moves on to the next one, as the following test
    // shows.
    edited.code = QStringLiteral("1");
    EXPECT_EQ(updateItem(db(), edited, ItemForm::Full).problem.text, QStringLiteral("Item Code Already Exists"));
}

// A code offered at New that another workstation has saved meanwhile is
// taken again at the save.
TEST_P(ItemRulesTest, InsertRetakesACodeTakenMeanwhile)
{
    const qint64 soaps = group(QStringLiteral("Soaps"));
    // The second connection plays the other workstation; its insert must be visible to db() for
    // the clash to arise.
    auto other = openSecondConnection();
    const QString offered = QString::number(nextItemCode(db()));
    ASSERT_FALSE(insertItem(*other, entry(soaps, offered, QStringLiteral("Rose"), QStringLiteral("R")), ItemForm::Full)
                     .problem.refused());
    // Both entries carry the offered code 1. Rose already has it, so this insert succeeds with 2
    // instead of refusing.
    const ItemSave mine =
        insertItem(db(), entry(soaps, offered, QStringLiteral("Lily"), QStringLiteral("L")), ItemForm::Full);
    EXPECT_FALSE(mine.problem.refused());
    // The result carries the code really stored, which differs from the one in the entry, so a
    // caller has to show this one.
    EXPECT_EQ(mine.code, 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ItemCode FROM Items WHERE ItemName = 'Lily'")).toInt(), 2);
}

// The entry still carries the loose rates of 1 from validFull(). The simple form has no boxes for
// them, so the save replaces them with 100 / 12 and 150 / 12.
TEST_P(ItemRulesTest, TheSimpleFormWritesLooseRatesThatFollowThePack)
{
    const qint64 soaps = group(QStringLiteral("Soaps"));
    // The outer spaces must be gone in the row, while the apostrophe, which would end an SQL
    // string literal, must arrive unchanged.
    ItemEntry e = entry(soaps, QStringLiteral("1"), QStringLiteral("  Rose's  "), QString());
    e.inUnit = QStringLiteral("12");
    e.pRate = QStringLiteral("100");
    e.sRate = QStringLiteral("150");
    const ItemSave saved = insertItem(db(), e, ItemForm::Simple);
    ASSERT_FALSE(saved.problem.refused());
    const db::RecordSet row = db().query(QStringLiteral("SELECT * FROM Items WHERE ItemID = ?"), {saved.id});
    EXPECT_EQ(row.field(QStringLiteral("ItemName")).toString(), QStringLiteral("Rose's"));
    EXPECT_DOUBLE_EQ(row.field(QStringLiteral("PRate2")).toDouble(), 8.3333);
    EXPECT_DOUBLE_EQ(row.field(QStringLiteral("SRate2")).toDouble(), 12.5);
    // The empty barcode text is stored as NULL, not as an empty string.
    EXPECT_TRUE(row.field(QStringLiteral("BarCode")).isNull());
    EXPECT_DOUBLE_EQ(row.field(QStringLiteral("InUnit")).toDouble(), 12);
}

// Hostile figures and texts are refused by the rules, naming the box, and
// nothing is written: on SQLite as on PostgreSQL.
TEST_P(ItemRulesTest, RefusesFiguresAndTextsTheColumnsCannotHold)
{
    const qint64 soaps = group(QStringLiteral("Soaps"));
    // A 1 with 400 zeros lies beyond the range of a double, about 1.8e308. It is therefore refused
    // as no storable number, not as one that is too large.
    const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    // std::function is needed here because one of the lambdas captures huge, and a capturing
    // lambda does not convert to a plain function pointer.
    struct Case {
        ItemForm form;
        std::function<void(ItemEntry&)> breakIt;
        ItemField field;
        const char* text;
    };
    // Limits are tried on both sides where it matters: a name of 75 characters passes and 76 is
    // refused, code 2147483647 passes and 2147483648 is refused. In the simple form row the typed
    // rate is in range, but 999999999 / 0.0001 gives a loose rate of 9,999,999,990,000; the
    // refusal names the pack rate because that form has no loose box.
    const Case cases[] = {
        {ItemForm::Full, [&](ItemEntry& e) { e.pRate = huge; }, ItemField::PRate,
         "Pack Purchase Rate is not a number that can be stored."},
        {ItemForm::Full, [](ItemEntry& e) { e.sRate = QStringLiteral("1000000000000"); }, ItemField::SRate,
         "Pack Sale Rate is too large: a figure must be below 1,000,000,000,000."},
        {ItemForm::Full, [](ItemEntry& e) { e.reOrder = QStringLiteral("5000000000000"); }, ItemField::ReOrder,
         "Re-Order QTY (in Loose) is too large: a figure must be below 1,000,000,000,000."},
        {ItemForm::Full, [](ItemEntry& e) { e.sRate2 = QStringLiteral("1e12") + QString(12, QLatin1Char('0')); },
         ItemField::None, ""},   // the leading number is 1: a sound rate
        {ItemForm::Simple, [](ItemEntry& e) { e.inUnit = QStringLiteral("0.0001"); e.pRate = QStringLiteral("999999999"); },
         ItemField::PRate, "Purchase Rate is too large: a figure must be below 1,000,000,000,000."},
        {ItemForm::Full, [](ItemEntry& e) { e.name = QString(76, QLatin1Char('n')); }, ItemField::Name,
         "Item Title can hold at most 75 characters; 76 were typed."},
        {ItemForm::Full, [](ItemEntry& e) { e.name = QString(75, QLatin1Char('n')); }, ItemField::None, ""},
        {ItemForm::Full, [](ItemEntry& e) { e.barCode = QString(31, QLatin1Char('7')); }, ItemField::BarCode,
         "Item Bar Code can hold at most 30 characters; 31 were typed."},
        {ItemForm::Full, [](ItemEntry& e) { e.urduName = QString(76, QChar(0x0627)); }, ItemField::UrduName,
         "Title In Urdu can hold at most 75 characters; 76 were typed."},
        {ItemForm::Full, [](ItemEntry& e) { e.name = QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"); },
         ItemField::Name,
         "Item Title holds a character that cannot be stored (a NUL or a broken Unicode character). Please type it "
         "again."},
        {ItemForm::Full, [](ItemEntry& e) { e.urduName = QStringLiteral("A") + QChar(0) + QStringLiteral("B"); },
         ItemField::UrduName,
         "Title In Urdu holds a character that cannot be stored (a NUL or a broken Unicode character). Please type "
         "it again."},
        // Codes are whole numbers of 32 bits on both databases.
        {ItemForm::Full, [](ItemEntry& e) { e.code = QStringLiteral("2147483648"); }, ItemField::Code,
         "Item Code is too large: a code must be below 2,147,483,648."},
        {ItemForm::Simple, [](ItemEntry& e) { e.code = QStringLiteral("999999999999999999"); }, ItemField::Code,
         "Item Code is too large: a code must be below 2,147,483,648."},
        {ItemForm::Full, [](ItemEntry& e) { e.code = QStringLiteral("2147483647"); }, ItemField::None, ""},
    };
    // The counter gives each row its own code, name and barcode, so items accepted by earlier rows
    // cause no duplicate refusals later.
    int code = 0;
    for (const Case& c : cases) {
        ItemEntry e = entry(soaps, QString::number(++code), QStringLiteral("Item %1").arg(code),
                            QStringLiteral("B%1").arg(code));
        c.breakIt(e);
        // Accepted items stay in the table, so the count is taken around each insert and the
        // difference compared: 1 for an accepted row, 0 for a refused one.
        const qint64 before = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toLongLong();
        const ItemSave saved = insertItem(db(), e, c.form);
        EXPECT_EQ(saved.problem.field, c.field) << c.text << " got " << saved.problem.text.toStdString();
        EXPECT_EQ(saved.problem.text, QString::fromUtf8(c.text));
        const qint64 after = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toLongLong();
        EXPECT_EQ(after - before, c.field == ItemField::None ? 1 : 0) << c.text;
    }

    // The highest code taken: a new item whose code is taken meanwhile would
    // get the next one, which neither the code box nor the column holds.
    const ItemSave next =
        insertItem(db(), entry(soaps, QStringLiteral("2147483647"), QStringLiteral("Last"), QStringLiteral("BL")),
                   ItemForm::Full);
    // Code 2147483647 is in the table because the last row above was accepted, so the next code
    // would be 2147483648. The limit named here, 1,000,000,000, is lower than the one named when
    // the typed code itself is too large.
    EXPECT_EQ(next.problem.field, ItemField::Code);
    EXPECT_EQ(next.problem.text, QStringLiteral("Item Code is too large: a code must be below 1,000,000,000."));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE ItemName = 'Last'")).toLongLong(), 0);
}

// GoogleTest runs TEST_P bodies only for a suite that is instantiated with parameters, so a new
// database fixture needs such a line as well.
ORVEX_DB_TEST(ItemRulesTest);

} // namespace
} // namespace orvex::test
