/*
 * Builds the configurations of three sale invoice screens as plain values and registers them. The
 * standard invoice is filled from scratch. Screens (3) and (4) each take a copy of the walk-in
 * base and then overwrite what differs, so a change to the base reaches both, and their own
 * settings must come after the call that makes the copy. The standard invoice and the walk-in base
 * share no code, so a setting meant for both has to be made in each.
 */
#include "SaleInvoiceScreens.h"

#include "WalkInHooks.h"
#include "platform/ui/ScreenParts.h"
#include "trade/ScreenConfig.h"

namespace orvex::sales {

namespace {

using namespace trade;

// Patients at a laboratory or clinic counter.
ScreenConfig saleInvoice3()
{
    // The base already places the boxes for the reference and the two names but leaves their
    // fields unset, so each screen built on it supplies captions, lengths and filters.
    ScreenConfig c = walkInInvoice(QStringLiteral("frm_SalesInvoice3"), QStringLiteral("Sale Invoice (3)"));
    c.header.billNo = TextField{QStringLiteral("Ref. No"), 15, BoxFilter::PointTolerant};
    c.header.customerName = TextField{QStringLiteral("Patient Name"), 30, BoxFilter::None};
    c.header.fatherName = TextField{QStringLiteral("Father Name"), 30, BoxFilter::None};
    c.entry.costHintPrefix = QStringLiteral("Total Items : ");
    // The base sets no row shaper. A walk-in screen has to choose one itself, here with the
    // prefixes that match its captions.
    c.print.shapeRow = walkInPrintShaper(QStringLiteral("Patient: "), QStringLiteral("Father: "));
    return c;
}

// Goods sent off by road: the transporter's bilty and the driver's vehicle on
// the invoice, and the gross built from the line nets.
ScreenConfig saleInvoice4()
{
    ScreenConfig c = walkInInvoice(QStringLiteral("frm_SalesInvoice4"), QStringLiteral("Sale Invoice (4)"));
    c.header.billNo = TextField{QStringLiteral("Ref. No"), 15, BoxFilter::None};
    // The two name fields are reused for the consignment: code that reads customerName finds the
    // transporter on this screen, and fatherName holds the driver and vehicle.
    c.header.customerName = TextField{QStringLiteral("Transporter / Bility Details"), 30, BoxFilter::None};
    c.header.fatherName = TextField{QStringLiteral("Driver / Vehicle Details"), 30, BoxFilter::None};
    c.entry.lineTotalName = QStringLiteral("txt_NetTotal");
    c.entry.lineTotalCaption = QStringLiteral("Net Total");
    c.entry.costHintPrefix = QStringLiteral("Net Total : ");
    // Only the policy and the cash box are replaced. The coupled invoice discount and the other
    // rules from the base stay in force.
    c.totals.rules.policy = TotalsPolicy::SaleNetSum;
    c.totals.rules.cash = CashBox::Hidden;
    // Shown under the sums, visited after Close.
    c.totals.afterCommands = {TotalsBox::NetSum};
    // A reference into `c`, so the names set below land in the configuration that is returned.
    SumBoxes& sums = c.totals.sums;
    sums.count = QStringLiteral("txt_SUMQty");
    sums.countCaption = QStringLiteral("Total Items");
    sums.amount = QStringLiteral("txt_SumAmount");
    sums.tax = QStringLiteral("txt_SumTax");
    sums.taxCaption = QStringLiteral("Item S.Tax");
    sums.itemDiscount = QStringLiteral("txt_SumItemDisc");
    sums.itemDiscountCaption = QStringLiteral("Item Discount");
    c.print.shapeRow = walkInPrintShaper(QStringLiteral("MS: "), QStringLiteral("VEH: "));
    return c;
}

} // namespace

// The standard sale invoice: a counter clerk's invoice with salesmen,
// transporter and bill number, priced per unit.
trade::ScreenConfig saleInvoice()
{
    using namespace trade;
    // Everything not assigned below keeps the default of its struct, so leaving out a setting is a
    // choice too.
    trade::ScreenConfig c;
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
    // Controls are named by string, so a misspelt name still compiles. This list is the order of
    // focus and `rows` the layout: the balance and licence labels stand only in `rows`, cmd_GO and
    // dbc_Account only here. A new input box needs its name in both.
    h.focusOrder = {QStringLiteral("dtp_Date"),     QStringLiteral("txt_VNo"),        QStringLiteral("cmd_GO"),
                    QStringLiteral("txt_AccountNo"), QStringLiteral("dbc_Account"),   QStringLiteral("txt_Remarks"),
                    QStringLiteral("dbc_BookedBy"),  QStringLiteral("dbc_DeliveredBy"), QStringLiteral("txt_BillNo"),
                    QStringLiteral("dbc_Trans")};
    h.rows = {{QStringLiteral("dtp_Date"), QStringLiteral("txt_VNo"), QStringLiteral("txt_AccountNo"),
               QStringLiteral("lbl_Balance"), QStringLiteral("lbl_Lisc")},
              {QStringLiteral("txt_Remarks"), QStringLiteral("dbc_BookedBy"), QStringLiteral("dbc_DeliveredBy"),
               QStringLiteral("txt_BillNo"), QStringLiteral("dbc_Trans")}};
    h.focusAfterPartyLookup = QStringLiteral("dbc_BookedBy");
    h.newFocusPreset = QStringLiteral("txt_ItemCode");
    h.newFocus = QStringLiteral("txt_AccountNo");
    // Esc leads to Add/Less on this screen, but to the voucher number on the walk-in ones, where
    // Add/Less is hidden.
    h.escTarget = QStringLiteral("txt_AddLess");
    h.presetCashParty = true;

    c.entry.model = LineModel::Standard13;
    c.entry.fill = ItemFill::SaleUnit;
    c.entry.emptyDiscountKeepsText = true;
    c.entry.cellEditing = {{{LineRole::Batch, 16, false}, {LineRole::Qty, 8, true}}, true, true};
    // Has to follow the braces above, which replace the whole of cellEditing; a colour set before
    // them would be lost.
    c.entry.cellEditing.colour = ui::lightYellow();

    // Filled by position, so a field added to or moved within the rules struct changes what these
    // values mean. The invoice discount is an amount only, which is why no percent column is
    // switched on in the store part below.
    c.totals.rules = {TotalsPolicy::SaleGross, InvDisc::AmountOnly, CashBox::Editable, true, 0};
    c.totals.banknote = true;
    c.totals.figurePoints = 13.5;

    PrintConfig& p = c.print;
    p.family = PrintFamily::Sales7;
    // Reads the family just assigned, so the two lines must stay in this order.
    p.styles = printStyleTexts(p.family);
    p.estimateHeading = QStringLiteral("ESTIMATE INVOICE");
    p.page = PageRule::PaperSize;
    p.wideZoom = 120;
    p.order = PrintOrder::ItemName;
    p.slipRemarks = true;
    p.taxColumns = PrintTaxColumns::DocumentTotals;

    // The column flags go with the header boxes chosen above: bill number, salesmen and
    // transporter. When a box is added or dropped there, look at its flag here as well.
    c.store.entryModel = EntryModel::SaleStd;
    c.store.columns.billNo = true;
    c.store.columns.people = true;
    c.store.columns.trans = true;
    c.store.columns.addLess = true;
    c.stock = StockTest::OnOutgoing;
    return c;
}

// The walk-in counter's invoice: a patient or a consignment named on the
// invoice itself, a reference number that brings back the names of an
// earlier visit, a sales category in place of the transporter, the invoice
// discount as percent or amount, and the Add/Less preset counted unseen.
trade::ScreenConfig walkInInvoice(const QString& objectName, const QString& heading)
{
    using namespace trade;
    // Unlike saleInvoice, this is a base and isn't registered itself; the caller gives the object
    // name and heading and then adds its own fields.
    trade::ScreenConfig c;
    c.objectName = objectName;
    // The caption is the heading with a blank in front: "Sale Invoice (3)" becomes " Sale Invoice
    // (3)".
    c.caption = QLatin1Char(' ') + heading;
    c.heading = heading;
    c.kind = DocKindId::SaleInvoice;
    c.texts = tradeScreenTexts();

    HeaderConfig& h = c.header;
    h.partyNumberCaption = QStringLiteral("A/C #");
    h.partyCaption = QStringLiteral("Party Name :");
    h.salesmen = true;
    h.requireBookedBy = true;
    h.licenceLabel = true;
    h.fourth = FourthChooser::Category;
    // No box for typed remarks, which is why txt_Remarks is missing from both lists below and
    // forcedRemarks is set in the store part.
    h.remarksBox = false;
    h.numberStopWhileEntering = true;
    h.focusOrder = {QStringLiteral("txt_VNo"),          QStringLiteral("cmd_GO"),
                    QStringLiteral("txt_AccountNo"),    QStringLiteral("dbc_Account"),
                    QStringLiteral("dbc_BookedBy"),     QStringLiteral("dbc_DeliveredBy"),
                    QStringLiteral("dtp_Date"),         QStringLiteral("txt_BillNo"),
                    QStringLiteral("txt_CustomerName"), QStringLiteral("txt_FatherName"),
                    QStringLiteral("dbc_Cat")};
    // Here the party chooser dbc_Account is placed in a row by name, which the standard invoice
    // doesn't do.
    h.rows = {{QStringLiteral("txt_VNo"), QStringLiteral("txt_AccountNo"), QStringLiteral("dbc_Account"),
               QStringLiteral("lbl_Balance"), QStringLiteral("dbc_BookedBy"), QStringLiteral("dbc_DeliveredBy")},
              {QStringLiteral("dtp_Date"), QStringLiteral("txt_BillNo"), QStringLiteral("txt_CustomerName"),
               QStringLiteral("lbl_Lisc"), QStringLiteral("txt_FatherName"), QStringLiteral("dbc_Cat")}};
    h.focusAfterPartyLookup = QStringLiteral("dtp_Date");
    h.newFocusPreset = QStringLiteral("dtp_Date");
    h.newFocus = QStringLiteral("txt_AccountNo");
    h.escTarget = QStringLiteral("txt_VNo");
    h.presetCashParty = true;
    h.keepPartyOnNew = true;

    c.entry.model = LineModel::Standard13;
    c.entry.fill = ItemFill::SaleUnit;
    c.entry.saleRateHintPrefix = QStringLiteral("Total Amount : ");
    c.entry.cellEditing = {{{LineRole::Batch, 16, false}, {LineRole::Qty, 8, true}}, true, true};
    c.entry.cellEditing.colour = ui::lightYellow();

    // The coupled discount has a percent as well as an amount, so the order list below names both
    // boxes and the store part switches on invDiscPercent.
    c.totals.rules = {TotalsPolicy::SaleGross, InvDisc::Coupled, CashBox::Editable, true, 0};
    c.totals.figurePoints = 13.5;
    // Hidden, not dropped: Add/Less keeps its place in the order list and its store column,
    // because its preset still counts in the totals.
    c.totals.addLessVisible = false;
    c.totals.banknote = true;
    c.totals.invDiscFilter = BoxFilter::PointTolerant;
    // The item discount stands above the invoice discount it is taken before.
    c.totals.order = {TotalsBox::Count, TotalsBox::Amount,       TotalsBox::NetSum,     TotalsBox::Expense,
                      TotalsBox::Tax,   TotalsBox::Gross,        TotalsBox::AddLess,    TotalsBox::ItemDiscount,
                      TotalsBox::InvPercent, TotalsBox::InvAmount, TotalsBox::Net,      TotalsBox::Cash,
                      TotalsBox::Currency};

    PrintConfig& p = c.print;
    p.family = PrintFamily::Sales7;
    p.styles = printStyleTexts(p.family);
    p.designs = {{2, QStringLiteral("rpt_SaleD")}};
    p.estimateHeading = QStringLiteral("ESTIMATE INVOICE");
    p.page = PageRule::TopMargin;
    p.wideZoom = 110;
    // Lines print in the order they were entered, where the standard invoice sorts them by item
    // name.
    p.order = PrintOrder::Entry;
    p.taxColumns = PrintTaxColumns::DocumentTotals;

    c.store.entryModel = EntryModel::SaleWalkIn;
    c.store.columns.billNo = true;
    c.store.columns.people = true;
    // Stays on although the fourth chooser is a category here and not a transporter.
    c.store.columns.trans = true;
    c.store.columns.names = true;
    c.store.columns.invDiscPercent = true;
    c.store.columns.addLess = true;
    c.store.forcedRemarks = true;
    c.stock = StockTest::OnOutgoing;
    // A plain function pointer that is copied with the configuration, so each screen started from
    // this base has the lookup unless it clears it.
    c.fillFromRefNo = &fillFromRefNo;
    return c;
}

// Registers configurations only; no screen is opened or built here.
void registerSaleInvoiceConfigs()
{
    registerScreenConfig(saleInvoice());
    registerScreenConfig(saleInvoice3());
    registerScreenConfig(saleInvoice4());
}

} // namespace orvex::sales
