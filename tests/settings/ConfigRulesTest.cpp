/*
 * Checks the rules for configuration values and the way they are written to the single AppConfig
 * row. checkConfig takes pairs of column and value and returns the first problem as a column and a
 * message, or nothing; saveConfig writes the pairs it is given, and readConfigRow reads the row
 * back. These need a database, whereas leadingNumber only parses text.
 */
#include "DbTest.h"

#include "settings/ConfigRules.h"

namespace orvex::settings {
namespace {

class ConfigRulesTest : public test::DbTest {};

TEST_P(ConfigRulesTest, DecimalPlacesAndAccountNumbersAreChecked)
{
    // Decimal takes whole numbers from 0 to 6, so 6 passes while 7, -1 and 2.5 do not. An account
    // number must exist, but a null one is allowed. AddLess may be negative.
    const struct {
        const char* column;
        QVariant value;
        bool refused;
    } cases[] = {
        {"Decimal", 0, false},          {"Decimal", 6, false},          {"Decimal", 7, true},
        {"Decimal", -1, true},          {"Decimal", 2.5, true},         {"SaleAccount", 310001, false},
        {"SaleAccount", 999999, true},  {"SaleAccount", QVariant(), false}, {"Cash", 110001, false},
        {"AddLess", -50, false},
    };
    for (const auto& c : cases) {
        const auto problem = checkConfig(db(), {{QString::fromLatin1(c.column), c.value}});
        EXPECT_EQ(problem.has_value(), c.refused) << c.column << " " << c.value.toString().toStdString();
    }
    const auto problem = checkConfig(db(), {{QStringLiteral("SaleDiscountAccount"), 999999}});
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->column, QStringLiteral("SaleDiscountAccount"));
    EXPECT_EQ(problem->message, QStringLiteral("There is no account No. 999999 for \"Sales Discount A/c\"."));
    EXPECT_EQ(checkConfig(db(), {{QStringLiteral("Decimal"), 9}})->message,
              QStringLiteral("Decimal places must be a whole number from 0 to 6."));
}

TEST_P(ConfigRulesTest, SavingWritesOnlyTheChangedColumns)
{
    // The second connection stands for another workstation. Its warranty text must survive a save
    // that names only other columns.
    auto other = openSecondConnection();
    other->exec(QStringLiteral("UPDATE AppConfig SET Warranty = ?"), {QStringLiteral("one year")});
    // A null QVariant is written as NULL, which is how a column is emptied.
    saveConfig(db(), {{QStringLiteral("SaleAccount"), 420001}, {QStringLiteral("SMSFooter"), QVariant()}});
    const ConfigRow row = readConfigRow(db());
    ASSERT_TRUE(row.exists);
    EXPECT_EQ(row.values.value(QStringLiteral("SaleAccount")).toLongLong(), 420001);
    EXPECT_TRUE(row.values.value(QStringLiteral("SMSFooter")).isNull());
    EXPECT_EQ(row.values.value(QStringLiteral("Warranty")).toString(), QStringLiteral("one year"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM AppConfig")).toInt(), 1);
}

TEST_P(ConfigRulesTest, SavingWithoutARowAddsTheOnlyRow)
{
    db().exec(QStringLiteral("DELETE FROM AppConfig"));
    EXPECT_FALSE(readConfigRow(db()).exists);
    // The first save finds no row and adds one; the second must update that row, so the count
    // stays 1 and Decimal keeps its 3.
    saveConfig(db(), {{QStringLiteral("Decimal"), 3}, {QStringLiteral("DefaultSaleVoucher"), -1}});
    saveConfig(db(), {{QStringLiteral("AddLess"), 12.5}});
    const ConfigRow row = readConfigRow(db());
    ASSERT_TRUE(row.exists);
    EXPECT_EQ(row.values.value(QStringLiteral("Decimal")).toInt(), 3);
    EXPECT_EQ(row.values.value(QStringLiteral("DefaultSaleVoucher")).toInt(), -1);
    EXPECT_DOUBLE_EQ(row.values.value(QStringLiteral("AddLess")).toDouble(), 12.5);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM AppConfig")).toInt(), 1);
}

TEST(ConfigRules, LeadingNumberOfABox)
{
    const struct {
        const char* text;
        double number;
    } cases[] = {{"12.5", 12.5}, {"12.5x", 12.5}, {"", 0}, {"abc", 0}, {"7", 7}, {" 3", 3}, {"1.", 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

ORVEX_DB_TEST(ConfigRulesTest);

} // namespace
} // namespace orvex::settings
