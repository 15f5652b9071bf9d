/*
 * Checks the read queries on items: stock balances, last batch, rate and discount, average
 * purchase rate, lookup by code or barcode, and the batch-wise stock view. SetUp() builds one
 * small set of vouchers whose quantities are chosen so that a line counted by mistake changes the
 * result. The tests then compare the answers with figures worked out by hand from those lines, and
 * the grouped balance read with the one-item read. A change to a line in SetUp() therefore shifts
 * expected numbers in several tests.
 */
#include "DbTest.h"

#include "catalogue/ItemQueries.h"
#include "settings/AppSettings.h"

#include <QDate>

namespace orvex::test {
namespace {

using namespace catalogue;

TEST(PacksAndUnits, WholePacksAndLooseUnits)
{
    // Packs are rounded down and the rest is not negative: -5 is -1 pack plus 7 units (-12 + 7).
    // The rest is rounded after the packs are taken and not carried over, so 11.6 gives 0 packs
    // and 12 units.
    const std::pair<double, const char*> cases[] = {
        {25, "2-1"}, {24, "2-0"}, {5, "0-5"}, {35, "2-11"}, {-5, "-1-7"}, {11.6, "0-12"}, {0, "0-0"},
    };
    for (const auto& [quantity, text] : cases)
        EXPECT_EQ(packsAndUnits(quantity, 12), QString::fromLatin1(text)) << quantity;
    // A pack size of 0 must not be divided by.
    EXPECT_EQ(packsAndUnits(7.5, 0), QStringLiteral("7.5")) << "no pack size: the plain quantity";
}

// The numbers themselves are free: SetUp() writes them to AppConfig and books the lines on them,
// which is what makes those lines count as stock.
constexpr qint64 kPurchases = 410001;
constexpr qint64 kSales = 310001;

// Soap (pack of 12) is bought twice on one day and sold to two parties on
// another; lines of another account or another session do not count.
class ItemQueriesTest : public DbTest {
protected:
    // The order matters: the base class comes first because db() is needed, the accounts go to
    // AppConfig before the settings are loaded from it, and m_session is set before doc() falls
    // back on it.
    void SetUp() override
    {
        DbTest::SetUp();
        m_session = db().scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1")).toLongLong();
        m_otherSession = db().insertReturningId(
            QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle) VALUES (99, 'Old')"), {},
            QStringLiteral("SessionID"));
        db().exec(QStringLiteral("UPDATE AppConfig SET PurchaseAccount = ?, SaleAccount = ?"), {kPurchases, kSales});
        const qint64 group = db().insertReturningId(
            QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (1, 'Soaps', 1)"), {},
            QStringLiteral("GroupID"));
        m_soap = item(17, QStringLiteral("Soap"), QStringLiteral("8901"), 12, group);
        m_oil = item(18, QStringLiteral("Oil"), QString(), 12, group);
        // A pack size of 0 stands for an item without packs.
        m_loose = item(19, QStringLiteral("Nails"), QString(), 0, group);
        m_never = item(20, QStringLiteral("Brush"), QString(), 6, group);

        // Purchases are debit lines and add to the stock, sales are credit lines and reduce it.
        // PI-1 and PI-2 share a day, so the order of insertion decides which is the later one.
        line(doc("PI-1", QDate(2024, 1, 10), 0), kPurchases, "Dr", m_soap, "B1", 30, 0, 100, 0);
        line(doc("PI-2", QDate(2024, 1, 10), 0), kPurchases, "Dr", m_soap, "B2", 5, 1, 110, 0);
        m_sale1 = doc("SI-1", QDate(2024, 1, 15), 700);
        line(m_sale1, kSales, "Cr", m_soap, "B1", 11, 0, 150, 5);
        line(doc("SI-2", QDate(2024, 1, 15), 800), kSales, "Cr", m_soap, "B1", 1, 0, 155, 7);
        // Booked on an account that is neither purchase nor sale. Its 100 pieces would turn the
        // soap balance of 24 into 124 if they were counted.
        line(doc("JV-1", QDate(2024, 1, 16), 0), 999999, "Dr", m_soap, "B1", 100, 0, 1, 0);
        line(doc("PI-3", QDate(2023, 6, 1), 0, m_otherSession), kPurchases, "Dr", m_soap, "B0", 50, 0, 90, 0);
        // Oil is sold without having been bought, which gives the negative balance of -5.
        line(doc("SI-3", QDate(2024, 1, 20), 700), kSales, "Cr", m_oil, ".", 5, 0, 80, 0);
        line(doc("PI-4", QDate(2024, 1, 20), 0), kPurchases, "Dr", m_loose, ".", 7, 0, 2, 0);
        settings::AppSettings app;
        settings::loadAppSettingsInto(app, db(), QDate(2024, 2, 1));
        m_settings = stockSettingsOf(app);
    }

