#include "TradeStoreFixture.h"

#include "catalogue/ItemQueries.h"
#include "trade/StockCheck.h"

#include <latch>
#include <set>
#include <thread>

namespace orvex::test {
namespace {

using namespace trade;

const QString kSoapShort = QStringLiteral("There is InSufficent Stock Qty For This Item [ Soap ] ");

// Sale invoices saved under the setting that refuses a short stock: the rows'
// stock is judged inside the save, so workstations selling at the same moment
// never sell more than there is.
class ShortStockSaveTest : public TradeStoreTest {
protected:
    void SetUp() override
    {
        TradeStoreTest::SetUp();
        if (IsSkipped())
            return;
        m_sale = screenSetup("SI");
        m_stockSettings = catalogue::stockSettingsOf(m_settings);
        m_refusing = context(*m_sale.store.kind);
        m_refusing.shortStockStops = m_stockSettings;
    }

    // Goods bought in: a purchase invoice of these items and quantities.
    void buy(const std::vector<std::pair<qint64, double>>& items)
    {
        const ScreenSetup pi = screenSetup("PI");
        std::vector<TradeLine> lines;
        for (const auto& [item, qty] : items)
            lines.push_back(line(pi, item, qty, 10));
        DocumentStore(db(), pi.store).saveNew(document(pi, lines, Supplier), context(*pi.store.kind));
    }

    DocumentValue sale(const std::vector<std::pair<qint64, double>>& items) const
    {
        std::vector<TradeLine> lines;
        for (const auto& [item, qty] : items)
            lines.push_back(line(m_sale, item, qty, 50));
        return document(m_sale, lines, Customer);
    }

    double stock(qint64 item)
    {
        return catalogue::stockBalances(db(), m_stockSettings, m_session, {item}, m_today, true, 0).value(item);
    }

    int sales() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SI-%'")).toInt(); }

