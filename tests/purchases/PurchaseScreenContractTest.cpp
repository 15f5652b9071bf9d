/*
 * Holds the expected make-up of five purchase screens as data and checks each screen against it.
 * The contracts are put together from shared lists of control names, with what sets a screen apart
 * added in its own entry. One test registers the purchase configurations and hands the contracts
 * one by one to a common checker. A control added to a shared list is therefore expected on every
 * screen that uses the list.
 */
#include "DbTest.h"
#include "TradeScreenContract.h"

#include "purchases/PurchaseScreens.h"

namespace orvex::test {
namespace {

// Headings and widths are matched by position, so a new column needs an entry at the same place in
// both lists.
const QStringList kStandardGrid = {"ItemID", "Code",  "Item Title", "Batch#", "Qty",      "Bonus",     "Rate",
                                   "Amount", "S.Tax", "S.Tax Amt",  "Disc%",  "Disc Amt", "Net Amount"};
// A width of 0 hides a column that still holds data: here the item id, the tax amount and the
// discount amount.
const QList<int> kStandardWidths = {0, 720, 3390, 1260, 675, 660, 780, 885, 690, 0, 690, 0, 1700};
// Shared by both pack screens, which differ only in widths: the four columns from Code to Expiry
// Date. L-Rate is there but has width 0 on both.
const QStringList kPackGrid = {"ItemID", "Code",   "Item Title", "Batch#", "Expiry Date", "P.Size",
                               "Packs",  "Lose",   "Total Qty",  "Bonus",  "L-Rate",      "P-Rate",
                               "Amount", "S.Tax",  "S.Tax Amt",  "Disc%",  "Disc Amt",    "Net Amount"};

// Each contract gives the screen's name and titles, the controls it has, the controls it must not
// have, the grid's headings and widths, the order of the focus, and some captions. The entries are
// filled by position, so their order matters.
std::vector<TradeScreenContract> contracts()
{
    const QStringList header =
        contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account lbl_Balance txt_Remarks");
    // Leaves out the bonus and fat boxes, because the screens that share this list differ in them;
    // each entry adds its own.
    const QStringList entry = contractNames("txt_ItemCode dbc_Item lbl_StockQty txt_BatchNo txt_Qty txt_Rate "
                                            "txt_Amount txt_STaxPercent txt_DiscPercent txt_LineTotal cmd_AddEntry "
                                            "cmd_ClearEntry");
    const QStringList totals = contractNames("txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount "
                                             "txt_InvDiscAmount txt_ItemDiscount txt_NetAmount txt_CashPaid");
    // Cannot serve the pack screens, which do have txt_InvDiscPercent and txt_Balance; they use
    // notPack instead.
    const QStringList salesOnly =
        contractNames("lbl_Lisc dbc_BookedBy dbc_DeliveredBy txt_BillNo dbc_Trans txt_AddLess txt_InvDiscPercent "
                      "txt_Balance txt_Currency lbl_Currency txt_SUMNetTotal Chk_HideCompany Chk_HidePrvsBalance "
                      "txt_CustomerName");
    // The tail of every focus order. The controls a screen must have come from
    // tradeCommandControls() instead, so a new command may need both.
    const QStringList commands = contractNames("cmd_First cmd_Previous cmd_Next cmd_Last cmd_New cmd_Edit cmd_Delete "
                                               "cmd_Search cmd_Print chk_AutoPrint cbo_PrintStyle cmd_Close");
    // Takes the place of the plain entry list on the pack screens and already includes txt_Bonus.
    const QStringList packEntry =
        contractNames("txt_ItemCode dbc_Item lbl_StockQty txt_BatchNo dtp_ExpDate txt_PSize txt_Packs txt_Lose "
                      "txt_Qty txt_Bonus txt_PackRate txt_Rate txt_Amount txt_STaxPercent txt_DiscPercent "
                      "txt_LineTotal cmd_AddEntry cmd_ClearEntry");
    // Names are told apart by case: txt_NetQty belongs here, while txt_NetQTY is the fat screen's
    // box and is listed in notPack.
    const QStringList packTotals = totals + contractNames("txt_NetQty txt_InvDiscPercent txt_Balance");
    // The sale screens' pack boxes and the other purchase lines' boxes.
    const QStringList notPack = contractNames("lbl_Lisc dbc_BookedBy dbc_DeliveredBy txt_BillNo dbc_Trans "
                                              "txt_AddLess txt_Currency txt_SRate2 txt_PRate txt_PRate2 txt_FAT "
                                              "txt_NetQTY txt_TotalItems Chk_HideCompany Chk_HidePrvsBalance");
    // Gives the order of the stops, not every stop: the total and amount boxes of the line are
    // left out, and so are read-only boxes such as txt_NetAmount, which Tab does visit on a
    // return.
    const QStringList packLineOrder = contractNames(
        "txt_ItemCode dbc_Item txt_BatchNo dtp_ExpDate txt_Packs txt_Lose txt_Bonus txt_PackRate txt_STaxPercent "
        "txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid txt_Expense txt_InvDiscPercent txt_InvDiscAmount "
        "txt_CashPaid");
    // The two return screens differ from the invoices mainly by txt_SVNo and Cmd_GoSV: on a return
    // they are among the controls it has and follow the remarks in the focus order, while on an
    // invoice they are among those it must not have. A box moved from one list to the other has to
    // leave the first. frm_PurchaseInvoice is the one screen whose order goes from the invoice
    // discount straight to the commands, without txt_CashPaid.
    return {
        {"frm_PurchaseInvoice2", " Purchase Invoice (2)", "Purchase Invoice",
         header + packEntry + packTotals + tradeCommandControls(), notPack + contractNames("txt_SVNo Cmd_GoSV"),
         kPackGrid, {0, 1620, 2670, 1215, 1455, 630, 600, 600, 900, 555, 0, 780, 960, 690, 0, 690, 0, 1260},
         contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks") + packLineOrder + commands,
         {"&Date :", "Supplier Party Na&me :-", "Delete", "Pac&k Rate", "Lose Rate", "Total Qty", "Cash Paid"}},
        {"frm_PurchaseReturn2", " Purchase Return Invoice (2)", "Purchase Return Invoice",
         header + packEntry + packTotals + contractNames("txt_SVNo Cmd_GoSV") + tradeCommandControls(), notPack,
         kPackGrid, {0, 720, 3390, 1260, 1560, 630, 600, 600, 900, 555, 0, 780, 960, 690, 0, 690, 0, 1260},
         contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks txt_SVNo Cmd_GoSV") +
             packLineOrder + commands,
         {"Date :", "Supplier Party Name :-", "&Delete", "Pack Rate", "PV.No :", "Load", "Total Qty", "Cash Paid"}},
        {"frm_PurchaseInvoice", " Purchase Invoice", "Purchase Invoice",
         header + entry + totals + contractNames("txt_Bonus txt_NetQty") + tradeCommandControls(),
         salesOnly + contractNames("txt_SVNo Cmd_GoSV txt_FAT txt_NetQTY txt_TotalItems"), kStandardGrid,
         kStandardWidths,
         contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks txt_ItemCode dbc_Item "
                       "txt_BatchNo txt_Qty txt_Bonus txt_Rate txt_STaxPercent txt_DiscPercent cmd_AddEntry "
                       "cmd_ClearEntry Grid txt_Expense txt_InvDiscAmount") +
             commands,
         {"Date :", "V.N&o :", "Supplier Party Name :-", "Product &Title", "Qty", "Bonus", "@ Rate", "Total Items :",
          "D&iscount :", "Cash Paid :", "&?"}},
        {"frm_PurchaseInvoice3", " Purchase Invoice (3)", "Purchase Invoice",
         header + entry + totals + contractNames("txt_FAT txt_NetQTY txt_TotalItems") + tradeCommandControls(),
         salesOnly + contractNames("txt_SVNo Cmd_GoSV txt_Bonus txt_NetQty"),
         {"ItemID", "Code", "Item Title", "Batch#", "Qty", "FAT", "Net Qty", "Rate", "Amount", "S.Tax", "S.Tax Amt",
          "Disc%", "Disc Amt", "Net Amount"},
         {0, 720, 3390, 1210, 660, 660, 740, 780, 885, 690, 0, 690, 0, 1250},
         contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks txt_ItemCode dbc_Item "
                       "txt_BatchNo txt_Qty txt_FAT txt_Rate txt_STaxPercent txt_DiscPercent cmd_AddEntry "
                       "cmd_ClearEntry Grid txt_Expense txt_InvDiscAmount txt_CashPaid") +
             commands,
         {"Supplier Party Name :-", "QTY", "FAT", "NET QTY", "Total Items :", "Cash Paid :"}},
        {"frm_PurchaseReturn", " Purchase Return Invoice", "Purchase Return Invoice",
         header + entry + totals + contractNames("txt_Bonus txt_NetQty txt_SVNo Cmd_GoSV") + tradeCommandControls(),
         salesOnly + contractNames("txt_FAT txt_NetQTY txt_TotalItems"), kStandardGrid, kStandardWidths,
         contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks txt_SVNo Cmd_GoSV "
                       "txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_Bonus txt_Rate txt_STaxPercent "
                       "txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid txt_Expense txt_InvDiscAmount txt_CashPaid") +
             commands,
         {"Supplier Party Name :-", "PV.No :", "Load", "Qty", "Bonus", "Cash Received :"}},
    };
}

// Needs no members of its own: the contracts describe the screens' make-up, so no supplier, items
// or vouchers are set up.
class PurchaseScreenContractTest : public DbTest {};

TEST_P(PurchaseScreenContractTest, EveryPurchaseScreenKeepsItsContract)
{
    // Comes first, because a contract names its screen only by text and the configuration behind
    // that name has to be registered by then.
    purchases::registerPurchaseConfigs();
    // A fatal assertion inside the checker ends only that call, so the contracts after it are
    // still checked in the same run.
    for (const TradeScreenContract& c : contracts())
        expectTradeScreenContract(db(), c);
}

// Instantiates the fixture's TEST_P case, which would otherwise not run.
ORVEX_DB_TEST(PurchaseScreenContractTest);

} // namespace
} // namespace orvex::test
