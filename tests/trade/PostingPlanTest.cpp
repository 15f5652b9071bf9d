/*
 * Builds documents, runs them through computeLine and computeTotals, and checks the ledger lines
 * that planPostings returns. The named cases compare account, signed amount and remark in exact
 * order, because the order of the lines is part of the expected result. Item postings come first,
 * then the other charges and discounts, the party's net and any cash pair; stock vouchers instead
 * post in pairs per row. The last test varies the inputs widely and checks only that credits and
 * debits cancel out.
 */
#include "PostingCases.h"

#include "trade/PostingPlan.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using namespace trade;

// The accounts every case posts to: item 1, tax 2, expense 3, discount 4,
// invoice discount 5, cash 6, cost of goods 7; the party is 900.
constexpr KindAccounts Accounts{1, 2, 3, 4, 5, 6, 7};
constexpr qint64 Party = 900;

struct Expected {
    qint64 account;
    double amount;   // credit positive
    const char* remark;
};

// Returns a line already computed under Standard13 at two decimals, since computeTotals and
// planPostings are given finished lines. Tests of other models must fill and compute their own
// TradeLine.
TradeLine line(const char* title, double qty, double rate, double tax = 0, double disc = 0)
{
    TradeLine l;
    l.itemId = 11;
    l.title = QString::fromLatin1(title);
    l.qty = qty;
    l.rate = rate;
    l.taxPercent = tax;
    l.discPercent = disc;
    computeLine(LineModel::Standard13, l, 2);
    return l;
}

// Assembles a document numbered 7, which is where "No. 7" in the expected remarks comes from. It
// leaves the line model and the document remarks at their defaults, so a test that needs them sets
// them on the result.
PostingInput input(DocKindId kind, std::vector<TradeLine> lines, TypedTotals typed, qint64 party = Party,
                   TotalsPolicy policy = TotalsPolicy::SaleGross, InvDisc invDisc = InvDisc::AmountOnly)
{
    PostingInput in;
    in.kind = &docKind(kind);
    in.accounts = Accounts;
    in.number = QStringLiteral("7");
    in.party = party;
    in.lines = std::move(lines);
    // A cashParty of 0 means the kind has none, so it is ruled out before comparing. The flag must
    // be set before computeTotals reads it; typed is a by-value copy, so the caller's totals stay
    // as they were.
    typed.cashParty = in.kind->cashParty != 0 && party == in.kind->cashParty;
    // Reads in.lines rather than lines, which was moved from above.
    in.totals = computeTotals(in.lines, typed, {policy, invDisc, CashBox::Editable, true, 2});
    return in;
}

void expectLines(const std::vector<accounts::PostingLine>& got, const std::vector<Expected>& want, const char* what)
{
    // Guards the indexing below. A fatal assertion leaves only this helper, so the calling test
    // goes on to its next case.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].accountNo, want[i].account) << what << " line " << i;
        EXPECT_DOUBLE_EQ(got[i].amount, want[i].amount) << what << " line " << i;
        EXPECT_EQ(got[i].remarks, QString::fromUtf8(want[i].remark)) << what << " line " << i;
    }
    EXPECT_TRUE(isBalanced(got)) << what;
}

