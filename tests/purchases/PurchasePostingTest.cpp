#include "PostingCases.h"

#include "purchases/PurchaseScreens.h"
#include "trade/PostingPlan.h"
#include "trade/ScreenConfig.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using namespace trade;

// Item 1, tax 2, expense 3, discount 4, invoice discount 5, cash 6; the supplier is 900.
constexpr qint64 Supplier = 900;

// A document of the screen, totalled by the screen's own rules.
PostingInput document(const char* screen, std::vector<TradeLine> lines, TypedTotals typed, qint64 party = Supplier)
{
    purchases::registerPurchaseConfigs();
    return screenDocument(screenConfig(QString::fromLatin1(screen)), std::move(lines), typed, party);
}

// Item A, 2 at 50 with 10 % tax and 5 % discount; expense 20, invoice
// discount 15, cash paid 50: 180 debited, 180 credited, on the invoice as
// on its return the other way round.
TEST(PurchasePosting, TheWorkedPurchaseBalancesAt180OnEveryPurchaseScreen)
{
    TradeLine a;
    a.itemId = 11;
    a.title = QStringLiteral("Item A");
    a.qty = 2;
    a.fQty = 2;   // the fat screen's typed quantity, without fat
    a.rate = 50;
    a.taxPercent = 10;
    a.discPercent = 5;
    TypedTotals typed;
    typed.expense = 20;
    typed.invDiscAmount = 15;
    typed.cash = 50;
    for (const char* screen : {"frm_PurchaseInvoice", "frm_PurchaseInvoice3", "frm_PurchaseReturn"}) {
        PostingInput in = document(screen, {}, typed);
        TradeLine line = a;
        computeLine(in.model, line, 2);
        in = document(screen, {line}, typed);
        EXPECT_EQ(in.totals.net, 110) << screen;
        const std::vector<accounts::PostingLine> lines = planPostings(in);
        EXPECT_EQ(sum(lines, false), 180) << screen;
        EXPECT_EQ(sum(lines, true), 180) << screen;
        const bool invoice = in.kind->id == DocKindId::PurchaseInvoice;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().amount, invoice ? -100 : 100) << screen;
        EXPECT_EQ(lines.front().remarks, in.kind->remarkPrefix + QStringLiteral("17, Item A - 2 @ 50")) << screen;
        const QString cashRemark = invoice ? QStringLiteral("17, Cash Paid") : QStringLiteral("17, Cash Received");
        EXPECT_EQ(lines.back().remarks, in.kind->remarkPrefix + cashRemark) << screen;
    }

    // The cash purchase party: its net is paid in cash, with no cash pair.
    TradeLine line = a;
    computeLine(LineModel::Standard13, line, 2);
    const std::vector<accounts::PostingLine> cash =
        planPostings(document("frm_PurchaseInvoice", {line}, typed, 230001));
    ASSERT_EQ(cash.size(), 6u);
    EXPECT_EQ(cash.back().accountNo, 6);
    EXPECT_EQ(cash.back().amount, 110);
    EXPECT_TRUE(isBalanced(cash));
}

// Random milk purchases, fat or none, with tax, discounts, expense and
// cash, every one balanced.
TEST(PurchasePosting, EveryRandomFatPurchaseBalances)
{
    RandomAmounts pick(20260522);
    int checked = 0;
    for (int round = 0; round < 1500; ++round) {
        std::vector<TradeLine> lines;
        for (int r = 0; r < 1 + round % 4; ++r) {
            TradeLine l;
            l.itemId = r + 1;
            l.title = QStringLiteral("Milk %1").arg(r);
            l.fQty = pick(1, 400, 2);
            l.fat = round % 5 == 0 ? 0 : pick(2, 9, 1);
            l.rate = pick(1, 2000, 2);
            l.taxPercent = round % 3 == 0 ? 0 : pick(0, 17, 1);
            l.discPercent = round % 4 == 0 ? 0 : pick(0, 20, 1);
            computeLine(LineModel::Fat14, l, 2);
            if (l.qty > 0 && l.amount > 0)
                lines.push_back(l);
        }
        if (lines.empty())
            continue;
        TypedTotals typed;
        typed.expense = round % 2 ? pick(0, 90, 2) : 0;
        typed.invDiscAmount = pick(0, 30, 2);
        typed.cash = round % 3 ? pick(0, 900, 2) : 0;
        const PostingInput in = document("frm_PurchaseInvoice3", lines, typed, round % 7 == 0 ? 230001 : Supplier);
        if (in.totals.net < 0)
            continue;   // refused before it is posted
        const std::vector<accounts::PostingLine> posted = planPostings(in);
        ASSERT_TRUE(isBalanced(posted)) << "round " << round;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(posted[i].qty, lines[i].qty) << "the net quantity is posted, round " << round;
            EXPECT_EQ(posted[i].fQty, lines[i].fQty);
        }
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

} // namespace
} // namespace orvex::test
