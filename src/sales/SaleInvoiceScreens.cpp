#include "SaleInvoiceScreens.h"

#include "trade/ScreenConfig.h"

namespace orvex::sales {

namespace {

using namespace trade;

// The standard sale invoice: a counter clerk's invoice with salesmen,
// transporter and bill number, priced per unit.
ScreenConfig saleInvoice()
{
    ScreenConfig c;
    c.objectName = QStringLiteral("frm_SalesInvoice");
    c.caption = QStringLiteral(" Sale Invoice");
    c.heading = QStringLiteral("Sale Invoice");
    c.kind = DocKindId::SaleInvoice;
    c.texts = tradeScreenTexts();

    HeaderConfig& h = c.header;
    h.partyCaption = QStringLiteral("Customer Party Name :-");
    h.salesmen = true;
    h.requireBookedBy = true;
    h.licenceLabel = true;
    h.fourth = FourthChooser::Transporter;
    h.billNo = TextField{QStringLiteral("Bill No / Bilty No"), 6, BoxFilter::None};
    h.focusOrder = {QStringLiteral("dtp_Date"),     QStringLiteral("txt_VNo"),        QStringLiteral("cmd_GO"),
                    QStringLiteral("txt_AccountNo"), QStringLiteral("dbc_Account"),   QStringLiteral("txt_Remarks"),
                    QStringLiteral("dbc_BookedBy"),  QStringLiteral("dbc_DeliveredBy"), QStringLiteral("txt_BillNo"),
                    QStringLiteral("dbc_Trans")};
    h.focusAfterPartyLookup = QStringLiteral("dbc_BookedBy");
    h.newFocusPreset = QStringLiteral("txt_ItemCode");
    h.newFocus = QStringLiteral("txt_AccountNo");
    h.escTarget = QStringLiteral("txt_AddLess");
    h.presetCashParty = true;

    c.entry.model = LineModel::Standard13;
    c.entry.fill = ItemFill::SaleUnit;
    c.entry.emptyDiscountKeepsText = true;
    c.entry.cellEditing = {{{LineRole::Batch, 16, false}, {LineRole::Qty, 8, true}}, true, true};

    c.totals.rules = {TotalsPolicy::SaleGross, InvDisc::AmountOnly, CashBox::Editable, true, 0};
    c.totals.banknote = true;

    PrintConfig& p = c.print;
    p.family = PrintFamily::Sales7;
    p.styles = printStyleTexts(p.family);
    p.estimateHeading = QStringLiteral("ESTIMATE INVOICE");
    p.page = PageRule::PaperSize;
    p.wideZoom = 120;
    p.order = PrintOrder::ItemName;
    p.slipRemarks = true;
    p.taxColumns = PrintTaxColumns::DocumentTotals;

    c.store.entryModel = EntryModel::SaleStd;
    c.store.columns.billNo = true;
    c.store.columns.people = true;
    c.store.columns.trans = true;
    c.store.columns.addLess = true;
    c.stock = StockTest::OnOutgoing;
    return c;
}

} // namespace

void registerSaleInvoiceConfigs()
{
    registerScreenConfig(saleInvoice());
}

} // namespace orvex::sales
