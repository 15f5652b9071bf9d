/*
 * Builds six trade document screens from their registered configurations and compares what stands
 * on them with a table of expected values: titles, named controls, grid columns and tab order. The
 * table is plain data and a single test walks it, so a screen gains coverage by a new row and no
 * new code. Configurations are registered first; then a screen is constructed for the row,
 * searched by object name and destroyed before the next one. Nothing is typed or saved; the
 * database connection is there because the screen's constructor takes it.
 */
#include "DbTest.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "sales/PackSaleScreens.h"
#include "sales/SaleInvoiceScreens.h"
#include "sales/SaleOrderScreen.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"

#include <QHeaderView>
#include <QLabel>

namespace orvex::test {
namespace {

// What each trade screen shows the user, control by control. Every trade
// screen adds its row here.
struct Contract {
    // The key of the row: it picks the configuration, must equal the screen's objectName and
    // labels the failure messages.
    const char* screen;
    // The window title, compared exactly, so the leading blank belongs to it.
    const char* caption;
    // The text of lbl_Caption, kept apart from the window title because the two can differ:
    // frm_SalesInvoice2 has (2) in its title but not in its heading.
    const char* heading;
    // Presence means being a child widget at any depth, not being visible. On frm_SalesInvoice4
    // txt_CashPaid is listed here although the walk-in session test finds it hidden.
    QStringList controls;               // present, by name
    // A name that exists on no screen would pass here as well, so the spelling has to be the one
    // the other screens use, for example txt_SUMQty on (4) against txt_NetQty on (3).
    QStringList absent;                 // named by other screens, not here
    QStringList gridCaptions;
    // Runs parallel to gridCaptions and is read with the same column index, so both lists need
    // equal lengths.
    QList<int> gridWidths;              // twips; 0 hidden
    // Read as a relative order: a named control that lies between two of these but is not listed
    // is passed over by the check. The first name is where the walk starts, so the list can't be
    // empty.
    QStringList tabOrder;               // a run of the focus chain, in order
};

// Adjacent literals are joined by the compiler with nothing between them, so a piece followed by
// another needs its trailing blank, or two names fuse into one. Doubled blanks do no harm, since
// empty parts are dropped.
QStringList split(const char* names) { return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The controls shared by the screens in the table. A row appends them to its own controls but not
// to its tab order, because this sequence is not the focus sequence, and lbl_Caption and
// stb_Message are in none of the tab orders.
const QStringList kCommands = split("cmd_First cmd_Previous cmd_Next cmd_Last cmd_New cmd_Edit cmd_Delete cmd_Search "
                                    "cmd_Print chk_AutoPrint cbo_PrintStyle cmd_Close stb_Message lbl_Caption Grid");

// Rows are filled by position, in the order of Contract's fields. The const char pointers refer to
// string literals and stay valid after the return.
std::vector<Contract> contracts()
{
    // The first three rows have the same thirteen grid columns and differ in header and totals
    // boxes. Screens (3) and (4) name their totals differently, so each lists some of the other's
    // names as absent. The two pack rows have eighteen columns and end their tab order at
    // cmd_First, which leaves the order of the buttons after it unchecked there.
    return {
        {"frm_SalesInvoice", " Sale Invoice", "Sale Invoice",
         split("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account lbl_Balance lbl_Lisc txt_Remarks dbc_BookedBy "
               "dbc_DeliveredBy txt_BillNo dbc_Trans txt_ItemCode dbc_Item lbl_StockQty lbl_LastRateHint lbl_CostHint "
               "txt_BatchNo txt_Qty txt_Bonus txt_Rate txt_Amount txt_STaxPercent txt_DiscPercent txt_LineTotal "
               "cmd_AddEntry cmd_ClearEntry "
               "txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount txt_AddLess txt_InvDiscAmount "
               "txt_ItemDiscount txt_NetAmount txt_CashPaid txt_Currency lbl_Currency Chk_HideCompany "
               "Chk_HidePrvsBalance") +
             kCommands,
         split("txt_CustomerName txt_FatherName dbc_Cat txt_InvDiscPercent txt_Balance txt_SVNo txt_SUMNetTotal"),
         {"ItemID", "Code", "Item Title", "Batch#", "Qty", "Bonus", "Rate", "Amount", "S.Tax", "S.Tax Amt", "Disc%",
          "Disc Amt", "Net Amount"},
         {0, 720, 3390, 1260, 675, 660, 780, 885, 690, 0, 690, 0, 1700},
         split("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks dbc_BookedBy dbc_DeliveredBy txt_BillNo "
               "dbc_Trans txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_Bonus txt_Rate txt_STaxPercent "
               "txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid txt_Expense txt_AddLess txt_InvDiscAmount "
               "txt_CashPaid txt_Currency cmd_First cmd_Previous cmd_Next cmd_Last cmd_New cmd_Edit cmd_Delete "
               "cmd_Search cmd_Print chk_AutoPrint cbo_PrintStyle Chk_HideCompany Chk_HidePrvsBalance cmd_Close")},
        {"frm_SalesInvoice3", " Sale Invoice (3)", "Sale Invoice (3)",
         split("txt_VNo cmd_GO txt_AccountNo dbc_Account lbl_Balance lbl_Lisc dbc_BookedBy dbc_DeliveredBy dtp_Date "
               "txt_BillNo txt_CustomerName txt_FatherName dbc_Cat txt_ItemCode dbc_Item lbl_StockQty "
               "lbl_LastRateHint lbl_CostHint lbl_SaleRateHint txt_BatchNo txt_Qty txt_Bonus txt_Rate txt_Amount "
               "txt_STaxPercent txt_DiscPercent txt_LineTotal cmd_AddEntry cmd_ClearEntry "
               "txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount txt_AddLess txt_ItemDiscount "
               "txt_InvDiscPercent txt_InvDiscAmount txt_NetAmount txt_CashPaid txt_Currency lbl_Currency "
               "Chk_HideCompany Chk_HidePrvsBalance") +
             kCommands,
         split("txt_Remarks dbc_Trans txt_SVNo txt_Balance txt_SUMNetTotal txt_SUMQty txt_SumAmount txt_NetTotal"),
         {"ItemID", "Code", "Item Title", "Batch#", "Qty", "Bonus", "Rate", "Amount", "S.Tax", "S.Tax Amt", "Disc%",
          "Disc Amt", "Net Amount"},
         {0, 720, 3390, 1260, 675, 660, 780, 885, 690, 0, 690, 0, 1700},
         split("txt_VNo cmd_GO txt_AccountNo dbc_Account dbc_BookedBy dbc_DeliveredBy dtp_Date txt_BillNo "
               "txt_CustomerName txt_FatherName dbc_Cat txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_Bonus txt_Rate "
               "txt_STaxPercent txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid txt_Expense txt_AddLess "
               "txt_InvDiscPercent txt_InvDiscAmount txt_CashPaid txt_Currency cmd_First cmd_Previous cmd_Next "
               "cmd_Last cmd_New cmd_Edit cmd_Delete cmd_Search cmd_Print chk_AutoPrint cbo_PrintStyle "
               "Chk_HideCompany Chk_HidePrvsBalance cmd_Close")},
        {"frm_SalesInvoice4", " Sale Invoice (4)", "Sale Invoice (4)",
         split("txt_VNo cmd_GO txt_AccountNo dbc_Account lbl_Balance lbl_Lisc dbc_BookedBy dbc_DeliveredBy dtp_Date "
               "txt_BillNo txt_CustomerName txt_FatherName dbc_Cat txt_ItemCode dbc_Item lbl_StockQty "
               "lbl_LastRateHint lbl_CostHint lbl_SaleRateHint txt_BatchNo txt_Qty txt_Bonus txt_Rate txt_Amount "
               "txt_STaxPercent txt_DiscPercent txt_NetTotal cmd_AddEntry cmd_ClearEntry "
               "txt_SUMQty txt_SumAmount txt_SUMNetTotal txt_Expense txt_SumTax txt_GrossAmount txt_AddLess "
               "txt_SumItemDisc txt_InvDiscPercent txt_InvDiscAmount txt_NetAmount txt_CashPaid txt_Currency "
               "lbl_Currency Chk_HideCompany Chk_HidePrvsBalance") +
             kCommands,
         split("txt_Remarks dbc_Trans txt_SVNo txt_Balance txt_NetQty txt_TotalAmount txt_STaxAmount "
               "txt_ItemDiscount txt_LineTotal"),
         {"ItemID", "Code", "Item Title", "Batch#", "Qty", "Bonus", "Rate", "Amount", "S.Tax", "S.Tax Amt", "Disc%",
          "Disc Amt", "Net Amount"},
         {0, 720, 3390, 1260, 675, 660, 780, 885, 690, 0, 690, 0, 1700},
         split("txt_VNo cmd_GO txt_AccountNo dbc_Account dbc_BookedBy dbc_DeliveredBy dtp_Date txt_BillNo "
               "txt_CustomerName txt_FatherName dbc_Cat txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_Bonus txt_Rate "
               "txt_STaxPercent txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid txt_Expense txt_AddLess "
               "txt_InvDiscPercent txt_InvDiscAmount txt_CashPaid txt_Currency cmd_First cmd_Previous cmd_Next "
               "cmd_Last cmd_New cmd_Edit cmd_Delete cmd_Search cmd_Print chk_AutoPrint cbo_PrintStyle "
               "Chk_HideCompany Chk_HidePrvsBalance cmd_Close")},
        {"frm_SalesInvoice2", " Sale Invoice (2)", "Sale Invoice",
         split("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account lbl_Balance txt_Remarks txt_ItemCode dbc_Item "
               "lbl_StockQty txt_BatchNo dtp_ExpDate txt_PSize txt_Packs txt_Lose txt_Qty txt_Bonus txt_PackRate "
               "txt_SRate2 txt_PRate txt_PRate2 txt_Amount txt_STaxPercent txt_DiscPercent txt_LineTotal "
               "cmd_AddEntry cmd_ClearEntry txt_NetQty txt_TotalAmount txt_STaxAmount txt_Expense txt_GrossAmount "
               "txt_ItemDiscount txt_InvDiscPercent txt_InvDiscAmount txt_NetAmount txt_CashPaid txt_Balance "
               "Chk_HidePrvsBalance") +
             kCommands,
         split("lbl_Lisc dbc_BookedBy dbc_DeliveredBy txt_BillNo dbc_Trans dbc_Cat txt_CustomerName txt_AddLess "
               "txt_Currency txt_Rate txt_SVNo Cmd_GoSV"),
         {"ItemID", "Code", "Item Title", "Batch#", "Expiry Date", "P.Size", "Packs", "Lose", "Total Qty", "Bonus",
          "L-Rate", "P-Rate", "Amount", "S.Tax", "S.Tax Amt", "Disc%", "Disc Amt", "Net Amount"},
         {0, 1635, 4110, 1260, 0, 630, 600, 600, 900, 555, 0, 780, 960, 690, 0, 690, 0, 1260},
         split("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks txt_ItemCode dbc_Item txt_BatchNo "
               "dtp_ExpDate txt_Packs txt_Lose txt_Bonus txt_PackRate txt_STaxPercent txt_DiscPercent cmd_AddEntry "
               "cmd_ClearEntry Grid txt_Expense txt_InvDiscPercent txt_InvDiscAmount txt_CashPaid cmd_First")},
        {"frm_SalesReturn2", " Sale Return Invoice (2)", "Sale Return Invoice",
         split("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account lbl_Balance txt_Remarks txt_SVNo Cmd_GoSV "
               "txt_ItemCode dbc_Item lbl_StockQty txt_BatchNo dtp_ExpDate txt_PSize txt_Packs txt_Lose txt_Qty "
               "txt_Bonus txt_PackRate txt_Rate txt_Amount txt_STaxPercent txt_DiscPercent txt_LineTotal "
               "cmd_AddEntry cmd_ClearEntry txt_NetQty txt_TotalAmount txt_STaxAmount txt_Expense txt_GrossAmount "
               "txt_ItemDiscount txt_InvDiscPercent txt_InvDiscAmount txt_NetAmount txt_CashPaid txt_Balance") +
             kCommands,
         split("lbl_Lisc dbc_BookedBy dbc_DeliveredBy txt_BillNo dbc_Trans dbc_Cat txt_AddLess txt_Currency "
               "txt_SRate2 txt_PRate txt_PRate2"),
         {"ItemID", "Code", "Item Title", "Batch#", "Expiry Date", "P.Size", "Packs", "Lose", "Total Qty", "Bonus",
          "L-Rate", "P-Rate", "Amount", "S.Tax", "S.Tax Amt", "Disc%", "Disc Amt", "Net Amount"},
         {0, 720, 4950, 1260, 0, 630, 600, 600, 900, 555, 0, 780, 960, 690, 0, 690, 0, 1260},
         split("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks txt_SVNo Cmd_GoSV txt_ItemCode "
               "dbc_Item txt_BatchNo dtp_ExpDate txt_Packs txt_Lose txt_Bonus txt_PackRate txt_STaxPercent "
               "txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid txt_Expense txt_InvDiscPercent txt_InvDiscAmount "
               "txt_CashPaid cmd_First")},
        {"frm_SalesOrder", " Sale Order Invoice", "Sale Order Invoice",
         split("txt_VNo cmd_GO dtp_Date txt_AccountNo dbc_Account lbl_Balance lbl_Lisc dbc_BookedBy txt_Remarks "
               "txt_ItemCode dbc_Item lbl_StockQty lbl_LastRateHint lbl_CostHint txt_Qty txt_Rate txt_Amount "
               "cmd_AddEntry cmd_ClearEntry txt_NetQty txt_TotalAmount") +
             kCommands,
         split("dbc_DeliveredBy txt_BillNo dbc_Trans txt_BatchNo txt_Bonus txt_STaxPercent txt_DiscPercent "
               "txt_LineTotal txt_Expense txt_STaxAmount txt_GrossAmount txt_AddLess txt_InvDiscAmount "
               "txt_ItemDiscount txt_NetAmount txt_CashPaid txt_Currency Chk_HideCompany Chk_HidePrvsBalance"),
         {"ItemID", "Code", "Item Title", "Qty", "Rate", "Amount"},
         {0, 795, 4575, 975, 960, 1110},
         split("txt_VNo cmd_GO dtp_Date txt_AccountNo dbc_Account dbc_BookedBy txt_Remarks txt_ItemCode dbc_Item "
               "txt_Qty txt_Rate cmd_AddEntry cmd_ClearEntry Grid cmd_First cmd_Previous cmd_Next cmd_Last cmd_New "
               "cmd_Edit cmd_Delete cmd_Search cmd_Print chk_AutoPrint cbo_PrintStyle cmd_Close")},
    };
}

class ScreenContractTest : public DbTest {};

// A plain mismatch is an EXPECT, so the remaining checks and screens still run. ASSERT stands
// where the following code would use a null pointer or a wrong index, and it ends the test for the
// later rows too.
TEST_P(ScreenContractTest, EveryTradeScreenKeepsItsContract)
{
    sales::registerSaleInvoiceConfigs();
    sales::registerSaleOrderConfig();
    sales::registerPackSaleConfigs();
    for (const Contract& c : contracts()) {
        const QString name = QString::fromLatin1(c.screen);
        trade::TradeDocumentScreen screen(db(), trade::screenConfig(name));
        EXPECT_EQ(screen.objectName(), name);
        EXPECT_EQ(screen.windowTitle(), QString::fromLatin1(c.caption)) << c.screen;
        auto* heading = screen.findChild<QLabel*>(QStringLiteral("lbl_Caption"));
        ASSERT_NE(heading, nullptr) << c.screen;
        EXPECT_EQ(heading->text(), QString::fromLatin1(c.heading)) << c.screen;
        for (const QString& control : c.controls)
            EXPECT_NE(screen.findChild<QWidget*>(control), nullptr) << c.screen << " lacks " << control.toStdString();
        for (const QString& control : c.absent)
            EXPECT_EQ(screen.findChild<QWidget*>(control), nullptr) << c.screen << " has " << control.toStdString();

        auto* grid = screen.findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
        ASSERT_EQ(grid->cols(), c.gridCaptions.size()) << c.screen;
        // The tolerance of 14 twips is one less than a pixel, so for an expected multiple of 15 a
        // full pixel of difference fails. The 1700 of the net column is no such multiple: 113
        // pixels make 1695, which is 5 short and passes. For a hidden column's 0 a width of one
        // pixel, 15, fails.
        for (int col = 0; col < grid->cols(); ++col) {
            EXPECT_EQ(grid->horizontalHeaderItem(col)->text(), c.gridCaptions[col]) << c.screen << " col " << col;
            // Widths are laid out in whole pixels (15 twips each).
            EXPECT_NEAR(grid->colWidth(col), c.gridWidths[col], 14) << c.screen << " col " << col;
        }

        // The focus chain visits the named controls in this order (unnamed
        // parts of composite controls in between are skipped).
        QStringList chain;
        // The walk begins at the first expected control, since the focus chain is a ring without a
        // start of its own.
        QWidget* w = screen.findChild<QWidget*>(c.tabOrder.first());
        ASSERT_NE(w, nullptr);
        // The walk ends once as many names are found as expected. With one missing, the ring would
        // be circled without end, so 400 steps bound it and the comparison afterwards shows which
        // name is lacking.
        for (int guard = 0; guard < 400 && chain.size() < c.tabOrder.size(); ++guard) {
            // A composite's inner widgets stand in the chain themselves; controlOf leads from such
            // a part to the control whose name the table uses.
            const QString n = ui::controlOf(w)->objectName();
            // Keeps a control's first visit, as several parts of one composite can lead to the
            // same name.
            if (c.tabOrder.contains(n) && !chain.contains(n))
                chain << n;
            // This chain holds hidden and disabled widgets too, which is why a control hidden on a
            // screen can stand in its tab order.
            w = w->nextInFocusChain();
        }
        EXPECT_EQ(chain, c.tabOrder) << c.screen;
    }
}

// TEST_P bodies run only when their suite is instantiated, so the fixture has to be named here.
ORVEX_DB_TEST(ScreenContractTest);

} // namespace
} // namespace orvex::test