TEST(PostingPlan, SaleInvoiceCases)
{
    // The party owes 37.5 + 6 + 20 - 3.75 - 5 = 54.75, posted as a debit. The 50 received is then
    // a separate pair that credits the party and debits cash, leaving 4.75 outstanding. The title
    // is typed with a trailing space that the remark must not show.
    TypedTotals plain;
    plain.expense = 20;
    plain.invDiscAmount = 5;
    plain.cash = 50;
    expectLines(planPostings(input(DocKindId::SaleInvoice, {line("Soap ", 3, 12.5, 16, 10)}, plain)),
                {{1, 37.5, "SI.No. 7, Soap - 3 @ 12.5"},
                 {2, 6, "SI.No. 7"},
                 {3, 20, "SI.No. 7"},
                 {4, -3.75, "SI.No. 7"},
                 {5, -5, "SI.No. 7"},
                 {Party, -54.75, "SI.No. 7"},
                 {Party, 50, "SI.No. 7, Cash Received"},
                 {6, -50, "SI.No. 7, Cash Received"}},
                "tax, expense, both discounts and cash");

    // The sign of Add/Less picks the account: +5 is a credit on account 3 and raises the net to
    // 105, while -5 is a debit on account 5 and lowers it to 95.
    TypedTotals surcharge;
    surcharge.addLess = 5;
    expectLines(planPostings(input(DocKindId::SaleInvoice, {line("Soap", 2, 50)}, surcharge)),
                {{1, 100, "SI.No. 7, Soap - 2 @ 50"}, {3, 5, "SI.No. 7, Add/Less"}, {Party, -105, "SI.No. 7"}},
                "a positive Add/Less is earned on the expense account");
    TypedTotals rebate;
    rebate.addLess = -5;
    expectLines(planPostings(input(DocKindId::SaleInvoice, {line("Soap", 2, 50)}, rebate)),
                {{1, 100, "SI.No. 7, Soap - 2 @ 50"}, {5, -5, "SI.No. 7, Add/Less"}, {Party, -95, "SI.No. 7"}},
                "a negative Add/Less is given on the invoice-discount account");

    // Party 130001 is the sale invoice's own cash party, so the whole net of 100 goes to account 6
    // and the typed 30 produces no posting.
    TypedTotals cash;
    cash.cash = 30;
    expectLines(planPostings(input(DocKindId::SaleInvoice, {line("Soap", 2, 50)}, cash, 130001)),
                {{1, 100, "SI.No. 7, Soap - 2 @ 50"}, {6, -100, "SI.No. 7"}},
                "the cash-sale customer's net is cash, and no cash pair follows");

    TypedTotals wholeDiscount;
    wholeDiscount.invDiscAmount = 100;
    expectLines(planPostings(input(DocKindId::SaleInvoice, {line("Soap", 2, 50)}, wholeDiscount)),
                {{1, 100, "SI.No. 7, Soap - 2 @ 50"}, {5, -100, "SI.No. 7"}},
                "a net of 0 posts no party line");
}

TEST(PostingPlan, ReturnsAndPurchasesTurnTheSidesAround)
{
    // Used for both the return and the purchase. For the return, 100 + 10 expense - 10 discount
    // credits the party with 100; for the purchase, 100 + 5 tax + 10 expense credits 115. The 40
    // paid then debits the party in each.
    TypedTotals typed;
    typed.expense = 10;
    typed.cash = 40;
    expectLines(planPostings(input(DocKindId::SaleReturn, {line("Oil", 1, 100, 0, 10)}, typed)),
                {{1, -100, "SR.No. 7, Oil - 1 @ 100"},
                 {3, -10, "SR.No. 7"},
                 {4, 10, "SR.No. 7"},
                 {Party, 100, "SR.No. 7"},
                 {Party, -40, "SR.No. 7, Cash Paid"},
                 {6, 40, "SR.No. 7, Cash Paid"}},
                "sale return");
    expectLines(planPostings(input(DocKindId::PurchaseInvoice, {line("Oil", 1, 100, 5)}, typed, Party,
                                   TotalsPolicy::Plain)),
                {{1, -100, "PI.No. 7, Oil - 1 @ 100"},
                 {2, -5, "PI.No. 7"},
                 {3, -10, "PI.No. 7"},
                 {Party, 115, "PI.No. 7"},
                 {Party, -40, "PI.No. 7, Cash Paid"},
                 {6, 40, "PI.No. 7, Cash Paid"}},
                "purchase invoice");
    expectLines(planPostings(input(DocKindId::PurchaseReturn, {line("Oil", 1, 100)}, {}, 230001, TotalsPolicy::Plain)),
                {{1, 100, "PR.No. 7, Oil - 1 @ 100"}, {6, -100, "PR.No. 7"}},
                "purchase return to the cash purchase party");
}

