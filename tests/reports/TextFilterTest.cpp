// A typed text filter lists the same rows on both databases: letter case
// aside, "_" and "%" as patterns, a typed backslash as itself.
#include "PostingFixture.h"

#include "reports/QueryParts.h"

namespace orvex::test {
namespace {

class TextFilterTest : public PostingTest {};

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
    auto matching = [this](const QString& typed) {
        reports::Statement s;
        s.add(QStringLiteral("SELECT CellNo FROM Accounts WHERE 1 = 1"))
            .andWhere(reports::likeCondition(QStringLiteral("CellNo")), {reports::likePattern(typed)})
            .add(QStringLiteral(" ORDER BY AccountNo"));
        const db::RecordSet rows = db().query(s.sql, s.values);
        QStringList found;
        for (int r = 0; r < rows.recordCount(); ++r)
            found << rows.value(r, 0).toString();
        return found;
    };
    EXPECT_EQ(matching(QStringLiteral("a_1")), (QStringList{"A_1", "ab1"}));
    EXPECT_EQ(matching(QStringLiteral("50%")), (QStringList{"50% off", "500 off"}));
    EXPECT_EQ(matching(QStringLiteral("A\\B")), (QStringList{"a\\b"}));
    EXPECT_EQ(matching(QStringLiteral("OFF")), (QStringList{"50% off", "500 off"}));
}

ORVEX_DB_TEST(TextFilterTest);

} // namespace
} // namespace orvex::test
