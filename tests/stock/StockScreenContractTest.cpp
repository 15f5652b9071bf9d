/*
 * Checks the layout of the stock receive and stock issue screens, and the menu keys that open
 * them. Both screens are held to one shared expectation that varies only in screen name, caption
 * and heading. Each test registers the configurations or screens first, because they are then
 * looked up by name. The login and the process connection outlive a single test, so the fixture
 * resets them afterwards.
 */
#include "DbTest.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"
#include "TradeScreenContract.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"
#include "shell/ScreenVariants.h"
#include "stock/StockScreens.h"

#include <QLineEdit>

namespace orvex::test {
namespace {

// Takes the three texts that differ between the vouchers and fixes the rest, so a change to the
// common layout has to suit both screens.
TradeScreenContract stockContract(const char* screen, const char* caption, const char* heading)
{
    // The values are matched by position, so the order of the lists matters. The seven headings
    // and seven widths pair up by index: ItemID gets 0, Code 735, Item Title 3420.
    return {screen,
            caption,
            heading,
            contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks txt_RefNo txt_ItemCode "
                          "dbc_Item lbl_StockQty txt_BatchNo txt_Qty txt_Rate txt_Amount cmd_AddEntry cmd_ClearEntry "
                          "txt_NetQty txt_TotalAmount txt_Expense txt_GrossAmount txt_Discount txt_NetAmount "
                          "Chk_Rate") +
                tradeCommandControls(),
            contractNames("txt_Bonus txt_STaxPercent txt_DiscPercent txt_LineTotal txt_STaxAmount txt_ItemDiscount "
                          "txt_InvDiscAmount txt_InvDiscPercent txt_CashPaid txt_AddLess txt_Balance txt_Currency "
                          "lbl_Lisc dbc_BookedBy dbc_DeliveredBy txt_BillNo dbc_Trans dbc_Cat txt_CustomerName "
                          "txt_FatherName txt_SVNo Cmd_GoSV txt_FAT txt_NetQTY Chk_HideCompany Chk_HidePrvsBalance"),
            {"ItemID", "Code", "Item Title", "Batch #", "Qty", "Rate", "Amount"},
            {0, 735, 3420, 1225, 815, 895, 1215},
            contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks txt_RefNo txt_ItemCode "
                          "dbc_Item txt_BatchNo txt_Qty txt_Rate cmd_AddEntry cmd_ClearEntry Grid txt_Expense "
                          "txt_Discount cmd_First cmd_Previous cmd_Next cmd_Last cmd_New cmd_Edit cmd_Delete "
                          "cmd_Search cmd_Print chk_AutoPrint cbo_PrintStyle cmd_Close Chk_Rate"),
            {"Date :", "V.N&o :", "On Account Of Title :", "Remarks", "Refrence #", "Code", "Product &Title",
             "Batch #", "Qty", "@ Rate", "Amount", "&Add ", "Clea&r ", "Total Items :", "Total Amount :", "Expense :",
             "Gross Amount :", "D&iscount :", "Net Amount :", "Without Rate", "Auto Print", "&?"}};
}

class StockScreenContractTest : public DbTest {
protected:
    // Runs after every test of the fixture, also those that set neither value. The menu test
    // points the process connection at the fixture's own database object, so that pointer is
    // dropped before the base class tears down.
    void TearDown() override
    {
        settings::clearCurrentLogin();
        db::setProcessConnection(nullptr);
        DbTest::TearDown();
    }
};

TEST_P(StockScreenContractTest, BothStockVouchersKeepTheirContract)
{
    stock::registerStockConfigs();
    // The caption has a leading space that the heading lacks, so the two strings are not
    // interchangeable.
    expectTradeScreenContract(db(),
                              stockContract("frm_StockReceive", " Stock Receive Invoice", "Stock Receive Invoice"));
    expectTradeScreenContract(db(), stockContract("frm_StockIssue", " Stock Issue Invoice", "Stock Issue Invoice"));
}

// The receive voucher's fields are light yellow, the issue voucher's light
// green; neither shows a balance beside its account.
TEST_P(StockScreenContractTest, EachVoucherHasItsFieldColourAndNoBalance)
{
    stock::registerStockConfigs();
    const struct {
        const char* screen;
        const char* colour;
    } screens[] = {{"frm_StockReceive", "#ffffc0"}, {"frm_StockIssue", "#c0ffc0"}};
    for (const auto& s : screens) {
        // A fresh screen for each pass, destroyed before the next voucher's is built.
        trade::TradeDocumentScreen screen(db(), trade::screenConfig(QString::fromLatin1(s.screen)));
        for (const char* name : {"txt_AccountNo", "dbc_Account", "txt_Remarks", "txt_RefNo", "txt_VNo", "txt_ItemCode",
                                 "txt_Qty", "txt_Rate", "txt_Amount"}) {
            auto* field = screen.findChild<QWidget*>(QString::fromLatin1(name));
            // Stops the test on a missing field, since the next check dereferences the pointer.
            ASSERT_NE(field, nullptr) << s.screen << " " << name;
            // The match is a case-sensitive substring search, so the style sheet must spell the
            // colour in lower case.
            EXPECT_TRUE(field->styleSheet().contains(QLatin1String(s.colour))) << s.screen << " " << name;
        }
        auto* balance = screen.findChild<QWidget*>(QStringLiteral("lbl_Balance"));
        // A missing label passes as well as a hidden one. The test does not show the screen, so
        // isVisible() would be false for any child and prove nothing; isHidden() reflects the
        // label's own state.
        EXPECT_TRUE(balance == nullptr || balance->isHidden()) << s.screen;
    }
}

// Shift+F7 and F7 open the vouchers: the menu keys name the screens in the
// registry, whatever the voucher settings say.
TEST_P(StockScreenContractTest, TheMenuOpensEachVoucherByItsKey)
{
    signInAsAdministrator(db());
    settings::loadAppSettings(db());
    // create() below is given a key and no connection, so the process-wide one is set beforehand.
    db::setProcessConnection(&db());
    ui::ScreenRegistry registry;
    stock::registerStockScreens(registry);
    ScriptedMessages boxes;
    const struct {
        const char* menuKey;
        const char* screen;
    } commands[] = {{"mnuStockReceive", "frm_StockReceive"}, {"mnuStockIssue", "frm_StockIssue"}};
    for (const auto& c : commands) {
        const QString key = shell::screenKeyFor(QString::fromLatin1(c.menuKey), settings::appSettings());
        ASSERT_TRUE(registry.has(key)) << c.menuKey;
        // The test owns the created widget and frees it at the end of each pass.
        std::unique_ptr<QWidget> screen(registry.create(key));
        ASSERT_NE(screen, nullptr) << c.menuKey;
        EXPECT_EQ(screen->objectName(), QLatin1String(c.screen));
    }
}

// TEST_P cases run only for an instantiated suite, so the fixture has to be named here.
ORVEX_DB_TEST(StockScreenContractTest);

} // namespace
} // namespace orvex::test
