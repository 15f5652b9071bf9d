#pragma once

#include "platform/report/ReportDesign.h"

#include <QString>
#include <QStringList>

#include <memory>

// The report designs in the library's order. Every design has a method of its
// name on Cls_Orvex, in this order.
#define ORVEX_REPORT_DESIGNS(X) \
    X(rpt_COA_Report) X(rpt_AccPrint) X(rpt_CPV_Stlyle1_Report) X(rpt_CPV_Stlyle2_Report) \
    X(rpt_JV_Stlyle1_Report) X(rpt_AccountLedgerReport) X(rpt_BalanceSheetReport5) X(rpt_BalanceSheetReport6) \
    X(rpt_CashBookReport) X(rpt_CashBookReportA) X(rpt_CashBookReportB) X(rpt_DailyVouchersReports) \
    X(rpt_DailyVoucherReport) X(rpt_DailyVoucherReport3) X(rpt_DailyVoucherReport4) X(rpt_ProfitAndLossReport2) \
    X(rpt_ProfitAndLossReport3) X(rpt_TransactionBookReport) X(rpt_TrialBalanceDetail) X(rpt_TrialBalanceReport2) \
    X(rpt_ProductLedger) X(rpt_ProductSummary) X(rpt_ItemCost) X(rpt_ItemList) \
    X(rpt_SlipA) X(rpt_SlipB) X(rpt_SaleA) X(rpt_SaleB) \
    X(rpt_InvoiceA) X(rpt_InvoiceAA) X(rpt_InvoiceB) X(rpt_InvoiceC) \
    X(rpt_InvoiceD) X(rpt_InvoiceE) X(rpt_InvoiceF) X(rpt_CustomerList) \
    X(rpt_CustomerListA) X(rpt_InvoiceG) X(rpt_AccountLedgerReportB) X(rpt_AreaWiseDetail) \
    X(rpt_AreaWiseSummarize) X(rpt_SaleC) X(rpt_InvoiceH) X(rpt_InvoiceI) \
    X(rpt_InvoiceJ) X(rpt_AreaWiseSummarizeA) X(rpt_AreaWiseSummarizeB) X(rpt_SaleD) \
    X(rpt_InvoiceAAA) X(rpt_SaleSlipH) X(rpt_InvoiceAAASlip) X(rpt_BarCode) \
    X(rpt_BarCodeA) X(rpt_BarCodeB) X(rpt_BarCodeC) X(rpt_BarCodeD) \
    X(rpt_SMSList)

namespace orvex::reportlib {

// The names of all designs, in the library's order.
const QStringList& designNames();

// Builds the design of that name afresh. Throws report::ReportError for a
// name that is no design of the library.
std::shared_ptr<const report::ReportDesign> buildDesign(const QString& name);

} // namespace orvex::reportlib
