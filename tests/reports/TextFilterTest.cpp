// A typed text filter lists the same rows on both databases: the case of a-z
// aside, every other letter as it is, "_" and "%" as patterns, a typed
// backslash as itself.
#include "PostingFixture.h"

#include "reports/QueryParts.h"

namespace orvex::test {
namespace {

// Both tests store their cells under rising account numbers and compare whole ordered lists
// without a branch on the backend, so a row too many fails just as a missing one does.
class TextFilterTest : public PostingTest {
protected:
    // The texts of the column that the typed filter keeps, in account order.
    QStringList matching(const QString& column, const QString& typed)
    {
        reports::Statement s;
        // Only the typed text travels as a bound value; the column name is spliced into the SQL
        // and has to be a constant of the test. WHERE 1 = 1 gives andWhere a condition to extend,
        // and ORDER BY makes the list comparable as a whole.
        s.add(QStringLiteral("SELECT %1 FROM Accounts WHERE 1 = 1").arg(column))
            .andWhere(reports::likeCondition(column), {reports::likePattern(typed)})
            .add(QStringLiteral(" ORDER BY AccountNo"));
        const db::RecordSet rows = db().query(s.sql, s.values);
        QStringList found;
        for (int r = 0; r < rows.recordCount(); ++r)
            found << rows.value(r, 0).toString();
        return found;
    }
};

TEST_P(TextFilterTest, PatternsMatchAlikeOnBothDatabases)
{
    const QStringList cells{QStringLiteral("A_1"), QStringLiteral("ab1"), QStringLiteral("50% off"),
                            QStringLiteral("500 off"), QStringLiteral("a\\b"), QStringLiteral("AXB")};
    qint64 number = 130101;
    for (const QString& cell : cells) {
        addAccount(number, 130000);
        db().exec(QStringLiteral("UPDATE Accounts SET CellNo = ? WHERE AccountNo = ?"), {cell, number});
        ++number;
    }
    const QString column = QStringLiteral("CellNo");
    // The underscore stands for one character, so it fits the "_" of A_1 as well as the b of ab1.
    EXPECT_EQ(matching(column, QStringLiteral("a_1")), (QStringList{"A_1", "ab1"}));
    EXPECT_EQ(matching(column, QStringLiteral("50%")), (QStringList{"50% off", "500 off"}));
    // Were the backslash an escape, the pattern would read AB and find ab1; were it a wildcard,
    // AXB would show up.
    EXPECT_EQ(matching(column, QStringLiteral("A\\B")), (QStringList{"a\\b"}));
    EXPECT_EQ(matching(column, QStringLiteral("OFF")), (QStringList{"50% off", "500 off"}));
}

TEST_P(TextFilterTest, LettersBeyondAsciiMatchAsTypedOnBothDatabases)
{
    const QStringList cells{QStringLiteral("ä1"), QStringLiteral("Ä1"), QStringLiteral("É-7"),
                            QStringLiteral("سلام مارکیٹ"), QStringLiteral("xa1")};
    qint64 number = 130201;
    for (const QString& cell : cells) {
        addAccount(number, 130000);
        db().exec(QStringLiteral("UPDATE Accounts SET Phone = ? WHERE AccountNo = ?"), {cell, number});
        ++number;
    }
    // "A1" finds xa1 but not ä1, since ä is not folded to a, and "é" finds nothing although É-7 is
    // stored.
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {QStringLiteral("ä1"), {QStringLiteral("ä1")}},
        {QStringLiteral("Ä1"), {QStringLiteral("Ä1")}},
        {QStringLiteral("É"), {QStringLiteral("É-7")}},
        {QStringLiteral("é"), {}},
        {QStringLiteral("مارکیٹ"), {QStringLiteral("سلام مارکیٹ")}},
        {QStringLiteral("A1"), {QStringLiteral("xa1")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matching(QStringLiteral("Phone"), c.typed), c.found) << c.typed.toStdString();

    // The folding itself reads alike on both databases.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TRANSLATE(?, 'abc', 'AB')"), {QStringLiteral("aäbcÉ")}).toString(),
              QStringLiteral("AäBÉ"));
    // NULL stays NULL. In the text above, c has no partner in 'AB' and is dropped.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT TRANSLATE(NULL, 'a', 'A')")).isNull());
}

ORVEX_DB_TEST(TextFilterTest);

} // namespace
} // namespace orvex::test
