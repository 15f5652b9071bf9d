#include "MenuTable.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace orvex::common {

namespace {

constexpr MenuEntry menu(const char* key, const char* caption)
{
    return {key, caption, "", MenuKind::TopLevel, 0, true, ""};
}

constexpr MenuEntry submenu(const char* key, const char* caption, bool bold)
{
    return {key, caption, "", MenuKind::Submenu, 1, bold, ""};
}

// An item of a top-level menu (level 1) or of a submenu (level 2).
constexpr MenuEntry item(int level, const char* key, const char* caption, const char* shortcut, bool bold,
                         const char* screen)
{
    return {key, caption, shortcut, MenuKind::Item, level, bold, screen};
}

constexpr MenuEntry line(int level, const char* key) { return {key, "", "", MenuKind::Separator, level, false, ""}; }

constexpr bool B = true;   // bold
constexpr bool N = false;  // normal

// Commands without a screen name are run by the main window itself: the
// variant choices, log off, shut down, the window arrangement, the shell's
// own windows and the printer set-up.
constexpr MenuEntry kMenu[] = {
    menu("mnu_General", "&General"),
    item(1, "mnuGeneralCOA", "Chart Of Accounts", "Ctrl+E", B, "frm_HirearichalChartofAccounts"),
    item(1, "mnuAccOpeningBal", "Accounts Opening Balances", "", N, ""),
    line(1, "mnuGeneralline0"),
    item(1, "mnuRegionInfo", "Region Information", "", N, "frm_RegionInfo"),
    item(1, "mnuAreaInfo", "Area Information", "", N, "frm_AreaInfo"),
    line(1, "mnuGeneralline1"),
    item(1, "mnuSupplierInfo", "Supplier Information", "Ctrl+P", B, "frm_SupplierInfo"),
    item(1, "mnuSalesmanInfo", "Salesman Information", "", N, "frm_SalemanInfo"),
    item(1, "mnuCustomerInfo", "Customer Information", "Ctrl+R", B, "frm_CustomerInfo"),
    item(1, "mnuTransInfo", "Transporter Information", "", N, "frm_TransInfo"),
    line(1, "mnuGeneralline2"),
    item(1, "mnuCompaniesInfo", "Companies Information", "", B, "frm_CompanyInfo"),
    item(1, "mnuRacksInfo", "Racks Information", "", N, "frm_RackInfo"),
    item(1, "mnuCategoryInfo", "Category Information", "", N, "frm_CatInfo"),
    line(1, "mnuGeneralline"),
    item(1, "mnuGroupInfo1", "Item Groups", "", N, "frm_GroupInfo1"),
    item(1, "mnuItemsInfo", "Items Information", "Ctrl+I", B, ""),
    line(1, "mnuGeneralline4"),
    item(1, "mnuGeneral_Logoff", "Log Off", "Ctrl+L", N, ""),
    item(1, "mnu_General_ShutDown", "Shut Down", "Ctrl+W", N, ""),

    menu("mnuInvSystem", "Inventory"),
    item(1, "mnuPurchaseInvoice", "Purchase Invoice", "F5", B, ""),
    item(1, "mnuPurchaseReturn", "Purchase Return", "Shift+F5", N, ""),
    line(1, "mnuVoucherLine0"),
    item(1, "mnuSaleOrder", "Sales Order", "F8", N, "frm_SalesOrder"),
    line(1, "mnuVoucherLine1"),
    item(1, "mnuSaleInvoice", "Sale Invoice", "F6", B, ""),
    item(1, "mnuSaleReturn", "Sales Return", "Shift+F6", N, ""),
    line(1, "mnuVoucherLine2"),
    item(1, "mnuStockIssue", "Stock Issue Invoice", "F7", B, "frm_StockIssue"),
    item(1, "mnuStockReceive", "Stock Receive Invoice", "Shift+F7", N, "frm_StockReceive"),

    menu("mnuAccounts", "Accounts"),
    item(1, "mnuAccCPV", "Cash Payment Voucher", "F2", B, "frm_CashPaymentVoucher"),
    line(1, "mnuAccline0"),
    item(1, "mnuAccCRV", "Cash Receipt Voucher", "F3", B, "frm_CashReceiptVoucher"),
    line(1, "mnuAccline1"),
    item(1, "mnuAccJV", "Journal Voucher", "Ctrl+J", N, "frm_JournalVoucher"),

    menu("mnuRptsGeneral", " Reports "),
    item(1, "mnuRptSupplierlist", "Suppliers List Report", "", N, "frm_rpt_SuppliersList"),
    line(1, "mnuGeneralRptsline0"),
    item(1, "mnuRptCustomerlist", "Customers List Report", "Ctrl+Shift+R", B, "frm_rpt_CustomersList"),
    line(1, "mnuGeneralRptsline1"),
    item(1, "mnuRptSalesmanlist", "Salesmans List Report", "", N, "frm_rpt_SalesmanList"),
    line(1, "mnuGeneralRptsline2"),
    item(1, "mnuRptItemRateList", "Item Wise Rate List Report", "Ctrl+Shift+I", B, "frm_rpt_Product"),

    menu("mnuAccountsRpts", " Acc Reports"),
    item(1, "mnuRptAcc_CashBook", "Cash Book Report", "", N, "frm_rpt_DayBookReport"),
    line(1, "mnuAccRptline0"),
    item(1, "mnuRptAcc_AccLedgerPartyWise", "Accounts Ledger Report ", "Ctrl+Shift+L", B,
         "frm_rpt_AccountLedgerReport"),
    line(1, "mnuAccRptline1"),
    item(1, "mnuRptAcc_DailyVouchers", "Daily Vouchers Report", "", N, "frm_rpt_DailyVouchersReport"),
    line(1, "mnuAccRptline2"),
    item(1, "mnuRptAcc_TrialBalance", "Trial Balance", "Ctrl+T", B, "frm_rpt_TrialBalanceReport"),
    item(1, "mnuRptAcc_SelectedTrial", "Selected Trial Balance", "Ctrl+Shift+T", N, "frm_rpt_SubSidiarySheetReport"),
    line(1, "mnuAccRptline3"),
    item(1, "mnuRptAcc_ProfitLoss", "Profit And Loss", "", N, "frm_rpt_ProfitLossReport"),
    item(1, "mnuRptAcc_BalanceSheet", "Balance Sheet", "", N, "frm_rpt_BalanceSheetReport"),

    menu("mnuRptsPurchase", " Purchases "),
    item(1, "mnuRptPurchaseSummary", "Purchase Summary Report", "", B, "frm_rpt_PurchaseInvoice"),
    line(1, "mnuPurchaseRptsline0"),
    item(1, "mnuRptPurchaseDetail", "Purchase Detail Report", "Ctrl+Shift+P", N, "frm_rpt_PurchaseInvoiceA"),
    line(1, "mnuPurchaseRptsline1"),
    item(1, "mnuRptItemPurchaseSummary", "Item Wise Purchase Summary Report", "", B, "frm_rpt_PurchaseInvoiceB"),
    line(1, "mnuPurchaseRptsline2"),
    item(1, "mnuRptItemPurchaseDetail", "Item Wise Purchase Detail Report", "", N, "frm_rpt_PurchaseInvoiceC"),
    line(1, "mnuPurchaseRptsline3"),
    item(1, "mnuRptGroupPurchaseSummary", "Group Wise Purchase Summary Report", "", B, "frm_rpt_PurchaseInvoiceD"),

    menu("mnuRptsSales", " Sales "),
    item(1, "mnuRptSaleSummary", "Sales Summary Report", "", B, "frm_rpt_SaleInvoice"),
    line(1, "mnuSaleRptsline0"),
    item(1, "mnuRptSaleDetail", "Sales Detail Report", "Ctrl+Shift+S", N, "frm_rpt_SaleInvoiceA"),
    line(1, "mnuSaleRptsline1"),
    item(1, "mnuRptItemSaleSummary", "Item Wise Sales Summary Report", "", B, "frm_rpt_SaleInvoiceB"),
    line(1, "mnuSaleRptsline2"),
    item(1, "mnuRptItemSaleDetail", "Item Wise Sales Detail Report", "", N, "frm_rpt_SaleInvoiceC"),
    line(1, "mnuSaleRptsline3"),
    item(1, "mnuRptGroupSaleSummary", "Group Wise Sales Summarize Report", "", N, "frm_rpt_SaleInvoiceD"),
    line(1, "mnuSaleRptsline4"),
    item(1, "mnuRptSaleDipatch", "Sales Dispatch Report", "", B, "frm_rpt_SaleInvoiceE"),

    menu("mnuRptsSalesR", " S-Return "),
    item(1, "mnuRptSaleRSummary", "Sales Return Summary Report", "", B, "frm_rpt_SaleRInvoice"),
    line(1, "mnuSaleRRptsline0"),
    item(1, "mnuRptSaleRDetail", "Sales Return Detail Report", "", N, "frm_rpt_SaleRInvoiceA"),
    line(1, "mnuSaleRRptsline1"),
    item(1, "mnuRptItemSaleRSummary", "Item Wise Sales Return Summary Report", "", B, "frm_rpt_SaleRInvoiceB"),
    line(1, "mnuSaleRRptsline2"),
    item(1, "mnuRptItemSaleRDetail", "Item Wise Sales Return Detail Report", "", N, "frm_rpt_SaleRInvoiceC"),
    line(1, "mnuSaleRRptsline3"),
    item(1, "mnuRptGroupSaleRSummary", "Group Wise Sales Return Summarize Report", "", N, "frm_rpt_SaleRInvoiceD"),
    line(1, "mnuSaleRRptsline4"),
    item(1, "mnuRptSaleRDipatch", "Sales Return Dispatch Report", "", B, "frm_rpt_SaleRInvoiceE"),

    menu("mnuRptsStock", " Stocks "),
    item(1, "mnuRptItemStockLedger", "Item Wise Stock Ledger Report", "", N, "frm_rpt_ProductA"),
    line(1, "mnuStockRptsline0"),
    item(1, "mnuRptItemStockSummary", "Item Wise Stock Summary Report", "Alt+Ctrl+S", B, "frm_rpt_ProductB"),
    line(1, "mnuStockRptsline1"),
    item(1, "mnuRptGroupStockSummary", "Group Wise Stock Summary Report", "", N, ""),
    line(1, "mnuStockRptsline2"),
    item(1, "mnuRptItemGrossProfit", "Item Wise Gross Profit Report", "Alt+Ctrl+G", B, "frm_rpt_ProductD"),

    menu("mnuUtiltities", "Utilities"),
    submenu("mnuToolsBackUp", "BackUp Management", B),
    item(2, "mnuUtilBackupDatabase", "Daily Backup", "Ctrl+B", B, "frm_BackUpDB"),
    line(2, "mnuUtilline0"),
    item(2, "mnuUtilRestoreDatabase", "Restore Database", "", N, "frm_RestoreDB"),
    line(1, "mnuUtilLine1"),
    submenu("mnuUtilSecurityManagement", "Securities Management", N),
    item(2, "mnuSecurityChangePassword", "Change Password", "", B, ""),
    line(2, "mnuSecLine0"),
    item(2, "mnuSecurityEmployeeInfo", "Employees Information", "", N, "frm_LoginInfo"),
    line(2, "mnuSecLine1"),
    item(2, "mnuSecurityGroupsManagement", "Group Management", "", N, ""),
    line(2, "mnuSecLine2"),
    item(2, "mnuSecurityLoginInfo", "Users Management", "", N, ""),
    line(2, "mnuSecLine3"),
    item(2, "mnuSecurityRightsObjects", "Rights Objects", "", N, "frmCreateRightsObjects"),
    line(1, "mnuUtilline2"),
    submenu("mnuSysAdvOptions", "System Advance Options     ", B),
    line(2, "mnuSysAdvOptLine0"),
    item(2, "mnuItemsBarCode", "Item BarCode Print", "Alt+Ctrl+B", B, "frm_BarCodePrint"),
    line(2, "mnuSysAdvOptLine1"),
    item(2, "mnuItemsRateUpdater", "Items Rate Updater", "", N, "frm_ItemRateUpdater"),
    item(2, "mnuItemRateView", "Item Rates View", "Alt+Ctrl+I", B, "frm_ProductRatesInfo"),
    item(2, "mnuItemTransferData", "Items Transfer Data", "", N, "frm_ProductTransferData"),
    line(2, "mnuSysAdvOptLine2"),
    item(2, "mnuAccTransferData", "Accounts Transfer Data", "Ctrl+Shift+D", B, "frm_AccountTransferData"),
    // Ctrl+Shift+R stays with "Customers List Report": one key runs one command.
    item(2, "mnuRegionPrint", "Region Wise Bluk Invoice Printing", "", N, "frm_RegionPrint"),
    line(1, "mnuSMSSystemline"),
    submenu("mnuSMSSystem", "SMS Managment System", N),
    item(2, "mnuSmsSender", "SMS Sender", "", B, "frm_SMSComposer"),
    line(2, "mnuSMSSystemline0"),
    item(2, "mnuCustomSMSComp", "Custom SMS Composer", "", N, "frm_SMSComposer1"),
    line(2, "mnuSMSSystemline1"),
    item(2, "mnuPhoneBookInfo", "Phone Book Information", "", B, "frm_PhoneBookInfo"),
    line(2, "mnuSMSSystemline2"),
    item(2, "mnuPortsInfo", "Ports Information", "", N, "frm_PortsInfo"),
    line(1, "mnuCompanyInfoline"),
    item(1, "mnuCompanyInfo", "Company Information", "", B, "frmCompanyInfo"),
    line(1, "mnuUtilLine3"),
    item(1, "mnuUtilApplications", "Application Configuration", "", B, "frm_ApplicationConfiguration"),

    menu("mnuwin", "Window"),
    item(1, "mnwincascade", "Cascade", "", N, ""),
    item(1, "mnuwinhorizontal", "Tile Horizontal", "", N, ""),
    item(1, "mnuwinvertical", "Tile Vertical", "", N, ""),
    item(1, "mnuwinArrange", "Arrange Icons", "", N, ""),
    item(1, "mnuWinNew", "New Window", "", N, ""),
    line(1, "mnuWinline"),
    item(1, "mnuWinPwdChange", "Change Password", "", B, ""),
    item(1, "mnuSysDefaultPrinter", "System Default Printer", "Alt+Ctrl+P", N, ""),
    line(1, "mnuWinLine0"),
    item(1, "mnuUtil_frmAbout", "About This Product", "", N, "frm_About"),
    item(1, "mnuShowToolBar", "Registry Configurations", "", N, "frm_RegistryConfigration"),
    line(1, "mnuWinLine2"),
};

// The commands whose screen a setting chooses, with the screens in the
// order of the setting's values.
struct VariantCommand {
    const char* key;
    std::initializer_list<const char*> screens;
};

const VariantCommand kVariants[] = {
    {"mnuSaleInvoice", {"frm_SalesInvoice", "frm_SalesInvoice2", "frm_SalesInvoice3", "frm_SalesInvoice4"}},
    {"mnuSaleReturn", {"frm_SalesReturn", "frm_SalesReturn2", "frm_SalesReturn3", "frm_SalesReturn4"}},
    {"mnuPurchaseInvoice", {"frm_PurchaseInvoice", "frm_PurchaseInvoice2", "frm_PurchaseInvoice3"}},
    {"mnuPurchaseReturn", {"frm_PurchaseReturn", "frm_PurchaseReturn2"}},
    {"mnuItemsInfo", {"frm_ItemsInfo", "frm_ItemsInfo2"}},
    {"mnuAccOpeningBal", {"frm_AccountsOpening", "frm_AccOpening"}},
};

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* name : list)
        out << QString::fromLatin1(name);
    return out;
}

} // namespace

std::span<const MenuEntry> menuTable() { return kMenu; }

QStringList commandScreens(QStringView key)
{
    for (const VariantCommand& v : kVariants) {
        if (key == QLatin1StringView(v.key))
            return names(v.screens);
    }
    const MenuEntry* entry = findMenuEntry(key);
    if (!entry || entry->kind != MenuKind::Item || !*entry->screen)
        return {};
    return {QString::fromLatin1(entry->screen)};
}

QStringList screensOutsideTheMenu() { return names({"frm_MobileSeries", "frm_SessionInfo"}); }

const MenuEntry* findMenuEntry(QStringView key)
{
    const auto it = std::find_if(std::begin(kMenu), std::end(kMenu),
                                 [key](const MenuEntry& e) { return key == QLatin1StringView(e.key); });
    return it == std::end(kMenu) ? nullptr : &*it;
}

int menuPosition(QStringView key)
{
    const MenuEntry* entry = findMenuEntry(key);
    return entry ? int(entry - std::begin(kMenu)) + 1 : 0;
}

} // namespace orvex::common
