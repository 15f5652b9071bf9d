#include "SaleOrderScreen.h"

#include "SaleOrderPrint.h"
#include "platform/db/RecordSet.h"
#include "trade/ScreenConfig.h"

namespace orvex::sales {

namespace {

using namespace trade;

// The sale order: what a customer orders through a salesman, item by item at
// the pack sale rate. Numbered "SO-n" within the session, never posted.
ScreenConfig saleOrder()
{
    ScreenConfig c;
    c.objectName = QStringLiteral("frm_SalesOrder");
    c.caption = QStringLiteral(" Sale Order Invoice");
    c.heading = QStringLiteral("Sale Order Invoice");
    c.kind = DocKindId::SaleOrder;
    c.texts = tradeScreenTexts();
    c.texts.cancelQuestion = QStringLiteral("Cancel the Current Order???");
    c.texts.cancelQuestionTitle = QStringLiteral("Order Cancellation");

    HeaderConfig& h = c.header;
    h.partyCaption = QStringLiteral("Customer Party Name :-");
    h.salesmen = true;
    h.deliveredBy = false;
    h.requireBookedBy = true;
    h.licenceLabel = true;
    h.numberCaption = QStringLiteral("Order N&o :");
    h.invalidNumberMessage = QStringLiteral("Invalid Order No...");
    h.numberNotFoundMessage = QStringLiteral("Sorry.. Order No Not Found...");
    h.focusOrder = {QStringLiteral("txt_VNo"),       QStringLiteral("cmd_GO"),      QStringLiteral("dtp_Date"),
                    QStringLiteral("txt_AccountNo"), QStringLiteral("dbc_Account"), QStringLiteral("dbc_BookedBy"),
                    QStringLiteral("txt_Remarks")};
    h.rows = {{QStringLiteral("txt_VNo"), QStringLiteral("dtp_Date"), QStringLiteral("txt_AccountNo"),
               QStringLiteral("lbl_Balance"), QStringLiteral("lbl_Lisc")},
              {QStringLiteral("dbc_BookedBy"), QStringLiteral("txt_Remarks")}};
    h.focusAfterPartyLookup = QStringLiteral("dbc_BookedBy");
    h.newFocusPreset = QStringLiteral("txt_ItemCode");
    h.newFocus = QStringLiteral("txt_AccountNo");
    h.escTarget = QStringLiteral("cmd_New");
    // With gShowParty on, a new order starts on the cash-sale customer, as an invoice does.
    h.presetCashParty = true;
    h.presetParty = 130001;
    h.currentBalanceOnShow = true;

    c.entry.model = LineModel::Order6;
    c.entry.fill = ItemFill::SaleOrder;
    // Rate, then quantity: Enter walks a line's rate, its quantity, then the
    // next line's rate; Left goes the same way and then up. Both refuse 0.
    c.entry.cellEditing.cells = {{LineRole::Rate, 16, true, Qt::AlignLeft | Qt::AlignVCenter},
                                 {LineRole::Qty, 8, true, Qt::AlignCenter}};
    c.entry.cellEditing.openOnClick = false;
    c.entry.cellEditing.openOnKey = true;
    c.entry.cellEditing.left = ui::LeftMove::ForwardThenUp;

    c.totals.rules = {TotalsPolicy::Order, InvDisc::None, CashBox::None, false, 0};

    PrintConfig& p = c.print;
    p.family = PrintFamily::Sales7;
    p.styles = printStyleTexts(p.family);
    p.hideCompany = false;
    p.hidePrvsBalance = false;
    p.page = PageRule::PaperSize;
    p.wideZoom = 120;
    p.order = PrintOrder::ItemName;
    p.invoicePartyPrefix = QStringLiteral("Mr: ");
    p.taxColumns = PrintTaxColumns::LineAmounts;
    p.fetchRows = &orderPrintRows;
    p.shapeRow = &shapeOrderRow;
    return c;
}

} // namespace

void registerSaleOrderConfig()
{
    registerScreenConfig(saleOrder());
}

} // namespace orvex::sales