    qint64 item(int code, const QString& name, const QString& barCode, double inUnit, qint64 group)
    {
        // An empty barcode is stored as NULL, not as an empty string.
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, ItemName, BarCode, InUnit, GroupID) VALUES (?, ?, ?, ?, ?)"),
            {code, name, barCode.isEmpty() ? QVariant() : QVariant(barCode), inUnit, group}, QStringLiteral("ItemID"));
    }
    // Session 0 stands for the current session.
    qint64 doc(const char* number, const QDate& date, qint64 party, qint64 session = 0)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BankAccountID) VALUES (?, ?, ?, ?)"),
            {date, QString::fromLatin1(number), session ? session : m_session, party}, QStringLiteral("VoucherID"));
    }
    // The amount is quantity times rate; the bonus moves stock but adds no value, and the discount
    // is stored without being taken off.
    void line(qint64 voucher, qint64 account, const char* side, qint64 itemId, const char* batch, double qty,
              double bonus, double rate, double disc)
    {
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, ItemID, BatchNo,"
                                 " Qty, Bonus, Rate, DiscPercent) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {voucher, account, qty * rate, QString::fromLatin1(side), itemId, QString::fromLatin1(batch), qty,
                   bonus, rate, disc});
    }

    qint64 m_session = 0;
    qint64 m_otherSession = 0;
    qint64 m_soap = 0, m_oil = 0, m_loose = 0, m_never = 0;
    // SI-1, kept because later tests add lines to it and leave it out of the balance.
    qint64 m_sale1 = 0;
    StockSettings m_settings;
};

TEST_P(ItemQueriesTest, StockIsTheSessionsLinesOnTheStockAccounts)
{
    // With allDates set the date is ignored: this day is before every line of the session, and yet
    // the full stock comes back.
    const QDate any(2024, 1, 1);
    // 30 + 5 + 1 bonus in, 11 + 1 out.
    EXPECT_EQ(stockBalance(db(), m_settings, m_session, m_soap, any, true), 24);
    EXPECT_EQ(stockBalanceText(db(), m_settings, m_soap, any, m_session, true), QStringLiteral("24"));
    // A cut-off counts the lines dated before the day only.
    EXPECT_EQ(stockBalance(db(), m_settings, m_session, m_soap, QDate(2024, 1, 15), false), 36);
    // The purchases are dated the 10th itself, so nothing is in stock before it. On the 15th both
    // purchases count and that day's sales do not: 30 + 5 + 1 = 36.
    EXPECT_EQ(stockBalance(db(), m_settings, m_session, m_soap, QDate(2024, 1, 10), false), 0);
    EXPECT_EQ(stockBalance(db(), m_settings, m_otherSession, m_soap, any, true), 50);
    EXPECT_EQ(stockBalanceText(db(), m_settings, m_oil, any, m_session, true), QStringLiteral("-5"));
    EXPECT_EQ(stockBalanceText(db(), m_settings, m_never, any, m_session, true), QStringLiteral("0"));
    // An unknown item has a balance of 0 and is not an error.
    EXPECT_EQ(stockBalance(db(), m_settings, m_session, 424242, any, true), 0);

    StockSettings packs = m_settings;
    packs.packsAndUnits = true;
    EXPECT_EQ(stockBalanceText(db(), packs, m_soap, any, m_session, true), QStringLiteral("2-0"));
    EXPECT_EQ(stockBalanceText(db(), packs, m_oil, any, m_session, true), QStringLiteral("-1-7"));
    EXPECT_EQ(stockBalanceText(db(), packs, m_loose, any, m_session, true), QStringLiteral("7"))
        << "no pack size: the plain number";
    // packsAndUnits(0, 12) by itself gives 0-0, so a zero balance has to be handled before the
    // split.
    EXPECT_EQ(stockBalanceText(db(), packs, m_never, any, m_session, true), QStringLiteral("0")) << "never 0-0";
}