TEST(PostingPlan, StockVouchersPostAnItemAndACounterLinePerRow)
{
    // The rows are not summed: 20 and 5 each get an item line and an opposite line on account 500.
    // These remarks begin with the trimmed document remarks instead of a number.
    PostingInput receive = input(DocKindId::StockReceive, {line("Oil", 2, 10), line("Rice", 1, 5)}, {}, 500,
                                 TotalsPolicy::Stock);
    receive.remarks = QStringLiteral(" Opening stock ");
    expectLines(planPostings(receive),
                {{1, -20, "Opening stock, Oil - 2 @ 10"},
                 {500, 20, "Opening stock, Oil - 2 @ 10"},
                 {1, -5, "Opening stock, Rice - 1 @ 5"},
                 {500, 5, "Opening stock, Rice - 1 @ 5"}},
                "stock receive against the chosen account");
    // Party 500 is passed here too, but an issue must ignore it and debit account 7.
    PostingInput issue = input(DocKindId::StockIssue, {line("Oil", 2, 10)}, {}, 500, TotalsPolicy::Stock);
    issue.remarks = QStringLiteral("Used");
    expectLines(planPostings(issue), {{1, 20, "Used, Oil - 2 @ 10"}, {7, -20, "Used, Oil - 2 @ 10"}},
                "stock issue against the cost of goods sold");
}

TEST(PostingPlan, OrdersPostNothing)
{
    EXPECT_TRUE(planPostings(input(DocKindId::SaleOrder, {line("Oil", 2, 10)}, {}, Party, TotalsPolicy::Order))
                    .empty());
}

TEST(PostingPlan, ItemColumnsFollowTheLineModel)
{
    TradeLine pack;
    pack.itemId = 4;
    pack.title = QStringLiteral("Juice");
    pack.pSize = 12;
    pack.packs = 2;
    pack.lose = 5;
    pack.packRate = 60;
    pack.expiry = QDate(2027, 3, 1);
    pack.batchNo = QStringLiteral(" B7 ");
    computeLine(LineModel::PackLoose18, pack, 2);
    PostingInput in = input(DocKindId::SaleInvoice, {pack}, {});
    // The model used for computeLine has to be repeated on the input, because input() does not set
    // it. The item line is expected first, so lines[0] carries the pack details: 12 x 2 + 5 = 29
    // pieces at 60 / 12 = 5.
    in.model = LineModel::PackLoose18;
    const auto lines = planPostings(in);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].qty, 29);
    EXPECT_EQ(lines[0].rate, 5);
    EXPECT_EQ(lines[0].packs, 2);
    EXPECT_EQ(lines[0].lose, 5);
    EXPECT_EQ(lines[0].pSize, 12);
    EXPECT_EQ(lines[0].packRate, 60);
    EXPECT_EQ(lines[0].expiryDate, QDate(2027, 3, 1));
    EXPECT_EQ(lines[0].batchNo, QStringLiteral("B7"));
    EXPECT_EQ(lines[0].remarks, QStringLiteral("SI.No. 7, Juice - 29 @ 5"));

    TradeLine fat;
    fat.itemId = 5;
    fat.title = QStringLiteral("Milk");
    fat.fQty = 37;
    fat.fat = 4.3;
    fat.rate = 100;
    computeLine(LineModel::Fat14, fat, 2);
    PostingInput milk = input(DocKindId::PurchaseInvoice, {fat}, {}, Party, TotalsPolicy::Plain);
    milk.model = LineModel::Fat14;
    const auto milkLines = planPostings(milk);
    EXPECT_DOUBLE_EQ(milkLines[0].qty, 0.32);
    EXPECT_EQ(milkLines[0].fQty, 37);
    EXPECT_DOUBLE_EQ(milkLines[0].fat, 4.3);
    EXPECT_EQ(milkLines[0].bonus, 0);
    EXPECT_EQ(milkLines[0].packs, 0);
}

