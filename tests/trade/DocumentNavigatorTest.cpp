#include "TradeStoreFixture.h"

#include "platform/ui/RecordNavigator.h"

namespace orvex::test {
namespace {

using namespace trade;

// A document screen's navigator walks the documents of its own kind only:
// two- and three-letter prefixes that share letters stay apart.
class DocumentNavigatorTest : public TradeStoreTest {
protected:
    qint64 voucher(const char* number)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, ?, ?)"),
            {m_today, QString::fromLatin1(number), m_session}, QStringLiteral("VoucherID"));
    }

    // The keys the navigator of the screen visits, from the first to the last.
    std::vector<qint64> walk(const char* screen)
    {
        const ScreenSetup s = screenSetup(screen);
        DocumentStore store(db(), s.store);
        ui::NavigationState state;
        state.baseSql = store.navigatorSql();
        state.baseParams = store.navigatorParams();
        state.countOnLoadOnly = true;
        std::vector<qint64> keys;
        const auto go = [&](qint64 direction) {
            return ui::navigateRecord(db(), store.navigatorTable(), store.navigatorKey(), state, direction);
        };
        if (!go(ui::NavigateRefresh) || state.recordCount == 0)
            return keys;
        go(ui::NavigateFirst);
        keys.push_back(state.currentId);
        EXPECT_EQ(state.position, 1);
        while (state.currentId < state.maxId) {
            go(ui::NavigateNext);
            keys.push_back(state.currentId);
            EXPECT_EQ(state.position, qint64(keys.size())) << screen;
        }
        EXPECT_EQ(state.recordCount, qint64(keys.size())) << screen;
        return keys;
    }
};

TEST_P(DocumentNavigatorTest, EachKindWalksItsOwnDocuments)
{
    const qint64 si1 = voucher("SI-1");
    const qint64 sr1 = voucher("SR-1");
    const qint64 sti1 = voucher("STI-1");
    const qint64 str1 = voucher("STR-1");
    const qint64 si2 = voucher("SI-2");
    voucher("SIX-1");   // not a kind, but it starts with SI
    voucher("STRX-1");  // nor this, starting with STR
    voucher("JV-1");
    const qint64 str2 = voucher("STR-2");
    const qint64 sr2 = voucher("SR-2");

    const struct {
        const char* screen;
        std::vector<qint64> keys;
    } cases[] = {
        {"SI", {si1, si2}},
        {"SR", {sr1, sr2}},
        {"STI", {sti1}},
        {"STR", {str1, str2}},
        {"PI", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walk(c.screen), c.keys) << c.screen;
}

TEST_P(DocumentNavigatorTest, OrdersWalkTheirOwnTable)
{
    const ScreenSetup s = screenSetup("SO");
    const auto order = [&](const char* number) {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Orders (OrderDate, OrderNo, SessionID) VALUES (?, ?, ?)"),
            {m_today, QString::fromLatin1(number), m_session}, QStringLiteral("OrderID"));
    };
    const qint64 first = order("SO-1");
    order("SOX-1");
    const qint64 second = order("SO-2");
    voucher("SO-3");   // a voucher with the number is no order
    EXPECT_EQ(walk("SO"), (std::vector<qint64>{first, second}));
}

ORVEX_DB_TEST(DocumentNavigatorTest);

} // namespace
} // namespace orvex::test
