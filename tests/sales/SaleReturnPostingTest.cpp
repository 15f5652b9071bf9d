#include "PostingCases.h"

#include "sales/SaleReturnScreens.h"
#include "trade/PostingPlan.h"
#include "trade/ScreenConfig.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using namespace trade;

// Item 1, tax 2, expense 3, discount 4, invoice discount 5, cash 6; the customer is 900.
constexpr qint64 Customer = 900;
const char* const kReturnScreens[] = {"frm_SalesReturn", "frm_SalesReturn3", "frm_SalesReturn4"};

// A return of the screen, totalled by the screen's own rules and posted with
// its own cash remark.
PostingInput document(const char* screen, std::vector<TradeLine> lines, TypedTotals typed, qint64 party = Customer,
                      int decimals = 2)
{
    sales::registerSaleReturnConfigs();
    return screenDocument(screenConfig(QString::fromLatin1(screen)), std::move(lines), typed, party, decimals);
}

// Item A, 2 at 50 with 10 % tax and 5 % discount; expense 20, invoice
// discount 15, cash paid back 50: 180 debited and 180 credited on every
// return screen, the goods debited, the customer credited.
TEST(SaleReturnPosting, TheWorkedReturnBalancesAt180OnEveryReturnScreen)
{
    TradeLine a;
    a.itemId = 11;
    a.title = QStringLiteral("Item A");
    a.qty = 2;
    a.rate = 50;
    a.taxPercent = 10;
    a.discPercent = 5;
    computeLine(LineModel::Standard13, a, 2);
    TypedTotals typed;
    typed.expense = 20;
    typed.invDiscAmount = 15;
    typed.cash = 50;
    const struct {
        const char* screen;
        const char* cashRemark;
    } screens[] = {{"frm_SalesReturn", "SR.No. 17, Cash Paid"},
                   {"frm_SalesReturn3", "SR.No. 17, Cash Received"},
                   {"frm_SalesReturn4", "SR.No. 17, Cash Received"}};
    for (const auto& s : screens) {
        const PostingInput in = document(s.screen, {a}, typed);
        EXPECT_EQ(in.totals.net, 110) << s.screen;
        const std::vector<accounts::PostingLine> lines = planPostings(in);
        EXPECT_EQ(sum(lines, false), 180) << s.screen;
        EXPECT_EQ(sum(lines, true), 180) << s.screen;
        ASSERT_EQ(lines.size(), 8u) << s.screen;
        EXPECT_EQ(lines.front().accountNo, 1);
        EXPECT_EQ(lines.front().amount, -100) << "the goods come back, " << s.screen;
        EXPECT_EQ(lines.front().remarks, QStringLiteral("SR.No. 17, Item A - 2 @ 50")) << s.screen;
        EXPECT_EQ(lines[5].accountNo, Customer);
        EXPECT_EQ(lines[5].amount, 110) << "the customer owes less, " << s.screen;
        EXPECT_EQ(lines[6].accountNo, Customer);
        EXPECT_EQ(lines[6].amount, -50) << s.screen;
        EXPECT_EQ(lines.back().accountNo, 6);
        EXPECT_EQ(lines.back().remarks, QLatin1String(s.cashRemark)) << s.screen;
    }
}

// Random returns on each screen, with tax, discounts typed as percent or
// amount, expense, Add/Less of either sign, cash and the cash customer:
// every one that can be saved balances.
TEST(SaleReturnPosting, EveryRandomReturnOfEveryReturnScreenBalances)
{
    RandomAmounts pick(20260613);
    int checked = 0;
    for (int round = 0; round < 3000; ++round) {
        const char* screen = kReturnScreens[round % 3];
        const int decimals = round % 4 == 3 ? 0 : 2;
        std::vector<TradeLine> lines;
        for (int r = 0; r < 1 + round % 5; ++r) {
            TradeLine l;
            l.itemId = r + 1;
            l.title = QStringLiteral("Item %1").arg(r);
            l.qty = pick(0.5, 40, 2);
            l.bonus = round % 6 == 0 ? pick(0, 3, 0) : 0;
            l.rate = pick(0.01, 900, 3);
            l.taxPercent = round % 4 == 0 ? 0 : pick(0, 20, 1);
            l.discPercent = round % 5 == 0 ? 0 : pick(0, 30, 1);
            computeLine(LineModel::Standard13, l, decimals);
            if (l.amount > 0)
                lines.push_back(l);
        }
        if (lines.empty())
            continue;
        TypedTotals typed;
        typed.expense = round % 3 == 0 ? 0 : pick(0, 50, 2);
        typed.addLess = round % 7 == 0 ? 0 : pick(-30, 30, 2);
        typed.master = round % 2 ? DiscountMaster::Percent : DiscountMaster::Amount;
        typed.invDiscPercent = pick(0, 15, 1);
        typed.invDiscAmount = pick(0, 40, 2);
        typed.cash = round % 4 == 1 ? 0 : pick(0, 500, 2);
        const qint64 party = round % 9 == 4 ? 130001 : Customer;
        const PostingInput in = document(screen, lines, typed, party, decimals);
        if (in.totals.net < 0)
            continue;   // refused before it is posted
        const std::vector<accounts::PostingLine> posted = planPostings(in);
        ASSERT_TRUE(isBalanced(posted)) << screen << ", round " << round;
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_LE(posted[i].amount, 0) << "every item line a debit, " << screen << ", round " << round;
        ++checked;
    }
    EXPECT_GT(checked, 2000);
}

} // namespace
} // namespace orvex::test
