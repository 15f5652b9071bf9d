/*
 * Holds the fixed table of toolbar buttons and looks up the menu command behind a button.
 * toolbarButtons hands out the rows in table order, and toolbarCommand searches the same rows by
 * key. The span and the returned text point into static data, so they stay valid for the whole
 * run.
 */
#include "ToolbarTable.h"

#include <algorithm>
#include <iterator>

namespace orvex::shell {

namespace {

// The second text of a row is the lookup key and may differ from the caption: "TestDetail" is the
// key of "Sale Return" and leads to mnuSaleReturn. Keys must stay unique, as the search stops at
// the first match. Shortcuts in the tooltips are text only; nothing here binds them.
const ToolbarButton kButtons[] = {
    {"Accounts", "Accounts", "Charto of Accounts", "Chart of Accounts ( Ctrl+E )", "mnuGeneralCOA",
     QStyle::SP_FileDialogDetailedView},
    {"Items", "ItemsInfo", "Items Information", "Items Information ( Ctrl + I )", "mnuItemsInfo",
     QStyle::SP_FileDialogContentsView},
    {"Purchase", "Purchaseinvoice", "Purchase Invoice", "Purchase Invoice ( F5 )", "mnuPurchaseInvoice",
     QStyle::SP_ArrowDown},
    {"Sale", "Sale", "Sale Invoice", "Sale Invoice ( F6 )", "mnuSaleInvoice", QStyle::SP_ArrowUp},
    // The sale return runs on Shift+F6 (F7 is the stock issue).
    {"Sale Return", "TestDetail", "Sale Return Invoice", "Sale Return Invoice ( Shift+F6 )", "mnuSaleReturn",
     QStyle::SP_BrowserReload},
    {"Payment", "CPV", "Cash Payment Voucher", "Cash Payment Voucher ( F2 )", "mnuAccCPV", QStyle::SP_ArrowRight},
    {"Receipt", "CRV", "Cash Receipt Voucher", "Cash Receipt Voucher (F3)", "mnuAccCRV", QStyle::SP_ArrowLeft},
    {"Purchase Rpt", "rptPurchase", "Purchase Report", "Purchase Report", "mnuRptPurchaseSummary",
     QStyle::SP_FileDialogListView},
    {"Sales Rpt.", "rptSales", "Sales Report", "Sales Report", "mnuRptSaleSummary", QStyle::SP_FileDialogInfoView},
    {"Items Rpt", "rptItems", "Item Wise Report", "Item Wise Report", "mnuRptItemStockLedger",
     QStyle::SP_FileIcon},
    {"Backup", "Backup", "Backup Database", "Backup Database ( Ctrl + B)", "mnuUtilBackupDatabase",
     QStyle::SP_DriveHDIcon},
    {"Default Printer", "DP", "Default Printer Selection", "Default Printer Selection", "mnuSysDefaultPrinter",
     QStyle::SP_ComputerIcon},
};

} // namespace

std::span<const ToolbarButton> toolbarButtons() { return kButtons; }

const char* toolbarCommand(QStringView key)
{
    // The comparison is case-sensitive: "Purchaseinvoice" is found, "PurchaseInvoice" is not.
    const auto it = std::find_if(std::begin(kButtons), std::end(kButtons),
                                 [key](const ToolbarButton& b) { return key == QLatin1StringView(b.key); });
    return it == std::end(kButtons) ? nullptr : it->menuKey;
}

} // namespace orvex::shell
