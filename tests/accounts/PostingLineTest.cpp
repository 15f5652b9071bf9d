/*
 * Checks how posting lines become VoucherDetails rows: the amount's sign turns into a side,
 * negative quantities and amounts into zero, and empty references into NULL. A test adds a
 * voucher, inserts one line or a list of lines under its ID, and reads the rows back in
 * VoucherDetailID order. The voucher has to exist first, since a line for an unknown one is an
 * error. A separate test without a database covers the reading of expiry dates from text.
 */
#include "PostingFixture.h"

#include "accounts/AccountsError.h"
#include "accounts/PostingLine.h"

using namespace orvex::accounts;

namespace {

class PostingLineTest : public orvex::test::PostingTest {
protected:
    // Repeated calls reuse the same number and date; the returned ID is what tells the vouchers
    // apart.
    qint64 voucher() { return addVoucher(QStringLiteral("SI-1"), QDate(2026, 3, 10), sessionId()); }

    orvex::db::RecordSet lastLine()
    {
        // The newest line is the one with the highest ID, so this must be called before another
        // line is inserted.
        return db().query(QStringLiteral("SELECT * FROM VoucherDetails ORDER BY VoucherDetailID DESC LIMIT 1"));
    }
};

struct SideCase {
    // The signed amount given to the line; stored is what the row holds, which has no sign because
    // side carries it.
    double passed;
    double stored;
    const char* side;
};

TEST_P(PostingLineTest, SignOfTheAmountChoosesTheSide)
{
    // The side is chosen after rounding: 0.00004 is positive but rounds to 0, and so is a debit.
    // Both halves are exact in binary, so they test the rounding rule itself: 1.03125 stays at the
    // even 1.0312, 1.09375 goes up to the even 1.0938.
    const SideCase cases[] = {
        {250.5, 250.5, "Cr"},
        {-250.5, 250.5, "Dr"},
        {0, 0, "Dr"},
        {0.00004, 0, "Dr"},            // rounds to zero ten-thousandths: a debit of 0
        {-0.00004, 0, "Dr"},
        {1.03125, 1.0312, "Cr"},       // four places, an exact half to the even digit
        {1.09375, 1.0938, "Cr"},
        {-1.09375, 1.0938, "Dr"},
        {-1000000.1234, 1000000.1234, "Dr"},
    };
    const qint64 id = voucher();
    for (const SideCase& c : cases) {
        PostingLine line;
        line.accountNo = 310001;
        line.amount = c.passed;
        insertVoucherDetail(db(), id, line);
        const auto row = lastLine();
        SCOPED_TRACE(c.passed);
        EXPECT_DOUBLE_EQ(row.field(QStringLiteral("Amount")).toDouble(), c.stored);
        EXPECT_EQ(row.field(QStringLiteral("DrOrCr")).toString(), QString::fromLatin1(c.side));
        EXPECT_EQ(row.field(QStringLiteral("AccountNo")).toLongLong(), 310001);
        EXPECT_EQ(row.field(QStringLiteral("VoucherID")).toLongLong(), id);
    }
}

TEST_P(PostingLineTest, NegativeQuantitiesAndAmountsAreStoredAsZero)
{
    PostingLine line;
    line.accountNo = 310001;
    line.amount = 90;
    line.itemId = 5;
    // Negative and positive values are mixed, so each column must be cut off at zero by itself.
    // The pack rate of -360 becomes 0 while the rate of 30 is kept.
    line.qty = -3;
    line.bonus = -1;
    line.rate = 30;
    line.sTaxPercent = -2;
    line.sTaxAmount = 1.5;
    line.discPercent = -1;
    line.discAmount = 4;
    line.netAmount = -7;
    line.pSize = 12;
    line.packs = -1;
    line.lose = 3;
    line.packRate = -360;
    line.fQty = 2.5;
    line.fat = -6.5;
    insertVoucherDetail(db(), voucher(), line);
    const auto row = lastLine();
    const std::pair<const char*, double> expected[] = {
        {"Qty", 0},      {"Bonus", 0}, {"Rate", 30}, {"STaxPercent", 0}, {"STaxAmount", 1.5},  {"DiscPercent", 0},
        {"DiscAmount", 4}, {"NetAmount", 0}, {"PSize", 12}, {"Packs", 0},     {"Lose", 3}, {"PackRate", 0},
        {"FQTY", 2.5},   {"FAT", 0},
    };
    for (const auto& [column, value] : expected)
        EXPECT_DOUBLE_EQ(row.field(QString::fromLatin1(column)).toDouble(), value) << column;
    EXPECT_EQ(row.field(QStringLiteral("ItemID")).toLongLong(), 5);
}

TEST_P(PostingLineTest, EmptyItemBatchAndExpiryAreStoredAsNull)
{
    PostingLine money;
    money.accountNo = 130001;
    money.amount = -100;
    // An item ID of 0 means no item and is stored as NULL, as is the negative one further down; a
    // missing quantity is stored as 0.
    money.itemId = 0;
    insertVoucherDetail(db(), voucher(), money);
    auto row = lastLine();
    EXPECT_TRUE(row.field(QStringLiteral("ItemID")).isNull());
    EXPECT_TRUE(row.field(QStringLiteral("BatchNo")).isNull());
    EXPECT_TRUE(row.field(QStringLiteral("ExpiryDate")).isNull());
    EXPECT_DOUBLE_EQ(row.field(QStringLiteral("Qty")).toDouble(), 0);

    PostingLine item;
    item.accountNo = 310001;
    item.amount = 10;
    item.itemId = -4;
    // A lone point is a real batch text and must not be taken for an empty one.
    item.batchNo = QStringLiteral(".");
    // The apostrophe would end a quoted SQL string, so it comes back intact only if the text is
    // bound or escaped.
    item.remarks = QStringLiteral("Ali's order");
    item.expiryDate = expiryDateFromText(QStringLiteral("15-Mar-2026"));
    insertVoucherDetail(db(), voucher(), item);
    row = lastLine();
    EXPECT_TRUE(row.field(QStringLiteral("ItemID")).isNull());
    EXPECT_EQ(row.field(QStringLiteral("BatchNo")).toString(), QStringLiteral("."));
    EXPECT_EQ(row.field(QStringLiteral("Remarks")).toString(), QStringLiteral("Ali's order"));
    EXPECT_EQ(row.field(QStringLiteral("ExpiryDate")).toDate(), QDate(2026, 3, 15));
}

TEST_P(PostingLineTest, AFailedLineReachesTheCaller)
{
    PostingLine line;
    line.accountNo = 310001;
    line.amount = 5;
    // The database's refusal must come out as DbError and not be swallowed, or a document could
    // lose a line unnoticed.
    EXPECT_THROW(insertVoucherDetail(db(), 987654, line), orvex::db::DbError);   // no such document
}

// A document's lines go several to a statement: whatever their number, each
// row is written once, in the order given, with its own values.
TEST_P(PostingLineTest, ADocumentsLinesAreWrittenInOrderWithTheirOwnValues)
{
    // Zero lines must write nothing and raise no error; the larger counts make the list span
    // different numbers of rows per statement.
    for (const int count : {0, 1, 14, 32, 33, 70}) {
        SCOPED_TRACE(count);
        const qint64 id = voucher();
        std::vector<PostingLine> lines;
        for (int i = 0; i < count; ++i) {
            PostingLine line;
            line.accountNo = i % 2 ? 310001 : 130001;
            line.amount = i % 2 ? 10.5 + i : -(10.5 + i);
            line.remarks = QStringLiteral("line %1").arg(i);
            line.itemId = i % 2 ? 100 + i : 0;
            line.qty = i % 2 ? i : -1;
            line.expiryDate = i % 3 == 0 ? QDate(2026, 1, 1).addDays(i) : QDate();
            lines.push_back(line);
        }
        insertVoucherDetails(db(), id, lines);
        const auto rows = db().query(
            QStringLiteral("SELECT * FROM VoucherDetails WHERE VoucherID = ? ORDER BY VoucherDetailID"), {id});
        // Stops here on a wrong count, since the loop below reads rows by index.
        ASSERT_EQ(rows.recordCount(), count);
        for (int i = 0; i < count; ++i) {
            const auto field = [&](const char* column) { return rows.value(i, QString::fromLatin1(column)); };
            EXPECT_EQ(field("Remarks").toString(), QStringLiteral("line %1").arg(i));
            EXPECT_EQ(field("AccountNo").toLongLong(), i % 2 ? 310001 : 130001);
            EXPECT_DOUBLE_EQ(field("Amount").toDouble(), 10.5 + i);
            EXPECT_EQ(field("DrOrCr").toString(), i % 2 ? QStringLiteral("Cr") : QStringLiteral("Dr"));
            EXPECT_EQ(field("ItemID").isNull(), i % 2 == 0);
            EXPECT_DOUBLE_EQ(field("Qty").toDouble(), i % 2 ? i : 0);
            EXPECT_EQ(field("ExpiryDate").isNull(), i % 3 != 0);
        }
    }
}

ORVEX_DB_TEST(PostingLineTest);

TEST(ExpiryDateFromText, ReadsTheUsualFormsAndRefusesTheRest)
{
    // Empty or blank text means no expiry date and gives a null date; it is not an error.
    EXPECT_TRUE(expiryDateFromText(QString()).isNull());
    EXPECT_TRUE(expiryDateFromText(QStringLiteral("  ")).isNull());
    EXPECT_EQ(expiryDateFromText(QStringLiteral("15-Mar-2026")), QDate(2026, 3, 15));
    EXPECT_EQ(expiryDateFromText(QStringLiteral("5-Mar-2026")), QDate(2026, 3, 5));
    EXPECT_EQ(expiryDateFromText(QStringLiteral("2026-03-15")), QDate(2026, 3, 15));
    // With slashes the day comes first.
    EXPECT_EQ(expiryDateFromText(QStringLiteral("15/03/2026")), QDate(2026, 3, 15));
    // A day that does not exist is refused, not carried over into March.
    EXPECT_THROW(expiryDateFromText(QStringLiteral("31-Feb-2026")), AccountsError);
    EXPECT_THROW(expiryDateFromText(QStringLiteral("soon")), AccountsError);
}

} // namespace
