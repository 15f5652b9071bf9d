/*
 * Keys a receive voucher for each typed total, expense then discount, and hands the open screen to
 * a shared check.
 */
#include "StockSession.h"
#include "TypedTotalsChecks.h"

namespace orvex::test {
namespace {

class StockTotalsBoxesTest : public StockSession {};

TEST_P(StockTotalsBoxesTest, AFigureSavedWithTheFocusInItsBoxIsShownAndKept)
{
    const TypedFigure figures[] = {
        {"txt_Expense", "Expense", "20", "15"},
        {"txt_Discount", "Discount", "10", "5"},
    };
    ScriptedMessages boxes;
    open(QStringLiteral("frm_StockReceive"));
    for (const TypedFigure& f : figures) {
        keyNewVoucher(Supplier);
        // The typed 50 replaces soap's preset rate of 45, so the net is 2 x 50 = 100 before any
        // expense or discount.
        keyLine(QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("50"));
        ASSERT_EQ(text("txt_NetAmount"), QStringLiteral("100"));
        expectTypedFigureKept(*m_screen, db(), boxes, f);
    }
}

ORVEX_DB_TEST(StockTotalsBoxesTest);

} // namespace
} // namespace orvex::test