// Random documents of every posted kind, every one balanced.
TEST(PostingPlan, EveryRandomDocumentOfEveryKindBalances)
{
    RandomAmounts pick(20261217);
    const DocKindId kinds[] = {DocKindId::SaleInvoice,  DocKindId::SaleReturn,   DocKindId::PurchaseInvoice,
                               DocKindId::PurchaseReturn, DocKindId::StockReceive, DocKindId::StockIssue};
    const TotalsPolicy policies[] = {TotalsPolicy::SaleGross, TotalsPolicy::SaleNetSum, TotalsPolicy::Plain,
                                     TotalsPolicy::Pack};
    int checked = 0;
    // The remainders of round choose the options, so a failing round number tells which were in
    // force. Round 7, for example, is a sale return at 1 decimal with up to 3 rows, the Pack
    // policy, a percentage invoice discount and no Add/Less.
    for (int round = 0; round < 3000; ++round) {
        const DocKindId kind = kinds[round % 6];
        const int decimals = round % 3;
        std::vector<TradeLine> lines;
        const int rows = 1 + round % 5;
        for (int r = 0; r < rows; ++r) {
            TradeLine l;
            l.itemId = r + 1;
            l.title = QStringLiteral("Item %1").arg(r);
            l.qty = pick(0.5, 40, 2);
            l.rate = pick(0.01, 900, 3);
            l.taxPercent = round % 4 == 0 ? 0 : pick(0, 20, 1);
            l.discPercent = round % 5 == 0 ? 0 : pick(0, 30, 1);
            computeLine(LineModel::Standard13, l, decimals);
            // A small line can round to nothing, such as 0.5 x 0.01 at 0 decimals, and is left
            // out. A document may therefore end up with fewer rows than planned, or none.
            if (l.amount > 0)
                lines.push_back(l);
        }
        TypedTotals typed;
        typed.expense = round % 3 == 0 ? 0 : pick(0, 50, 2);
        typed.addLess = round % 7 == 0 ? 0 : pick(-30, 30, 2);
        typed.master = round % 2 ? DiscountMaster::Percent : DiscountMaster::Amount;
        typed.invDiscPercent = pick(0, 15, 1);
        typed.invDiscAmount = pick(0, 40, 2);
        typed.cash = round % 4 == 1 ? 0 : pick(0, 500, 2);
        const DocKind& k = docKind(kind);
        // Remainder 2 is the purchase invoice in kinds, so that kind uses its cash party if it has
        // one; every other kind posts to Party.
        const qint64 party = round % 6 == 2 && k.cashParty ? k.cashParty : Party;
        typed.cashParty = k.cashParty != 0 && party == k.cashParty;
        const bool stock = k.isStock();
        const TotalsRules rules{stock ? TotalsPolicy::Stock : policies[round % 4],
                                round % 2 ? InvDisc::Coupled : InvDisc::AmountOnly,
                                round % 3 ? CashBox::Editable : CashBox::CappedAtNet, !stock, decimals};
        // Built by hand because input() fixes the decimals at 2 and the cash box at Editable,
        // which this test varies. The lines are copied, not moved, since computeTotals still needs
        // them.
        PostingInput in;
        in.kind = &k;
        in.accounts = Accounts;
        in.number = QString::number(round);
        in.party = party;
        in.lines = lines;
        in.totals = computeTotals(lines, typed, rules);
        if (in.totals.net < 0)
            continue;   // refused before it is posted
        const auto posted = planPostings(in);
        ASSERT_TRUE(isBalanced(posted)) << "round " << round;
        ++checked;
    }
    // Rounds with a negative net are skipped, so this keeps the test from passing when too few of
    // the 3000 documents were checked.
    EXPECT_GT(checked, 2000);
}

} // namespace
} // namespace orvex::test
