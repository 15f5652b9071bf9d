/*
 * Feeds line inputs to computeLine and compares the quantity, rate, amount, tax, discount and net
 * it leaves in the same TradeLine with fixed figures. The line model decides whether quantity and
 * rate are taken as typed or derived from fat or pack fields. Percentage clamping and the column
 * layout returned by gridSchema are tested separately, and the tests share no state.
 */
#include "trade/LineModels.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using namespace trade;

TEST(LineModels, WorkedExamplesGiveTheirFigures)
{
    // The last six fields are expected results; qty and rate are among them because a model may
    // overwrite them. In the first case 3 x 12.5 = 37.5, and both percentages apply to that
    // amount: tax 6, discount 3.75, net 37.5 + 6 - 3.75 = 39.75.
    struct Case {
        const char* what;
        LineModel model;
        TradeLine in;
        int decimals;
        double qty, rate, amount, tax, disc, net;
    };
    auto standard = [](double qty, double rate, double tax, double disc) {
        TradeLine l;
        l.qty = qty;
        l.rate = rate;
        l.taxPercent = tax;
        l.discPercent = disc;
        return l;
    };
    // Leaves qty unset because Fat14 derives it. The amount is priced from the rounded quantity:
    // 37 at fat 4.3 gives 0.32, and 0.32 x 100 = 32.
    auto fat = [](double fQty, double fatPct, double rate) {
        TradeLine l;
        l.fQty = fQty;
        l.fat = fatPct;
        l.rate = rate;
        l.bonus = 3;   // a fat line carries no bonus
        return l;
    };
    // Leaves qty and rate to be derived: 2 packs of 12 plus 5 loose give 29, and 60 / 12 gives a
    // loose rate of 5, so the amount is 145.
    auto pack = [](double pSize, double packs, double lose, double packRate) {
        TradeLine l;
        l.pSize = pSize;
        l.packs = packs;
        l.lose = lose;
        l.packRate = packRate;
        return l;
    };
    const Case cases[] = {
        {"3 x 12.5, tax 16%, disc 10%", LineModel::Standard13, standard(3, 12.5, 16, 10), 2, 3, 12.5, 37.5, 6, 3.75,
         39.75},
        {"3 x 10, tax 5%, disc 10%", LineModel::Standard13, standard(3, 10, 5, 10), 2, 3, 10, 30, 1.5, 3, 28.5},
        {"percentages on the rounded amount", LineModel::Standard13, standard(3, 3.335, 10, 0), 2, 3, 3.335, 10, 1, 0,
         11},
        {"fat 6.5 on 3 rounds to 0.04", LineModel::Fat14, fat(3, 6.5, 1000), 2, 0.04, 1000, 40, 0, 0, 40},
        {"fat 4.3 on 37", LineModel::Fat14, fat(37, 4.3, 100), 2, 0.32, 100, 32, 0, 0, 32},
        {"no fat: the typed quantity", LineModel::Fat14, fat(7, 0, 10), 2, 7, 10, 70, 0, 0, 70},
        {"2 packs of 12 and 5 loose at 60", LineModel::PackLoose18, pack(12, 2, 5, 60), 2, 29, 5, 145, 0, 0, 145},
        {"loose rate to four places", LineModel::PackLoose18, pack(12, 2, 5, 100), 2, 29, 8.3333, 241.67, 0, 0,
         241.67},
        {"packs only", LineModel::PackLoose18, pack(12, 3, 0, 100), 2, 36, 8.3333, 300, 0, 0, 300},
        {"order line", LineModel::Order6, standard(4, 2.5, 0, 0), 2, 4, 2.5, 10, 0, 0, 10},
        {"stock line", LineModel::Stock7, standard(3, 1.005, 0, 0), 2, 3, 1.005, 3.02, 0, 0, 3.02},
    };
    for (const Case& c : cases) {
        // computeLine changes its argument, so each const case is copied first.
        TradeLine line = c.in;
        computeLine(c.model, line, c.decimals);
        EXPECT_DOUBLE_EQ(line.qty, c.qty) << c.what;
        EXPECT_DOUBLE_EQ(line.rate, c.rate) << c.what;
        EXPECT_DOUBLE_EQ(line.amount, c.amount) << c.what;
        EXPECT_DOUBLE_EQ(line.taxAmount, c.tax) << c.what;
        EXPECT_DOUBLE_EQ(line.discAmount, c.disc) << c.what;
        EXPECT_DOUBLE_EQ(line.net, c.net) << c.what;
        if (c.model == LineModel::Fat14)
            EXPECT_EQ(line.bonus, 0) << c.what;
    }
}

TEST(LineModels, PackRateZeroKeepsTheTypedLooseRate)
{
    // With packRate unset there is nothing to divide by pSize, so the typed 2.5 must survive: 4
    // loose x 2.5 = 10.
    TradeLine line;
    line.pSize = 12;
    line.lose = 4;
    line.rate = 2.5;
    computeLine(LineModel::PackLoose18, line, 2);
    EXPECT_DOUBLE_EQ(line.rate, 2.5);
    EXPECT_DOUBLE_EQ(line.amount, 10);
}

TEST(LineModels, PercentBoxesClampToTheirRange)
{
    EXPECT_EQ(clampPercent(150), 100);
    EXPECT_EQ(clampPercent(100), 100);
    EXPECT_EQ(clampPercent(12.5), 12.5);
    EXPECT_EQ(clampPercent(0), 0);
    EXPECT_EQ(clampPercent(-3), 0);
}

TEST(LineModels, GridsHaveTheirColumnsInOrder)
{
    const GridSchema standard = gridSchema(LineModel::Standard13);
    // Stops the test before columns[12] is read from a shorter list. Column positions count from
    // 0, and -1 means the model has no such column.
    ASSERT_EQ(standard.columns.size(), 13u);
    EXPECT_EQ(standard.columnOf(LineRole::Batch), 3);
    EXPECT_EQ(standard.columnOf(LineRole::Qty), 4);
    EXPECT_EQ(standard.columnOf(LineRole::Net), 12);
    EXPECT_EQ(standard.columns[12].widthTwips, 1700);
    EXPECT_EQ(gridSchema(LineModel::Fat14).columns.size(), 14u);
    EXPECT_EQ(gridSchema(LineModel::Fat14).columnOf(LineRole::Bonus), -1);
    EXPECT_EQ(gridSchema(LineModel::PackLoose18).columns.size(), 18u);
    EXPECT_EQ(gridSchema(LineModel::PackLoose18).columnOf(LineRole::PackRate), 11);
    EXPECT_EQ(gridSchema(LineModel::Order6).columns.size(), 6u);
    EXPECT_EQ(gridSchema(LineModel::Stock7).columns.size(), 7u);
    EXPECT_DOUBLE_EQ(gridSchema(LineModel::Stock7).headerHeightFactor, 1.5);
}

} // namespace
} // namespace orvex::test