// An invoice being edited is checked against the stock without any of its
// own saved lines of the item.
TEST_P(ItemQueriesTest, StockCanLeaveOneDocumentOut)
{
    line(m_sale1, kSales, "Cr", m_soap, "B2", 2, 1, 150, 0);   // a second soap line: 24 - 3 = 21
    // Takes oil to -9 in all, so that leaving SI-1 out gives back the -5 of SI-3.
    line(m_sale1, kSales, "Cr", m_oil, ".", 4, 0, 80, 0);
    const QDate any(2024, 1, 1);
    ASSERT_EQ(stockBalance(db(), m_settings, m_session, m_soap, any, true), 21);
    EXPECT_EQ(stockBalance(db(), m_settings, m_session, m_soap, any, true, m_sale1), 35) << "21 + 11 + 2 + 1";
    // The cut-off and the exclusion work together: 36 bought, less the 1 of SI-2, is 35.
    EXPECT_EQ(stockBalance(db(), m_settings, m_session, m_soap, QDate(2024, 1, 16), false, m_sale1), 35);
    EXPECT_EQ(stockBalance(db(), m_settings, m_session, m_oil, any, true, m_sale1), -5) << "SI-3 still counts";
    EXPECT_EQ(stockBalanceText(db(), m_settings, m_soap, any, m_session, true, m_sale1), QStringLiteral("35"));
    StockSettings packs = m_settings;
    packs.packsAndUnits = true;
    EXPECT_EQ(stockBalanceText(db(), packs, m_soap, any, m_session, true, m_sale1), QStringLiteral("2-11"));
    EXPECT_EQ(stockBalance(db(), m_settings, m_session, m_soap, any, true, 0), 21) << "0 leaves nothing out";
}

// The grouped read gives each item what the one-item read gives, under
// every cut-off and with a document left out.
TEST_P(ItemQueriesTest, BalancesOfSeveralItemsAgreeWithTheOneItemRead)
{
    line(m_sale1, kSales, "Cr", m_soap, "B2", 2, 1, 150, 0);
    line(m_sale1, kSales, "Cr", m_oil, ".", 4, 0, 80, 0);
    // Six entries but five different items: soap is there twice and 424242 does not exist.
    const QList<qint64> items{m_soap, m_oil, m_loose, m_never, 424242, m_soap};
    struct Case {
        qint64 session;
        QDate asOf;
        bool allDates;
        qint64 excluded;
    };
    const Case cases[] = {
        {m_session, QDate(2024, 1, 1), true, 0},       {m_session, QDate(2024, 1, 15), false, 0},
        {m_session, QDate(2024, 1, 10), false, 0},     {m_otherSession, QDate(2024, 1, 1), true, 0},
        {m_session, QDate(2024, 1, 1), true, m_sale1}, {m_session, QDate(2024, 1, 16), false, m_sale1},
    };
    for (const Case& c : cases) {
        const QHash<qint64, double> balances =
            stockBalances(db(), m_settings, c.session, items, c.asOf, c.allDates, c.excluded);
        // Each distinct item asked for has an entry, even when it has no lines or is unknown, and
        // the repeated soap has one.
        EXPECT_EQ(balances.size(), 5);
        // The default of -999 tells a missing entry from a real balance of 0.
        for (const qint64 itemId : items)
            EXPECT_EQ(balances.value(itemId, -999),
                      stockBalance(db(), m_settings, c.session, itemId, c.asOf, c.allDates, c.excluded))
                << "item " << itemId << " as of " << c.asOf.toString(Qt::ISODate).toStdString() << " all "
                << c.allDates << " without " << c.excluded;
    }
    // Fixed figures as well, since the comparison above would also pass if both reads were wrong
    // in the same way.
    const QHash<qint64, double> some = stockBalances(db(), m_settings, m_session, items, QDate(2024, 1, 1), true);
    EXPECT_EQ(some.value(m_soap), 21);
    EXPECT_EQ(some.value(m_oil), -9);
    EXPECT_EQ(some.value(m_loose), 7);
    EXPECT_TRUE(stockBalances(db(), m_settings, m_session, {}, QDate(2024, 1, 1), true).isEmpty());
}

