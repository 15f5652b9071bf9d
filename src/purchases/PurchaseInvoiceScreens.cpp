#include "PurchaseInvoiceScreens.h"

#include "PurchaseScreenParts.h"

namespace orvex::purchases {

namespace {

using namespace trade;

// The standard purchase invoice: goods bought per unit from a supplier; a
// new invoice keeps the items' purchase rates up to date.
ScreenConfig purchaseInvoice()
{
    ScreenConfig c = purchaseScreen(QStringLiteral("frm_PurchaseInvoice"), QStringLiteral(" Purchase Invoice"),
                                    QStringLiteral("Purchase Invoice"), DocKindId::PurchaseInvoice);
    // Out of the tab order, the cash box is reached by its access key; the
    // tax and item discount sums are visited after Close.
    c.totals.cashCaption = QStringLiteral("Cash &Paid :");
    c.totals.noTabStops = {TotalsBox::Count, TotalsBox::Amount, TotalsBox::Gross, TotalsBox::Net, TotalsBox::Cash};
    c.totals.afterCommands = {TotalsBox::Tax, TotalsBox::ItemDiscount};
    c.store.entryModel = EntryModel::PurchaseStd;
    c.store.rates = RatePolicy::UnitRate;
    return c;
}

// Milk and goods like it: bought by quantity and fat, priced and stocked by
// the net quantity the fat gives.
ScreenConfig fatPurchaseInvoice()
{
    ScreenConfig c = purchaseScreen(QStringLiteral("frm_PurchaseInvoice3"), QStringLiteral(" Purchase Invoice (3)"),
                                    QStringLiteral("Purchase Invoice"), DocKindId::PurchaseInvoice);
    c.entry.model = LineModel::Fat14;
    c.entry.fatBoxes = true;
    c.entry.qtyCaption = QStringLiteral("QTY");
    c.entry.cellEditing = {{{LineRole::Batch, 16, false}, {LineRole::FQty, 8, true}}, true, true,
                           ui::LeftMove::ForwardThenUp};
    c.totals.sums.count = QStringLiteral("txt_TotalItems");
    c.totals.cashCaption = QStringLiteral("Cash Paid :");
    c.totals.afterCommands = {TotalsBox::Tax, TotalsBox::ItemDiscount};
    c.store.entryModel = EntryModel::PurchaseFat;
    c.store.rates = RatePolicy::UnitRate;
    return c;
}

} // namespace

void registerPurchaseInvoiceConfigs()
{
    registerScreenConfig(purchaseInvoice());
    registerScreenConfig(fatPurchaseInvoice());
}

} // namespace orvex::purchases
