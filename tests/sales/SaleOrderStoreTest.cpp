/*
 * Stores sale orders through trade::DocumentStore straight into the database, with no screen in
 * between, and checks what ends up in the tables. SetUp seeds a customer, a salesman and one item;
 * order() and context() build the document and session data that both tests hand to the store. The
 * store takes its rules from the frm_SalesOrder configuration, so that has to be registered before
 * orderScreen() is asked for it. Results are read back with plain SQL or with load().
 */
#include "TradeFixture.h"

#include "sales/SaleOrderScreen.h"
#include "trade/DocumentStore.h"
#include "trade/ScreenConfig.h"

#include <latch>
#include <set>
#include <thread>

namespace orvex::test {
namespace {

class SaleOrderStoreTest : public TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // A skip inside the base SetUp returns only from that function, so this one has to stop by
        // itself before it seeds anything.
        if (IsSkipped())
            return;
        sales::registerSaleOrderConfig();
        addNamedAccount(130002, QStringLiteral("Ali Traders"), 130000);
        addNamedAccount(240001, QStringLiteral("Saleem"), 240000);
        m_soap = addItem(7, QStringLiteral("Soap"), 50);
    }

    const trade::ScreenConfig& orderScreen() const { return trade::screenConfig(QStringLiteral("frm_SalesOrder")); }

    // The number given here is only the one the screen showed. The preset remark is built from it,
    // so a save that takes another number has a remark to correct.
    trade::DocumentValue order(const QString& shownNumber)
    {
        trade::DocumentValue d;
        d.header.date = today();
        d.header.number = shownNumber;
        d.header.party = 130002;
        d.header.bookedBy = 240001;
        d.header.remarks = QStringLiteral("Sale Order No. ") + shownNumber;
        trade::TradeLine line;
        line.itemId = m_soap;
        line.qty = 2;
        line.rate = 50;
        // Needs the quantity and rate already set: 2 at 50 gives an amount of 100, kept to 2
        // decimals.
        trade::computeLine(trade::LineModel::Order6, line, 2);
        d.lines.push_back(line);
        return d;
    }

    trade::SaveContext context()
    {
        trade::SaveContext c;
        c.sessionId = sessionId();
        c.workDate = today();
        return c;
    }

    qint64 m_soap = 0;
};

// Two workstations save orders at the same moment, each showing the same
// next number: every order gets its own number, and the preset remark
// follows the number the save took.
TEST_P(SaleOrderStoreTest, ConcurrentSavesNeverShareAnOrderNumberAndPostNothing)
{
    constexpr int PerWorkstation = 12;
    // Built once, before the threads start, because the helpers read the fixture; both workers
    // then share these const values.
    const trade::DocumentValue doc = order(QStringLiteral("1"));
    const trade::SaveContext ctx = context();
    const trade::StoreConfig store = orderScreen().storeConfig();
    const qint64 postingsBefore = db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toLongLong();
    // Each worker opens its connection first and then waits here for the other, so a slow connect
    // cannot let one finish its saves before the other begins.
    std::latch start(2);
    // One list per worker, so neither needs a lock; they are read only after both joins.
    std::vector<std::string> errors[2];
    auto workstation = [&](int which) {
        // A connection of its own for each worker makes the saves compete in the database, as two
        // workstations would.
        auto connection = db::Connection::open(database().settings());
        trade::DocumentStore documents(*connection, store);
        start.arrive_and_wait();
        for (int i = 0; i < PerWorkstation; ++i) {
            try {
                documents.saveNew(doc, ctx);
            } catch (const std::exception& error) {
                errors[which].push_back(error.what());
            }
        }
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();
    ASSERT_TRUE(errors[0].empty() && errors[1].empty()) << (errors[0].empty() ? errors[1] : errors[0]).front();

    const db::RecordSet rows = db().query(QStringLiteral("SELECT OrderID, OrderNo, Remarks FROM Orders"));
    ASSERT_EQ(rows.recordCount(), 2 * PerWorkstation);
    std::set<int> numbers;
    for (int r = 0; r < rows.recordCount(); ++r) {
        // Skips a three-character prefix. Text that is no number gives 0, which the comparison
        // with 1 to 24 below would catch.
        const int n = rows.value(r, 1).toString().mid(3).toInt();
        numbers.insert(n);
        EXPECT_EQ(rows.value(r, 2).toString(), QStringLiteral("Sale Order No. %1").arg(n));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM OrderDetails WHERE OrderID = ?"), {rows.value(r, 0)})
                      .toInt(),
                  1);
    }
    // The set drops duplicates, so with 24 rows a shared number leaves fewer than 24 entries, and
    // a skipped one would bring in a number above 24.
    EXPECT_EQ(numbers, ([] {
                  std::set<int> all;
                  for (int n = 1; n <= 2 * PerWorkstation; ++n)
                      all.insert(n);
                  return all;
              }()));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toLongLong(), postingsBefore);
}

// A typed remark stays as typed, whatever number the save takes; an update
// keeps the number and session and replaces the lines.
TEST_P(SaleOrderStoreTest, RemarksAndNumbersThroughSaveAndUpdate)
{
    trade::DocumentStore store(db(), orderScreen().storeConfig());
    // Takes number 1, so the next order, which also shows 1, has to be saved as 2.
    store.saveNew(order(QStringLiteral("1")), context());
    trade::DocumentValue typed = order(QStringLiteral("1"));
    typed.header.remarks = QStringLiteral("Deliver on Friday");
    const trade::SavedTradeDocument saved = store.saveNew(typed, context());
    EXPECT_EQ(saved.number, QStringLiteral("2"));
    EXPECT_EQ(store.load(saved.id)->header.remarks, QStringLiteral("Deliver on Friday"));

    trade::DocumentValue changed = order(QStringLiteral("2"));
    // The copy still carries the amount 100 of its 2 pieces until computeLine runs again and makes
    // it 5 x 50 = 250; with the first line the order then totals 350.
    changed.lines.push_back(changed.lines.front());
    changed.lines.back().qty = 5;
    trade::computeLine(trade::LineModel::Order6, changed.lines.back(), 2);
    trade::SaveContext later = context();
    // A session other than the one the order was saved in, to show that the update leaves the
    // stored SessionID alone.
    later.sessionId = 999;
    store.update(saved.id, changed, later);
    const auto loaded = store.load(saved.id);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->number, QStringLiteral("2"));
    EXPECT_EQ(loaded->header.remarks, QStringLiteral("Sale Order No. 2"));
    ASSERT_EQ(loaded->lines.size(), 2u);
    EXPECT_EQ(loaded->lines.back().amount, 250);
    EXPECT_EQ(loaded->totals.amount, 350);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SessionID FROM Orders WHERE OrderID = ?"), {saved.id}).toLongLong(),
              sessionId());

    // While an order is edited the party's balance leaves nothing out: an
    // order's key is no voucher's, even where the numbers meet.
    const qint64 voucher = addVoucher(QStringLiteral("SI-50"), today(), sessionId());
    // Orders post nothing, so this debit is the party's whole balance. Were the key passed below
    // taken for a voucher to leave out, the result would be 0 and not 100.
    addLine(voucher, 130002, 100, QStringLiteral("Dr"));
    EXPECT_EQ(store.previousBalance(130002, context(), voucher), 100);
}

ORVEX_DB_TEST(SaleOrderStoreTest);

} // namespace
} // namespace orvex::test
