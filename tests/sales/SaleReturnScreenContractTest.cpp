/*
 * Checks the three sale return screens against written contracts: captions, controls that must or
 * must not be there, grid columns, the control chain and visible texts. contracts() assembles one
 * entry per screen from name lists they share, and the single test registers the return
 * configurations and passes each entry, with the database, to the common checker. A change to a
 * shared list therefore changes what is expected of more than one screen.
 */
#include "DbTest.h"
#include "TradeScreenContract.h"

#include "sales/SaleReturnScreens.h"

namespace orvex::test {
namespace {

// Titles and widths pair up by position, 13 of each, so a column added or moved here needs the
// same change in the widths. Other tests address cells by these positions too, such as 7 for
// Amount and 12 for Net Amount.
const QStringList kStandardGrid = {"ItemID", "Code",  "Item Title", "Batch#", "Qty",      "Bonus",     "Rate",
                                   "Amount", "S.Tax", "S.Tax Amt",  "Disc%",  "Disc Amt", "Net Amount"};
// Width 0 hides ItemID, S.Tax Amt and Disc Amt (columns 0, 9 and 11), yet their cells still hold
// values.
const QList<int> kStandardWidths = {0, 720, 3390, 1260, 675, 660, 780, 885, 690, 0, 690, 0, 1700};

std::vector<TradeScreenContract> contracts()
{
    // The compiler joins neighbouring literals, so each piece but the last ends in a space;
    // without it two names would run together as txt_Ratetxt_Amount. The list includes
    // lbl_StockQty and txt_Amount, which no chain below contains.
    const QStringList entry = contractNames("txt_ItemCode dbc_Item lbl_StockQty txt_BatchNo txt_Qty txt_Bonus txt_Rate "
                                            "txt_Amount txt_STaxPercent txt_DiscPercent cmd_AddEntry cmd_ClearEntry");
    const QStringList printOptions = contractNames("Chk_HideCompany Chk_HidePrvsBalance");
    // The tail of all three chains. The two print options stand here as well as in printOptions,
    // since that list goes into the controls a screen must have and this one into its chain.
    const QStringList commands = contractNames("cmd_First cmd_Previous cmd_Next cmd_Last cmd_New cmd_Edit cmd_Delete "
                                               "cmd_Search cmd_Print chk_AutoPrint cbo_PrintStyle Chk_HideCompany "
                                               "Chk_HidePrvsBalance cmd_Close");
    // Shared by screens 3 and 4. The labels in it, such as lbl_Balance and lbl_Lisc, are expected
    // on the screen but left out of the chain.
    const QStringList walkInHeader =
        contractNames("txt_VNo cmd_GO txt_AccountNo dbc_Account lbl_Balance lbl_Lisc dbc_BookedBy dbc_DeliveredBy "
                      "dtp_Date txt_BillNo txt_CustomerName txt_FatherName dbc_Cat lbl_LastRateHint lbl_SaleRateHint");
    // Order matters here: these two screens begin at txt_VNo and reach dtp_Date after the
    // delivered-by chooser, while the standard return begins at the date. They also stop at
    // txt_InvDiscPercent and txt_Currency, which the standard return must not have.
    const QStringList walkInChain =
        contractNames("txt_VNo cmd_GO txt_AccountNo dbc_Account dbc_BookedBy dbc_DeliveredBy dtp_Date txt_BillNo "
                      "txt_CustomerName txt_FatherName dbc_Cat txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_Bonus "
                      "txt_Rate txt_STaxPercent txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid txt_Expense "
                      "txt_AddLess txt_InvDiscPercent txt_InvDiscAmount txt_CashPaid txt_Currency") +
        commands;
    // Only the standard return can load a sale invoice by its number, so txt_SVNo and Cmd_GoSV
    // must be missing from the other two.
    const QStringList walkInAbsent = contractNames("txt_Remarks dbc_Trans txt_SVNo Cmd_GoSV txt_Balance");
    // Values are matched to fields by position, and several neighbours are name lists of the same
    // type, so a swapped pair still compiles. Screens 3 and 4 name their totals boxes differently,
    // txt_NetQty on one and txt_SUMQty on the other, and each one's absent list includes names
    // belonging to the other.
    return {
        {"frm_SalesReturn", " Sales Return Invoice", "Sales Return Invoice",
         contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account lbl_Balance txt_Remarks dbc_BookedBy "
                       "dbc_DeliveredBy txt_BillNo dbc_Trans txt_SVNo Cmd_GoSV lbl_CostHint txt_LineTotal "
                       "txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount txt_AddLess "
                       "txt_InvDiscAmount txt_ItemDiscount txt_NetAmount txt_CashPaid") +
             entry + printOptions + tradeCommandControls(),
         contractNames("lbl_Lisc txt_CustomerName txt_FatherName dbc_Cat txt_InvDiscPercent txt_Balance txt_Currency "
                       "lbl_Currency txt_SUMNetTotal txt_NetTotal lbl_SaleRateHint"),
         kStandardGrid, kStandardWidths,
         contractNames("dtp_Date txt_VNo cmd_GO txt_AccountNo dbc_Account txt_Remarks dbc_BookedBy dbc_DeliveredBy "
                       "txt_BillNo dbc_Trans txt_SVNo Cmd_GoSV txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_Bonus "
                       "txt_Rate txt_STaxPercent txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid txt_Expense "
                       "txt_AddLess txt_InvDiscAmount txt_CashPaid") +
             commands,
         {"Customer Party Name :-", "Remarks", "SV.No :", "Load", "Booked By Name", "Delivered By Name",
          "Bill No / Bilty No", "Transporter Name :", "Net Amount", "Add :", "D&iscount :", "Cash Paid :",
          "Hide Company", "Hide Prvs"}},
        {"frm_SalesReturn3", " Sale Return Invoice (3)", "Sale Return Invoice (3)",
         walkInHeader + entry + printOptions + tradeCommandControls() +
             contractNames("txt_LineTotal txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount "
                           "txt_AddLess txt_ItemDiscount txt_InvDiscPercent txt_InvDiscAmount txt_NetAmount "
                           "txt_CashPaid txt_Currency lbl_Currency"),
         walkInAbsent + contractNames("txt_SUMNetTotal txt_SUMQty txt_SumAmount txt_NetTotal"), kStandardGrid,
         kStandardWidths, walkInChain,
         {"A/C #", "Party Name :", "Ref. No", "Patient Name", "Father Name", "Category", "License No.",
          "Net Amount", "Cash Received :", "Currency Note Received :"}},
        {"frm_SalesReturn4", " Sale Return Invoice (4)", "Sale Return Invoice (4)",
         walkInHeader + entry + printOptions + tradeCommandControls() +
             contractNames("txt_NetTotal txt_SUMQty txt_SumAmount txt_SUMNetTotal txt_Expense txt_SumTax "
                           "txt_GrossAmount txt_AddLess txt_SumItemDisc txt_InvDiscPercent txt_InvDiscAmount "
                           "txt_NetAmount txt_CashPaid txt_Currency lbl_Currency"),
         walkInAbsent + contractNames("txt_NetQty txt_TotalAmount txt_STaxAmount txt_ItemDiscount txt_LineTotal"),
         kStandardGrid, kStandardWidths, walkInChain,
         {"A/C #", "Party Name :", "Ref. No", "Transporter / Bility Details", "Driver / Vehicle Details", "Net Total",
          "Total Items", "Cash Received :"}},
    };
}

class SaleReturnScreenContractTest : public DbTest {};

TEST_P(SaleReturnScreenContractTest, EverySaleReturnScreenKeepsItsContract)
{
    // The contracts refer to screens by key, so the configurations behind those keys are
    // registered first.
    sales::registerSaleReturnConfigs();
    // A failed check returns at most from the checker, not from this loop, so one run still
    // reports on the remaining screens.
    for (const TradeScreenContract& c : contracts())
        expectTradeScreenContract(db(), c);
}

ORVEX_DB_TEST(SaleReturnScreenContractTest);

} // namespace
} // namespace orvex::test
