/*
 * Stores a list of awkward names and checks that the SQL pieces built by textOrder and
 * containsCondition sort and match them by the same rule on either database. Both tests run their
 * statement through names(), which turns the first column into a list that can be compared whole,
 * order included.
 */
#include "DbTest.h"

#include "platform/db/RecordSet.h"
#include "platform/db/TextOrder.h"

namespace {

// Texts come back in one order and match one rule on both databases.
class TextOrderTest : public orvex::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        db().execScript(QStringLiteral("CREATE TABLE Listed (ListedID {{ID}}, Name VARCHAR(40))"));
        // Close pairs that only an exact rule keeps apart: case alone (Apple, apple), a blank (B
        // B, BB), and a sign against a digit (100% and 1000, Soap_2 and Soap12).
        for (const QVariant& name :
             {QVariant(QStringLiteral("banana")), QVariant(QStringLiteral("Apple")), QVariant(QStringLiteral("apple")),
              QVariant(QStringLiteral("B B")), QVariant(QStringLiteral("BB")), QVariant(QStringLiteral("Cherry")),
              QVariant(QString::fromUtf8("Éclair")), QVariant(QString::fromUtf8("éclair")), QVariant(QStringLiteral("a-z")),
              QVariant(QStringLiteral("100% Juice")), QVariant(QStringLiteral("1000 Juice")),
              QVariant(QStringLiteral("Soap_2")), QVariant(QStringLiteral("Soap12")), QVariant(QMetaType(QMetaType::QString))})
            db().exec(QStringLiteral("INSERT INTO Listed (Name) VALUES (?)"), {name});
    }

    QStringList names(const QString& sql, const QVariantList& params = {})
    {
        const orvex::db::RecordSet rows = db().query(sql, params);
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QVariant v = rows.value(r, 0);
            // A null would otherwise turn into an empty string and look like an empty name.
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out;
    }
};

// Letter case of a-z ignored, then the codes of the characters: blanks and
// signs before letters and digits, accented letters after z, the capital first
// among texts that differ only by case; an empty value first.
TEST_P(TextOrderTest, OrdersTextAlikeOnBothDatabases)
{
    // Character codes decide once a-z case is set aside: "%" (0x25) comes before "0" (0x30), the
    // blank in "B B" before the "a" of "banana", and "1" (0x31) before "_" (0x5F), so Soap12
    // precedes Soap_2.
    const QStringList expected{QStringLiteral("<null>"),     QStringLiteral("100% Juice"),
                               QStringLiteral("1000 Juice"), QStringLiteral("a-z"),
                               QStringLiteral("Apple"),      QStringLiteral("apple"),
                               QStringLiteral("B B"),        QStringLiteral("banana"),
                               QStringLiteral("BB"),         QStringLiteral("Cherry"),
                               QStringLiteral("Soap12"),     QStringLiteral("Soap_2"),
                               QString::fromUtf8("Éclair"),  QString::fromUtf8("éclair")};
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Listed ORDER BY ")
                    + orvex::db::textOrder(db(), QStringLiteral("Name")) + QStringLiteral(", ListedID")),
              expected);
}

// "Contains" ignores the case of a-z and takes %, _ and \ as typed.
TEST_P(TextOrderTest, ContainsMatchesAlikeOnBothDatabases)
{
    // Were "_" a wildcard, "p_" would also find Soap12 and both apples. "ÉCLAIR" finds only
    // "Éclair": CLAIR matches in either case, but É is outside a-z and must match exactly.
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"APPLE", {QStringLiteral("Apple"), QStringLiteral("apple")}},
        {"b b", {QStringLiteral("B B")}},
        {"%", {QStringLiteral("100% Juice")}},
        {"_", {QStringLiteral("Soap_2")}},
        {"p_", {QStringLiteral("Soap_2")}},
        {"\\", {}},
        {"ÉCLAIR", {QString::fromUtf8("Éclair")}},
    };
    // The condition holds one parameter, so a single statement serves all the cases; ListedID
    // order is insertion order, which puts Apple before apple.
    const QString sql = QStringLiteral("SELECT Name FROM Listed WHERE ")
        + orvex::db::containsCondition(db(), QStringLiteral("Name")) + QStringLiteral(" ORDER BY ListedID");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The typed text has to pass through containsPattern before it is bound, since the
        // condition expects a prepared pattern.
        EXPECT_EQ(names(sql, {orvex::db::containsPattern(QString::fromUtf8(c.typed))}), c.found);
    }
}

ORVEX_DB_TEST(TextOrderTest);

} // namespace
