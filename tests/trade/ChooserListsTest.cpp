/*
 * Checks that the item and salesman lists come back sorted by name with letter case ignored.
 * Mixed-case names are added to the seeded store, the rows are read through the trade queries, and
 * one column is taken from them, so a single comparison covers order and content. The item list's
 * signature is then compared with the one asked of the database.
 */
#include "TradeStoreFixture.h"

#include "platform/db/ListSignature.h"
#include "trade/TradeQueries.h"

namespace orvex::test {
namespace {

// The item and salesman choosers list their rows in one order on both
// databases, letter case ignored; the list read whole still has the server's
// signature.
class ChooserListsTest : public TradeStoreTest {
protected:
    static QStringList texts(const db::RecordSet& rows, const char* column)
    {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, QString::fromLatin1(column)).toString();
        return out;
    }
};

TEST_P(ChooserListsTest, ItemsAndSalesmenAreListedByNameWhateverTheirCase)
{
    const qint64 group = db().scalar(QStringLiteral("SELECT GroupID FROM Items WHERE ItemID = ?"), {m_soap}).toLongLong();
    addItem(20, QStringLiteral("oat Meal"), QStringLiteral("8904"), 1, group);
    addItem(21, QStringLiteral("apple Juice"), QStringLiteral("8905"), 1, group);
    addItem(22, QStringLiteral("SOAP Bar"), QStringLiteral("8906"), 1, group);
    const db::RecordSet items = trade::itemRows(db());
    // A plain byte order would put the capitals first and give Nails, Oil, SOAP Bar, Soap, apple
    // Juice, oat Meal.
    EXPECT_EQ(texts(items, "ItemName"), (QStringList{"apple Juice", "Nails", "oat Meal", "Oil", "Soap", "SOAP Bar"}));
    EXPECT_EQ(db::rowsSignature(items, QStringLiteral("ItemID"), QStringLiteral("ItemName")),
              trade::itemRowsSignature(db()));

    // The seeded salesman gets a lower-case z so that he must come last, after both accounts
    // inserted below under parent 240000.
    db().exec(QStringLiteral("UPDATE Accounts SET AccountTitle = 'zahid' WHERE AccountNo = ?"), {Salesman});
    for (const auto& [number, title] : {std::pair{240102, "Bashir"}, std::pair{240103, "akram"}})
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount,"
                                 " AccountLevel) VALUES (?, ?, 'Detail', 240000, 3)"),
                  {number, QString::fromLatin1(title)});
    EXPECT_EQ(texts(trade::salesmanRows(db(), 240000), "AccountTitle"), (QStringList{"akram", "Bashir", "zahid"}));
}

ORVEX_DB_TEST(ChooserListsTest);

} // namespace
} // namespace orvex::test