TEST_P(ItemQueriesTest, LastValuesTakeTheLaterDocumentOfTheLatestDay)
{
    // From PI-2, the later of the two purchases on the 10th. The sales of B1 on the 15th are later
    // still, so sales are not looked at.
    EXPECT_EQ(lastBatchNo(db(), m_soap), QStringLiteral("B2"));
    // A dot stands for no batch when the item was not bought.
    EXPECT_EQ(lastBatchNo(db(), m_never), QStringLiteral("."));
    EXPECT_EQ(lastSaleRate(db(), m_soap, 700), QStringLiteral("150"));
    EXPECT_EQ(lastSaleRate(db(), m_soap, 800), QStringLiteral("155"));
    EXPECT_EQ(lastSaleRate(db(), m_soap, 900), QString());
    // Party 0 means any party, so this finds the 7 percent of SI-2; with party 700 it is the 5 of
    // SI-1.
    EXPECT_EQ(lastDiscount(db(), m_soap, 0), 7) << "the later of two sales on one day, to anyone";
    EXPECT_EQ(lastDiscount(db(), m_soap, 700), 5);
    EXPECT_EQ(lastDiscount(db(), m_soap, 900), 0);
    // The plain mean of the two rates, (100 + 110) / 2. Weighted by quantity it would be about
    // 101.4, and with the other session's 90 it would be 100.
    EXPECT_DOUBLE_EQ(avgPurchaseRate(db(), m_session, m_soap), 105) << "this session's purchase invoices only";
    EXPECT_EQ(avgPurchaseRate(db(), m_session, m_never), 0);
}

TEST_P(ItemQueriesTest, FindItemByCodeOrBarcode)
{
    // The second argument narrows the search: item 17 is found under "1" and not under "2", while
    // an empty text sets no limit.
    EXPECT_EQ(findItemID(db(), QStringLiteral("17"), QStringLiteral("1"), QString()), m_soap);
    EXPECT_EQ(findItemID(db(), QStringLiteral(" 18 "), QString(), QString()), m_oil);
    EXPECT_EQ(findItemID(db(), QStringLiteral("17"), QStringLiteral("2"), QString()), 0);
    // Code 18 is Oil, but the barcode belongs to Soap.
    EXPECT_EQ(findItemID(db(), QStringLiteral("18"), QString(), QStringLiteral("8901")), m_soap) << "the barcode wins";
    EXPECT_EQ(findItemID(db(), QStringLiteral("99"), QString(), QString()), 0);
    EXPECT_EQ(findItemID(db(), QStringLiteral("17x'; --"), QString(), QString()), 0) << "not a number: nothing found";
    EXPECT_EQ(itemCodeOf(db(), m_oil), QStringLiteral("18"));
    EXPECT_EQ(itemCodeOf(db(), 424242), QString());
}

// The view takes no session argument and picks the current one itself, so batch B0 of the old
// session must not appear. B1 is 30 - 11 - 1 = 18 and B2 is 5 + 1 bonus = 6, together the balance
// of 24.
TEST_P(ItemQueriesTest, BatchWiseStockOfTheCurrentSession)
{
    const db::RecordSet rows = db().query(
        QStringLiteral("SELECT ItemName, ItemID, BatchNo, StockQty, ItemCode, GroupName FROM vw_BatchWiseStock"
                       " WHERE ItemID = ? ORDER BY BatchNo"),
        {m_soap});
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("BatchNo")).toString(), QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("StockQty")).toDouble(), 18);
    EXPECT_EQ(rows.value(1, QStringLiteral("BatchNo")).toString(), QStringLiteral("B2"));
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("StockQty")).toDouble(), 6);
    EXPECT_EQ(rows.value(1, QStringLiteral("GroupName")).toString(), QStringLiteral("Soaps"));
}

ORVEX_DB_TEST(ItemQueriesTest);

} // namespace
} // namespace orvex::test
