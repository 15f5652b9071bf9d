#include "PackPurchaseScreens.h"

#include "PurchaseReturnScreens.h"
#include "PurchaseScreenParts.h"
#include "trade/PackLines.h"

namespace orvex::purchases {

namespace {

using namespace trade;

// A purchase screen turned to packs and loose units: the pack lines priced
// from the item's pack and loose purchase rates, a cash box captioned "Cash
// Paid" and a balance.
ScreenConfig withPackLines(ScreenConfig c, const QString& objectName, const QString& caption)
{
    c.objectName = objectName;
    c.caption = caption;
    usePackLines(c);
    EntryConfig& e = c.entry;
    e.fill = ItemFill::PurchasePack;
    e.looseRate = {QStringLiteral("txt_Rate"), QStringLiteral("Lose Rate"), true};
    e.packCostBoxes = false;
    c.totals.cashCaption = QStringLiteral("Cash Paid");
    // Only the typed boxes are tab stops.
    c.totals.noTabStops = packFigureTotals();
    c.store.entryModel = EntryModel::PurchasePack;
    return c;
}

// Bought by barcode in packs and loose units, with batch and expiry; a new
// invoice sets each item's pack and loose purchase rates.
ScreenConfig purchaseInvoice2()
{
    ScreenConfig c = withPackLines(purchaseScreen({}, {}, QStringLiteral("Purchase Invoice"), DocKindId::PurchaseInvoice),
                                   QStringLiteral("frm_PurchaseInvoice2"), QStringLiteral(" Purchase Invoice (2)"));
    c.texts.editValidation = QStringLiteral("Please Select The Proper Record.");
    // The Delete button gives up its access key to the date.
    c.texts.deleteCaption = QStringLiteral("Delete");
    HeaderConfig& h = c.header;
    h.dateCaption = QStringLiteral("&Date :");
    h.partyCaption = QStringLiteral("Supplier Party Na&me :-");
    h.newFocus = QStringLiteral("dbc_Item");
    h.newFocusPreset = h.newFocus;
    EntryConfig& e = c.entry;
    e.code = CodeBox::Barcode;
    e.focusAfterCode = QStringLiteral("txt_Packs");
    e.focusAfterItemLookup = QStringLiteral("txt_Packs");
    e.editFocus = QStringLiteral("dbc_Item");
    e.columnWidths = {{LineRole::Code, 1620}, {LineRole::Title, 2670}, {LineRole::Batch, 1215},
                      {LineRole::Expiry, 1455}};
    c.totals.rules.cash = CashBox::CappedAtNet;
    c.print.slipPackRate = true;
    c.store.rates = RatePolicy::PackAndLoose;
    return c;
}

// Goods sent back in packs and loose units, typed by item code or loaded from
// the purchase invoice they came on. A return changes no purchase rate.
ScreenConfig purchaseReturn2()
{
    ScreenConfig c = withPackLines(purchaseReturn(), QStringLiteral("frm_PurchaseReturn2"),
                                   QStringLiteral(" Purchase Return Invoice (2)"));
    SourceFields& loaded = c.header.source->fields;
    loaded.invoiceDiscount = true;
    loaded.cash = true;
    EntryConfig& e = c.entry;
    e.packRateCaption = QStringLiteral("Pack Rate");
    e.looseRate.visible = false;
    e.columnWidths = {{LineRole::Code, 720}, {LineRole::Title, 3390}, {LineRole::Batch, 1260},
                      {LineRole::Expiry, 1560}};
    return c;
}

} // namespace

void registerPackPurchaseConfigs()
{
    registerScreenConfig(purchaseInvoice2());
    registerScreenConfig(purchaseReturn2());
}

} // namespace orvex::purchases