    ScreenSetup m_sale;
    catalogue::StockSettings m_stockSettings;
    SaveContext m_refusing;
};

TEST_P(ShortStockSaveTest, AShortRowRefusesTheSaveAndWritesNothing)
{
    buy({{m_soap, 5}, {m_oil, 5}});
    DocumentStore store(db(), m_sale.store);
    struct Case {
        const char* what;
        std::vector<std::pair<qint64, double>> rows;
    };
    const Case refused[] = {
        {"one row above the stock", {{m_oil, 1}, {m_soap, 6}}},
        {"two rows of one item together above it", {{m_soap, 3}, {m_oil, 1}, {m_soap, 3}}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        try {
            store.saveNew(sale(c.rows), m_refusing);
            ADD_FAILURE() << "saved";
        } catch (const ShortStockError& error) {
            EXPECT_EQ(error.message(), kSoapShort);
        }
        EXPECT_EQ(sales(), 0);
    }
    EXPECT_EQ(count(QStringLiteral("Voucher")), 1) << "only the purchase";

    // What the stock covers is saved, with the first number: none was used up.
    const SavedTradeDocument saved = store.saveNew(sale({{m_soap, 3}, {m_soap, 2}}), m_refusing);
    EXPECT_EQ(saved.number, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(stock(m_soap), 0);

    // An update leaves the invoice's own lines out: the same five again pass,
    // a sixth is refused and the invoice stays as it was.
    EXPECT_NO_THROW(store.update(saved.id, sale({{m_soap, 5}}), m_refusing));
    EXPECT_THROW(store.update(saved.id, sale({{m_soap, 6}}), m_refusing), ShortStockError);
    ASSERT_EQ(store.load(saved.id)->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(store.load(saved.id)->lines.front().qty, 5);

    // Without the setting the sale goes into negative stock, as the clerk chose.
    EXPECT_NO_THROW(store.saveNew(sale({{m_soap, 2}}), context(*m_sale.store.kind)));
    EXPECT_DOUBLE_EQ(stock(m_soap), -2);
}

// Workstations, each on its own connection, sell one unit at a time from the
// same shelf at the same moment: exactly the stock is sold, every other sale is
// refused with the refusal, and the shelf ends at nothing.
TEST_P(ShortStockSaveTest, WorkstationsRacingForTheLastUnitsSellOnlyWhatThereIs)
{
    struct Case {
        const char* what;
        qint64 item;
        int workstations;
        int stock;
        int triesEach;
    };
    const Case cases[] = {
        {"two for the last unit", m_soap, 2, 1, 1},
        {"eight for twenty units", m_oil, 8, 20, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buy({{c.item, double(c.stock)}});
        const DocumentValue one = sale({{c.item, 1}});
        const int salesBefore = sales();
        std::latch start(c.workstations);
        std::vector<int> sold(std::size_t(c.workstations), 0);
        std::vector<int> refused(std::size_t(c.workstations), 0);
        std::vector<std::vector<std::string>> errors(std::size_t(c.workstations));
        const auto workstation = [&](int which) {
            auto connection = db::Connection::open(database().settings());
            DocumentStore store(*connection, m_sale.store);
            start.arrive_and_wait();
            for (int i = 0; i < c.triesEach; ++i) {
                try {
                    store.saveNew(one, m_refusing);
                    ++sold[std::size_t(which)];
                } catch (const ShortStockError& error) {
                    if (error.message() != QStringLiteral("There is InSufficent Stock Qty For This Item [ %1 ] ")
                                               .arg(one.lines.front().title))
                        errors[std::size_t(which)].push_back(error.what());
                    ++refused[std::size_t(which)];
                } catch (const std::exception& error) {
                    errors[std::size_t(which)].push_back(error.what());
                }
            }
        };
        std::vector<std::thread> threads;
        for (int w = 0; w < c.workstations; ++w)
            threads.emplace_back(workstation, w);
        for (std::thread& t : threads)
            t.join();
        for (const auto& e : errors)
            ASSERT_TRUE(e.empty()) << e.front();

        int soldAll = 0;
        int refusedAll = 0;
        for (int w = 0; w < c.workstations; ++w) {
            soldAll += sold[std::size_t(w)];
            refusedAll += refused[std::size_t(w)];
        }
        EXPECT_EQ(soldAll, c.stock);
        EXPECT_EQ(refusedAll, c.workstations * c.triesEach - c.stock);
        EXPECT_EQ(sales() - salesBefore, c.stock);
        EXPECT_DOUBLE_EQ(stock(c.item), 0);
    }
    const db::RecordSet rows = db().query(QStringLiteral("SELECT VoucherID, VoucherNo FROM Voucher WHERE VoucherNo LIKE 'SI-%'"));
    std::set<QString> numbers;
    for (int r = 0; r < rows.recordCount(); ++r) {
        numbers.insert(rows.value(r, 1).toString());
        EXPECT_EQ(imbalance(rows.value(r, 0).toLongLong()), 0);
    }
    EXPECT_EQ(int(numbers.size()), rows.recordCount());
}

// Updates take no number, so nothing but the items' own locks keeps them
// apart: eight workstations each raise their own invoice of two items, listed
// in opposite orders, one unit at a time. They sell exactly the stock and
// never wait on one another in a circle.
TEST_P(ShortStockSaveTest, UpdatesRacingForTheSameItemsSellOnlyWhatThereIs)
{
    constexpr int Workstations = 8;
    constexpr int TriesEach = 4;
    constexpr int Stock = 20;
    buy({{m_soap, double(Stock)}, {m_oil, double(Stock)}});
    const auto rows = [this](int which, double qty) {
        return which % 2 == 0 ? sale({{m_soap, qty}, {m_oil, qty}}) : sale({{m_oil, qty}, {m_soap, qty}});
    };
    std::vector<qint64> ids;
    DocumentStore store(db(), m_sale.store);
    for (int w = 0; w < Workstations; ++w)
        ids.push_back(store.saveNew(rows(w, 1), m_refusing).id);

    std::latch start(Workstations);
    std::vector<int> raised(Workstations, 0);
    std::vector<std::vector<std::string>> errors(Workstations);
    const auto workstation = [&](int which) {
        auto connection = db::Connection::open(database().settings());
        DocumentStore own(*connection, m_sale.store);
        start.arrive_and_wait();
        for (int i = 0; i < TriesEach; ++i) {
            try {
                own.update(ids[std::size_t(which)], rows(which, 2 + raised[std::size_t(which)]), m_refusing);
                ++raised[std::size_t(which)];
            } catch (const ShortStockError&) {
            } catch (const std::exception& error) {
                errors[std::size_t(which)].push_back(error.what());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < Workstations; ++w)
        threads.emplace_back(workstation, w);
    for (std::thread& t : threads)
        t.join();
    for (const auto& e : errors)
        ASSERT_TRUE(e.empty()) << e.front();

    int raisedAll = 0;
    for (int w = 0; w < Workstations; ++w) {
        raisedAll += raised[std::size_t(w)];
        const auto loaded = store.load(ids[std::size_t(w)]);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->lines.size(), 2u);
        for (const TradeLine& l : loaded->lines)
            EXPECT_DOUBLE_EQ(l.qty, 1 + raised[std::size_t(w)]);
        EXPECT_EQ(imbalance(ids[std::size_t(w)]), 0);
    }
    EXPECT_EQ(raisedAll, Stock - Workstations);
    EXPECT_DOUBLE_EQ(stock(m_soap), 0);
    EXPECT_DOUBLE_EQ(stock(m_oil), 0);
}

ORVEX_DB_TEST(ShortStockSaveTest);

} // namespace
} // namespace orvex::test
