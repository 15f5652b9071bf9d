#include "SaleReturnScreens.h"

#include "SaleInvoiceScreens.h"

#include "WalkInHooks.h"
#include "trade/ScreenConfig.h"

namespace orvex::sales {

namespace {

using namespace trade;

constexpr int kUrduInvoice = 6;

// Goods a customer brings back, typed line by line or loaded from the sale
// invoice they went out on: the sale's postings with every side turned, so
// the goods come back into stock and the party owes that much less.
ScreenConfig saleReturn()
{
    ScreenConfig c = saleInvoice();
    c.objectName = QStringLiteral("frm_SalesReturn");
    c.caption = QStringLiteral(" Sales Return Invoice");
    c.heading = QStringLiteral("Sales Return Invoice");
    c.kind = DocKindId::SaleReturn;

    HeaderConfig& h = c.header;
    h.requireDeliveredBy = true;
    h.licenceLabel = false;
    h.focusOrder << QStringLiteral("txt_SVNo") << QStringLiteral("Cmd_GoSV");
    // The source invoice's number ends the first row, Load under it the second.
    h.rows = {{QStringLiteral("dtp_Date"), QStringLiteral("txt_VNo"), QStringLiteral("txt_AccountNo"),
               QStringLiteral("lbl_Balance"), QStringLiteral("txt_Remarks"), QStringLiteral("txt_SVNo")},
              {QStringLiteral("dbc_BookedBy"), QStringLiteral("dbc_DeliveredBy"), QStringLiteral("txt_BillNo"),
               QStringLiteral("dbc_Trans"), QStringLiteral("Cmd_GoSV")}};
    h.newFocus = QStringLiteral("txt_SVNo");
    SourceConfig source;
    source.caption = QStringLiteral("SV.No :");
    source.kind = DocKindId::SaleInvoice;
    source.invalidMessage = QStringLiteral("Invalid or Missing Sales Voucher No...");
    source.listCaption = QStringLiteral("Sale Invoices");
    source.fields.expense = true;
    source.fields.billAndPeople = true;
    source.fields.addLess = true;
    h.source = source;

    EntryConfig& e = c.entry;
    e.emptyDiscountKeepsText = false;
    e.lastRateHint = false;
    e.batchLookup = false;
    e.takeBackFocusesCode = false;

    TotalsConfig& t = c.totals;
    t.cashCaption = QStringLiteral("Cash Paid :");
    t.addLessPreset = false;   // a new return never carries the counter's surcharge
    t.invDiscFilter = BoxFilter::None;
    t.banknote = false;

    PrintConfig& p = c.print;
    p.hideCompanyApplies = false;
    p.estimateHeading = QStringLiteral("ESTIMATE RETURN INVOICE");
    p.slipRemarks = false;
    p.invoicePartyPrefix = QStringLiteral("Mr: ");
    p.invoiceDiscountWithInvDisc = true;
    p.taxColumns = PrintTaxColumns::LineAmounts;
    p.longLicenceLine = true;

    c.store.columns.sourceNo = true;
    c.stock = StockTest::None;
    return c;
}

// The walk-in counter's return: the names and reference number of the visit
// on the return itself, a sales category, the invoice discount as percent or
// amount, and the Add/Less preset and the cash counted unseen. Goods coming
// back need no stock, so no line is tested against it.
ScreenConfig walkInReturn(const QString& objectName, const QString& heading)
{
    ScreenConfig c = walkInInvoice(objectName, heading);
    c.kind = DocKindId::SaleReturn;
    c.header.billNo = TextField{QStringLiteral("Ref. No"), 15, BoxFilter::None};
    c.entry.costHint = false;   // the last sale rate twice, and no cost
    c.totals.rules.cash = CashBox::Hidden;
    c.totals.cashCaption = QStringLiteral("Cash Received :");
    c.print.estimateHeading = QStringLiteral("ESTIMATE RETURN INVOICE");
    c.store.cashPairRemark = QStringLiteral(", Cash Received");
    c.stock = StockTest::None;
    return c;
}

// Patients at a laboratory or clinic counter.
ScreenConfig saleReturn3()
{
    ScreenConfig c = walkInReturn(QStringLiteral("frm_SalesReturn3"), QStringLiteral("Sale Return Invoice (3)"));
    c.header.customerName = TextField{QStringLiteral("Patient Name"), 30, BoxFilter::None};
    c.header.fatherName = TextField{QStringLiteral("Father Name"), 30, BoxFilter::None};
    c.print.shapeRow = walkInPrintShaper(QStringLiteral("Patient: "), QStringLiteral("Father: "));
    return c;
}

// Goods sent back by road, with the gross built from the line nets.
ScreenConfig saleReturn4()
{
    ScreenConfig c = walkInReturn(QStringLiteral("frm_SalesReturn4"), QStringLiteral("Sale Return Invoice (4)"));
    c.header.customerName = TextField{QStringLiteral("Transporter / Bility Details"), 30, BoxFilter::None};
    c.header.fatherName = TextField{QStringLiteral("Driver / Vehicle Details"), 30, BoxFilter::None};
    c.entry.lineTotalName = QStringLiteral("txt_NetTotal");
    c.entry.lineTotalCaption = QStringLiteral("Net Total");
    c.totals.rules.policy = TotalsPolicy::SaleNetSum;
    c.totals.afterCommands = {TotalsBox::NetSum};
    SumBoxes& sums = c.totals.sums;
    sums.count = QStringLiteral("txt_SUMQty");
    sums.countCaption = QStringLiteral("Total Items");
    sums.amount = QStringLiteral("txt_SumAmount");
    sums.tax = QStringLiteral("txt_SumTax");
    sums.taxCaption = QStringLiteral("Item S.Tax");
    sums.itemDiscount = QStringLiteral("txt_SumItemDisc");
    sums.itemDiscountCaption = QStringLiteral("Item Discount");
    // The Urdu invoice names the visit as screen 3 does.
    c.print.shapeRow = [road = walkInPrintShaper(QStringLiteral("MS: "), QStringLiteral("VEH: ")),
                        urdu = walkInPrintShaper(QStringLiteral("Patient: "), QStringLiteral("Father: "))](
                           const PrintSourceRow& source, int style, ShapedRow& row) {
        (style == kUrduInvoice ? urdu : road)(source, style, row);
    };
    return c;
}

} // namespace

void registerSaleReturnConfigs()
{
    registerScreenConfig(saleReturn());
    registerScreenConfig(saleReturn3());
    registerScreenConfig(saleReturn4());
}

} // namespace orvex::sales
