/*
 * Checks the rules that decide whether a value fits its database column before it is written: the
 * range of figures, sums that must not overflow, the next free code, and the length and characters
 * of text. The figure and text rules are pure functions that return a refusal to show to the user,
 * or nothing when the value may be stored, so they are tested from tables of cases without a
 * database. The column lengths behind the text rule are then compared with a live schema in both
 * directions, which catches a column missing from the table as well as an entry that no column
 * backs.
 */
#include "DbTest.h"

#include "common/ColumnLengths.h"
#include "common/FigureRules.h"
#include "common/TextRules.h"

#include <limits>
#include <set>

namespace orvex::test {
namespace {

using namespace common;

// The bound of 1e12 is exclusive and the same on both sides of zero. Just below it neighbouring
// doubles lie about 0.0001 apart, so 999,999,999,999.99 still keeps its cents.
TEST(FigureRules, RefuseWhatADoubleColumnCannotHoldToTheCent)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        const char* refusal;   // empty: storable
    };
    // The product is 999,998,999,000,001, a rate and quantity that are each in range but overshoot
    // together. Infinity and NaN get a message of their own: no comparison with NaN is true except
    // "not equal", so a plain "too large" test would let it through.
    const Case cases[] = {
        {0, ""},
        {999999999999.99, ""},
        {-999999999999.99, ""},
        {1e12, "Rate is too large: a figure must be below 1,000,000,000,000."},
        {-1e12, "Rate is too large: a figure must be below 1,000,000,000,000."},
        {999999.0 * 999999999.0, "Rate is too large: a figure must be below 1,000,000,000,000."},
        {inf, "Rate is not a number that can be stored."},
        {-inf, "Rate is not a number that can be stored."},
        {nan, "Rate is not a number that can be stored."},
    };
    for (const Case& c : cases) {
        const auto refusal = figureRefusal(c.value, QStringLiteral("Rate"));
        EXPECT_EQ(refusal.value_or(QString()), QString::fromLatin1(c.refusal)) << c.value;
        // The yes-or-no form has to agree with the refusal in each case, so a change to one bound
        // must reach both.
        EXPECT_EQ(isStorableFigure(c.value), !refusal) << c.value;
    }
}

// Signed overflow is undefined in C++, so the check has to come before the addition, not after it.
// The first call lands exactly on the largest qint64 and is accepted; one more is refused.
TEST(FigureRules, SumsRefuseRatherThanWrap)
{
    const qint64 top = std::numeric_limits<qint64>::max();
    qint64 sum = top - 1;
    EXPECT_TRUE(addChecked(sum, 1));
    EXPECT_EQ(sum, top);
    EXPECT_FALSE(addChecked(sum, 1));
    EXPECT_EQ(sum, top) << "a refused sum is left as it was";
    qint64 low = std::numeric_limits<qint64>::min();
    EXPECT_FALSE(addChecked(low, -1));
    // This also shows that the refused -1 left low alone: had it wrapped round to the largest
    // value, adding 1 would be refused too.
    EXPECT_TRUE(addChecked(low, 1));
}

// A next code is offered only when the box shows it whole and the column
// holds it; the refusal names the lower of the two bounds.
TEST(FigureRules, NextCodeFitsTheBoxAndTheColumn)
{
    const qint64 bigint = std::numeric_limits<qint64>::max();
    struct Case {
        qint64 next;
        int boxLength;
        qint64 columnLimit;
        const char* refusal;   // empty: offered
    };
    // A box of n characters shows codes below 10 to the power n. With 9 the bound is
    // 1,000,000,000, lower than the column's, so the box is named; with 10 it would be
    // 10,000,000,000, so the column's 2,147,483,648 is named instead. A length of 0 sets no bound,
    // and 32767 must not overflow while the power is worked out: there the column alone decides.
    const Case cases[] = {
        {2147483648, 9, kCodeLimit, "Item Code is too large: a code must be below 1,000,000,000."},
        {1000000000, 9, kCodeLimit, "Item Code is too large: a code must be below 1,000,000,000."},
        {999999999, 9, kCodeLimit, ""},
        {2147483648, 10, kCodeLimit, "Item Code is too large: a code must be below 2,147,483,648."},
        {2147483647, 10, kCodeLimit, ""},
        {2147483648, 32767, kCodeLimit, "Item Code is too large: a code must be below 2,147,483,648."},
        {2147483648, 0, kCodeLimit, "Item Code is too large: a code must be below 2,147,483,648."},
        {100000, 5, kCodeLimit, "Item Code is too large: a code must be below 100,000."},
        {99999, 5, kCodeLimit, ""},
        {1000000, 6, bigint, "Item Code is too large: a code must be below 1,000,000."},
        {2147483648, 32767, bigint, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.next << " in " << c.boxLength);
        EXPECT_EQ(nextCodeRefusal(c.next, QStringLiteral("Item Code"), c.boxLength, c.columnLimit).value_or(QString()),
                  QString::fromLatin1(c.refusal));
    }
}

