/*
 * Drives the purchase invoice screen by its keys and checks that the money boxes on it agree with
 * what is saved. The fixture keys one standard purchase of 2 at 50, and the tests then change a
 * figure or the party, save, and read back the stored columns and the supplier's balance. The
 * screen must be opened first, and its mode (Add, Browse or Edit) shows whether a key took effect.
 */
#include "PurchaseSession.h"
#include "TypedTotalsChecks.h"

#include "platform/ui/NumberText.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

class PurchaseTotalsBoxesTest : public PurchaseSession {
protected:
    // New, the supplier (or the cash purchase party) by number, soap 2 at 50.
    void keySoapPurchase(qint64 party)
    {
        alt('n');
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        typeInto("txt_AccountNo", QString::number(party));
        keyLine(QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("50"));
        ASSERT_EQ(text("txt_NetAmount"), QStringLiteral("100"));
    }
};

TEST_P(PurchaseTotalsBoxesTest, AFigureSavedWithTheFocusInItsBoxIsShownAndKept)
{
    const TypedFigure figures[] = {
        {"txt_InvDiscAmount", "InvDiscount", "10", "5"},
        {"txt_CashPaid", "Cash", "60", "45"},
        {"txt_Expense", "Expense", "20", "15"},
    };
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseInvoice"));
    // The screen stays open between rounds, so a round must end where alt+n can start a new
    // purchase.
    for (const TypedFigure& f : figures) {
        keySoapPurchase(Supplier);
        expectTypedFigureKept(*m_screen, db(), boxes, f);
    }
}

// The cash purchase party's cash is its net; the supplier chosen instead,
// on New or on Edit, is never left owing nothing with a cash pair posted.
TEST_P(PurchaseTotalsBoxesTest, LeavingTheCashPurchasePartyTakesItsCashAway)
{
    const qint64 cashParty = 230001;
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseInvoice"));
    keySoapPurchase(cashParty);
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("100"));
    typeInto("txt_AccountNo", QString::number(Supplier));
    EXPECT_EQ(ui::leadingNumber(text("txt_CashPaid")), 0);
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(column(m_screen->shownId(), "Cash").toDouble(), 0);
    EXPECT_DOUBLE_EQ(supplierBalance(), -100) << "the whole purchase is owed";

    keySoapPurchase(cashParty);
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    // Taken before the edit, so the checks below read the record first saved for the cash party.
    const qint64 id = m_screen->shownId();
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    typeInto("txt_AccountNo", QString::number(Supplier));
    alt('u');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(column(id, "Cash").toDouble(), 0);
    // The first purchase's 100 is still owed, and moving this one to the supplier adds another
    // 100.
    EXPECT_DOUBLE_EQ(supplierBalance(), -200);
    EXPECT_EQ(imbalanceOf(id), 0);
}

ORVEX_DB_TEST(PurchaseTotalsBoxesTest);

} // namespace
} // namespace orvex::test
