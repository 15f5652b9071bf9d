/*
 * Ties design names to the functions that build them. Two lists must agree: the map here, which
 * buildDesign() searches, and the macro list in the header, from which designNames() and the
 * methods of Cls_Orvex are made. A name added only to the macro list compiles and gets its method,
 * but calling that method throws; a name added only to the map can be built by name, yet is
 * missing from designNames() and has no method.
 */
#include "DesignCatalogue.h"

#include "AccountingDesigns.h"
#include "DailyVoucherDesigns.h"
#include "ItemSummaryDesigns.h"
#include "DocumentSummaryDesigns.h"
#include "ItemToolDesigns.h"
#include "LedgerDesigns.h"
#include "LineListDesigns.h"
#include "SaleDesigns.h"
#include "PartyListDesigns.h"
#include "QuotationDesign.h"
#include "SlipDesigns.h"
#include "SmsDesigns.h"
#include "StatementDesigns.h"
#include "StockDesigns.h"
#include "VoucherDesigns.h"

#include "platform/report/ReportError.h"

#include <functional>
#include <map>

namespace orvex::reportlib {

namespace {

using Factory = std::function<std::shared_ptr<const report::ReportDesign>()>;

// Every design's layout, by the design's name.
const std::map<QString, Factory>& factories()
{
    // Filled on the first call and only read afterwards, which also keeps it independent of the
    // order in which other static objects are set up. The keys must repeat the macro's names
    // letter for letter, including spellings such as "Stlyle". Of two entries with the same key
    // the map would keep just one, without an error. The function is not always evident from the
    // name: rpt_CPV_Stlyle2_Report is built by buildSizedQuotation. The order of entries has no
    // effect, as the map sorts by key; the library's order comes from the macro list.
    static const std::map<QString, Factory> table = {
        {QStringLiteral("rpt_COA_Report"), &buildChartOfAccounts},
        {QStringLiteral("rpt_TrialBalanceReport2"), &buildTrialBalance2},
        {QStringLiteral("rpt_TrialBalanceDetail"), &buildTrialBalanceDetail},
        {QStringLiteral("rpt_ProfitAndLossReport2"), &buildProfitAndLoss2},
        {QStringLiteral("rpt_ProfitAndLossReport3"), &buildProfitAndLoss3},
        {QStringLiteral("rpt_BalanceSheetReport5"), &buildBalanceSheet5},
        {QStringLiteral("rpt_BalanceSheetReport6"), &buildBalanceSheet6},
        {QStringLiteral("rpt_AccountLedgerReport"), &buildAccountLedger},
        {QStringLiteral("rpt_AccountLedgerReportB"), &buildAccountLedgerB},
        {QStringLiteral("rpt_TransactionBookReport"), &buildTransactionBook},
        {QStringLiteral("rpt_CashBookReportA"), &buildCashBookA},
        {QStringLiteral("rpt_CashBookReport"), &buildCashBook},
        {QStringLiteral("rpt_CashBookReportB"), &buildCashBookB},
        {QStringLiteral("rpt_SlipA"), &buildSlipA},
        {QStringLiteral("rpt_SlipB"), &buildSlipB},
        {QStringLiteral("rpt_SaleA"), &buildSaleA},
        {QStringLiteral("rpt_SaleB"), &buildSaleB},
        {QStringLiteral("rpt_SaleC"), &buildSaleC},
        {QStringLiteral("rpt_SaleD"), &buildSaleD},
        {QStringLiteral("rpt_JV_Stlyle1_Report"), &buildJournalVoucher},
        {QStringLiteral("rpt_CPV_Stlyle1_Report"), &buildCashVoucher},
        {QStringLiteral("rpt_CPV_Stlyle2_Report"), &buildSizedQuotation},
        {QStringLiteral("rpt_CustomerList"), &buildCustomerList},
        {QStringLiteral("rpt_CustomerListA"), &buildCustomerListA},
        {QStringLiteral("rpt_AccPrint"), &buildPlainCashVoucher},
        {QStringLiteral("rpt_ItemList"), &buildItemList},
        {QStringLiteral("rpt_BarCode"), &buildBarCode},
        {QStringLiteral("rpt_BarCodeA"), &buildBarCodeA},
        {QStringLiteral("rpt_BarCodeB"), &buildBarCodeB},
        {QStringLiteral("rpt_BarCodeC"), &buildBarCodeC},
        {QStringLiteral("rpt_BarCodeD"), &buildBarCodeD},
        {QStringLiteral("rpt_SMSList"), &buildSmsList},
        {QStringLiteral("rpt_AreaWiseSummarize"), &buildAreaWiseSummarize},
        {QStringLiteral("rpt_AreaWiseDetail"), &buildAreaWiseDetail},
        {QStringLiteral("rpt_DailyVouchersReports"), &buildDailyVouchers},
        {QStringLiteral("rpt_DailyVoucherReport"), &buildDailyVoucher},
        {QStringLiteral("rpt_DailyVoucherReport3"), &buildDailyVoucher3},
        {QStringLiteral("rpt_DailyVoucherReport4"), &buildDailyVoucher4},
        {QStringLiteral("rpt_InvoiceB"), &buildInvoiceB},
        {QStringLiteral("rpt_InvoiceI"), &buildInvoiceI},
        {QStringLiteral("rpt_SaleSlipH"), &buildSaleSlipH},
        {QStringLiteral("rpt_InvoiceC"), &buildInvoiceC},
        {QStringLiteral("rpt_InvoiceD"), &buildInvoiceD},
        {QStringLiteral("rpt_InvoiceE"), &buildInvoiceE},
        {QStringLiteral("rpt_InvoiceJ"), &buildInvoiceJ},
        {QStringLiteral("rpt_InvoiceF"), &buildInvoiceF},
        {QStringLiteral("rpt_AreaWiseSummarizeA"), &buildAreaWiseSummarizeA},
        {QStringLiteral("rpt_AreaWiseSummarizeB"), &buildAreaWiseSummarizeB},
        {QStringLiteral("rpt_InvoiceAA"), &buildInvoiceAA},
        {QStringLiteral("rpt_InvoiceAAA"), &buildInvoiceAAA},
        {QStringLiteral("rpt_InvoiceAAASlip"), &buildInvoiceAAASlip},
        {QStringLiteral("rpt_InvoiceA"), &buildInvoiceA},
        {QStringLiteral("rpt_InvoiceH"), &buildInvoiceH},
        {QStringLiteral("rpt_ProductLedger"), &buildProductLedger},
        {QStringLiteral("rpt_ProductSummary"), &buildProductSummary},
        {QStringLiteral("rpt_InvoiceG"), &buildInvoiceG},
        {QStringLiteral("rpt_ItemCost"), &buildItemCost},
    };
    return table;
}

} // namespace

// The list is made once and returned by reference, so callers may hold on to the reference for the
// whole run.
const QStringList& designNames()
{
// The # turns the bare name into text, and each name brings its own comma; the last comma is
// allowed in a braced list.
#define ORVEX_DESIGN_NAME(name) QStringLiteral(#name),
    static const QStringList names = {ORVEX_REPORT_DESIGNS(ORVEX_DESIGN_NAME)};
#undef ORVEX_DESIGN_NAME
    return names;
}

std::shared_ptr<const report::ReportDesign> buildDesign(const QString& name)
{
    // The match is exact and case-sensitive: "rpt_itemlist" does not find rpt_ItemList.
    const auto it = factories().find(name);
    // The builder runs on each call and nothing is cached here, so repeated requests repeat the
    // whole layout work.
    if (it != factories().end())
        return it->second();
    // An unknown or empty name ends here with an exception that carries the name, so callers need
    // not test for a null design on that account.
    throw report::ReportError(QStringLiteral("There is no report design named %1.").arg(name));
}

} // namespace orvex::reportlib
