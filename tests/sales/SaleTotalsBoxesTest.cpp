#include "PackSaleSession.h"
#include "TypedTotalsChecks.h"
#include "WalkInSession.h"

#include "platform/ui/NumberText.h"
#include "ButtonClickWait.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// The totals boxes of the sale invoice screens, keyed as the counter clerk
// keys them, money to two places.
class SaleTotalsBoxesTest : public WalkInSession {
protected:
    void SetUp() override
    {
        WalkInSession::SetUp();
        if (IsSkipped())
            return;
        setting([](settings::AppSettings& s) { s.gDecimal = 2; });
    }

    // New, the party by its number, soap 2 at 50.
    void keySoapSale(const QString& party)
    {
        alt('n');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        typeInto("txt_AccountNo", party);
        keyLine(QStringLiteral("7"), QStringLiteral("2"));
        ASSERT_EQ(text("txt_NetAmount"), QStringLiteral("100"));
    }

    double leadingNumberOf(const char* name) const { return ui::leadingNumber(text(name)); }

    bool postsCash(qint64 id)
    {
        for (const Posted& line : postings(id))
            if (line.account == settings::appSettings().gCash)
                return true;
        return false;
    }
};

TEST_P(SaleTotalsBoxesTest, AFigureSavedWithTheFocusInItsBoxIsShownAndKept)
{
    const struct {
        QString screen;
        TypedFigure figure;
    } cases[] = {
        {QStringLiteral("frm_SalesInvoice"), {"txt_CashPaid", "Cash", "50", "30"}},            // gross
        {QStringLiteral("frm_SalesInvoice4"), {"txt_Expense", "Expense", "20", "15"}},          // net sum
        {QStringLiteral("frm_SalesInvoice4"), {"txt_InvDiscAmount", "InvDiscount", "10", "5"}},
    };
    ScriptedMessages boxes;
    for (const auto& c : cases) {
        open(c.screen);
        keySoapSale(QStringLiteral("130002"));
        expectTypedFigureKept(*m_screen, db(), boxes, c.figure);
    }
}

// The cash-sale customer's cash is its net; another party never keeps it as
// cash typed, whether the cash box shows or not.
TEST_P(SaleTotalsBoxesTest, LeavingTheCashSaleCustomerTakesItsCashAway)
{
    const QString screens[] = {QStringLiteral("frm_SalesInvoice"), QStringLiteral("frm_SalesInvoice3"),
                               QStringLiteral("frm_SalesInvoice4")};
    ScriptedMessages boxes;
    for (const QString& screen : screens) {
        const std::string where = screen.toStdString();
        open(screen);
        keySoapSale(QStringLiteral("130001"));
        EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("100")) << where;
        typeInto("txt_AccountNo", QStringLiteral("130002"));
        EXPECT_EQ(leadingNumberOf("txt_CashPaid"), 0) << where;
        alt('s');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << where << boxes.lastText().toStdString();
        EXPECT_EQ(column(m_screen->shownId(), "Cash").toDouble(), 0) << where;
        EXPECT_FALSE(postsCash(m_screen->shownId())) << where;

        // A stored cash sale changed to a customer on Edit.
        keySoapSale(QStringLiteral("130001"));
        alt('s');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << where << boxes.lastText().toStdString();
        const qint64 id = m_screen->shownId();
        ASSERT_EQ(column(id, "Cash").toDouble(), 100) << where;
        boxes.answer(true);
        alt('e');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit) << where;
        typeInto("txt_AccountNo", QStringLiteral("130002"));
        alt('u');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << where << boxes.lastText().toStdString();
        EXPECT_EQ(column(id, "BankAccountID").toLongLong(), 130002) << where;
        EXPECT_EQ(column(id, "Cash").toDouble(), 0) << where;
        EXPECT_FALSE(postsCash(id)) << where;
        EXPECT_EQ(drLessCr(id), 0) << where;
    }
}

// A cash typed on the standard invoice before the cash-sale customer was
// chosen and again after it was left is the clerk's: it stays.
TEST_P(SaleTotalsBoxesTest, CashTypedForACustomerIsKept)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesInvoice"));
    keySoapSale(QStringLiteral("130001"));
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    typeInto("txt_CashPaid", QStringLiteral("40"));
    focusOn("txt_ItemCode");
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("40"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(column(m_screen->shownId(), "Cash").toDouble(), 40);
    EXPECT_TRUE(postsCash(m_screen->shownId()));
}

// A figure typed to more places than the money has shows, once left, the
// figure the document uses and stores.
TEST_P(SaleTotalsBoxesTest, ATypedBoxShowsTheRoundedFigureOnceLeft)
{
    const struct {
        const char* box;
        const char* column;
    } cases[] = {{"txt_CashPaid", "Cash"}, {"txt_Expense", "Expense"}, {"txt_InvDiscAmount", "InvDiscount"}};
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesInvoice"));
    keySoapSale(QStringLiteral("130002"));
    for (const auto& c : cases) {
        typeInto(c.box, QStringLiteral("12.3456"));
        EXPECT_EQ(text(c.box), QStringLiteral("12.3456")) << c.box << " while typed in";
        key(Qt::Key_Tab);
        EXPECT_EQ(text(c.box), QStringLiteral("12.35")) << c.box;
    }
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("100"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(column(m_screen->shownId(), c.column).toDouble(), 12.35) << c.column;
        EXPECT_EQ(text(c.box), QStringLiteral("12.35")) << c.box;
    }
}

ORVEX_DB_TEST(SaleTotalsBoxesTest);

// The pack invoice's cash, capped at the net.
class PackSaleTotalsBoxesTest : public PackSaleSession {};

TEST_P(PackSaleTotalsBoxesTest, ACashSavedWithTheFocusInItsBoxIsShownAndKept)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesInvoice2"), QStringLiteral("mnuSaleInvoice"));
    alt('n');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    keyLine(QStringLiteral("8964000100024"), QStringLiteral("1"), QString());
    ASSERT_EQ(text("txt_NetAmount"), QStringLiteral("100"));
    expectTypedFigureKept(*m_screen, db(), boxes, {"txt_CashPaid", "Cash", "60", "45"});
}

// A return begun on the cash-sale customer takes the cash of a customer's
// invoice it loads: that cash is the invoice's, not the cash sale's.
TEST_P(PackSaleTotalsBoxesTest, ALoadedInvoicesCashStaysWhenTheCashSaleCustomerMakesWay)
{
    sellOneInvoice();
    setting([](settings::AppSettings& s) { s.gShowParty = 1; });
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesReturn2"), QStringLiteral("mnuSaleReturn"));
    alt('n');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    ASSERT_EQ(text("txt_AccountNo"), QStringLiteral("130001"));
    focusOn("txt_SVNo");
    typeHere(QStringLiteral("1"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    waitForButtonClick();
    ASSERT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130002) << boxes.lastText().toStdString();
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("200"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(column(m_screen->shownId(), "Cash").toDouble(), 200);
}

ORVEX_DB_TEST(PackSaleTotalsBoxesTest);

} // namespace
} // namespace orvex::test