TEST(TextRules, OneRuleForLengthsAndCharacters)
{
    const QString broken = QStringLiteral(" holds a character that cannot be stored (a NUL or a broken Unicode "
                                          "character). Please type it again.");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // two UTF-16 units, one character
    struct Case {
        QString table;
        QString column;
        QString value;
        QString refusal;   // empty: may be stored
    };
    // Length is counted in characters, not bytes or UTF-16 units: 13 letters and 12 emoji take 37
    // units but count as 25 and pass, and one more letter makes 26. The broken strings cover a
    // high surrogate before a letter, a lone low one, a pair in the wrong order and a high one at
    // the end. A column that is not in the table of lengths has no limit, so 5000 characters pass,
    // yet a NUL is refused there too.
    const Case cases[] = {
        {"Region", "RegionName", QString(25, QLatin1Char('r')), {}},
        {"Region", "RegionName", QString(26, QLatin1Char('r')),
         "Region Title can hold at most 25 characters; 26 were typed."},
        {"region", "regionname", QString(26, QLatin1Char('r')),
         "Region Title can hold at most 25 characters; 26 were typed."},
        {"Region", "RegionName", QString(25, QChar(0x0627)), {}},
        {"Region", "RegionName", QString(13, QLatin1Char('r')) + emoji.repeated(12), {}},
        {"Region", "RegionName", QString(14, QLatin1Char('r')) + emoji.repeated(12),
         "Region Title can hold at most 25 characters; 26 were typed."},
        {"Region", "RegionName", QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"), "Region Title" + broken},
        {"Region", "RegionName", QStringLiteral("A") + QChar(0xDC00), "Region Title" + broken},
        {"Region", "RegionName", QString(QChar(0xDC00)) + QChar(0xD800), "Region Title" + broken},
        {"Region", "RegionName", QStringLiteral("A") + QChar(0xD800), "Region Title" + broken},
        {"Region", "RegionName", QStringLiteral("A") + QChar(0) + QStringLiteral("B"), "Region Title" + broken},
        {"Nowhere", "Nothing", QString(5000, QLatin1Char('x')), {}},
        {"Nowhere", "Nothing", QString(QChar(0)), "Region Title" + broken},
    };
    for (const Case& c : cases) {
        const auto refusal = checkText({c.table, c.column, QStringLiteral("Region Title"), c.value});
        EXPECT_EQ(refusal ? refusal->text : QString(), c.refusal) << c.value.size();
        // The refusal carries the column as the caller spelt it, "regionname" in the lower-case
        // row, so a caller can match it to its own field.
        if (refusal)
            EXPECT_EQ(refusal->column, c.column);
    }
    // The shortcut mark and the closing " :" are dropped to make a name fit for a message. A
    // caption that ends in ":-" comes back unchanged.
    EXPECT_EQ(captionOf(QStringLiteral("&Remarks :")), QStringLiteral("Remarks"));
    EXPECT_EQ(captionOf(QStringLiteral("Customer Party Name :-")), QStringLiteral("Customer Party Name :-"));
}

class ColumnLengthsTest : public DbTest {};

// The table of lengths is the schema's: every sized text column of the
// database is in it with its length (PostgreSQL reports the lengths it
// enforces; SQLite keeps the declared types, before the widenings that only
// PostgreSQL needs).
TEST_P(ColumnLengthsTest, AreTheSchemasLengths)
{
    // Filled with lower-case pairs by whichever branch runs, because PostgreSQL folds unquoted
    // names to lower case while SQLite keeps them as they were declared.
    std::set<std::pair<QString, QString>> inDatabase;
    if (db().isPostgres()) {
        // The join keeps base tables only; information_schema.columns lists the columns of views
        // as well.
        const db::RecordSet rs = db().query(QStringLiteral(
            "SELECT c.table_name, c.column_name, c.character_maximum_length FROM information_schema.columns c"
            " JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name"
            " WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE'"
            " AND c.data_type = 'character varying'"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString table = rs.value(r, 0).toString();
            const QString column = rs.value(r, 1).toString();
            inDatabase.insert({table.toLower(), column.toLower()});
            EXPECT_EQ(columnLength(table, column), rs.value(r, 2).toInt()) << table.toStdString() << "."
                                                                            << column.toStdString();
        }
    } else {
        const db::RecordSet tables =
            db().query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        for (int t = 0; t < tables.recordCount(); ++t) {
            const QString table = tables.value(t, 0).toString();
            const db::RecordSet rs = db().query(QStringLiteral("PRAGMA table_info(%1)").arg(table));
            for (int r = 0; r < rs.recordCount(); ++r) {
                const QString type = rs.value(r, QStringLiteral("type")).toString().toUpper();
                // Types without a length, such as TEXT, have nothing to compare and are passed
                // over.
                if (!type.startsWith(QLatin1String("VARCHAR(")))
                    continue;
                const QString column = rs.value(r, QStringLiteral("name")).toString();
                inDatabase.insert({table.toLower(), column.toLower()});
                // For "VARCHAR(25)", mid(8) leaves "25)" and chopped(1) leaves "25". The table may
                // hold more than this, since it has the widened length.
                EXPECT_GE(columnLength(table, column), type.mid(8).chopped(1).toInt())
                    << table.toStdString() << "." << column.toStdString();
            }
        }
    }
    // The other direction: an entry left behind after a column was renamed, dropped or made
    // unsized is reported here, which the loops over the database cannot notice.
    for (const ColumnLength& entry : columnLengths()) {
        EXPECT_TRUE(inDatabase.count({QString::fromLatin1(entry.table).toLower(),
                                      QString::fromLatin1(entry.column).toLower()}))
            << entry.table << "." << entry.column << " is not a sized text column";
    }
}

ORVEX_DB_TEST(ColumnLengthsTest);

} // namespace
} // namespace orvex::test
