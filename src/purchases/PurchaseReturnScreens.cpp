#include "PurchaseReturnScreens.h"

#include "PurchaseScreenParts.h"
#include "platform/ui/ScreenParts.h"

namespace orvex::purchases {

using namespace trade;

// Goods sent back to a supplier, typed line by line or loaded from the
// purchase invoice they came on. A return changes no purchase rate.
ScreenConfig purchaseReturn()
{
    ScreenConfig c =
        purchaseScreen(QStringLiteral("frm_PurchaseReturn"), QStringLiteral(" Purchase Return Invoice"),
                       QStringLiteral("Purchase Return Invoice"), DocKindId::PurchaseReturn);
    c.texts.editValidation = QStringLiteral("Please Select The Proper Record.");
    c.entry.cellEditing.colour = ui::lightGreen();
    HeaderConfig& h = c.header;
    h.focusOrder << QStringLiteral("txt_SVNo") << QStringLiteral("Cmd_GoSV");
    h.rows.back() << QStringLiteral("txt_SVNo");
    h.newFocus = QStringLiteral("txt_SVNo");
    h.newFocusPreset = h.newFocus;
    SourceConfig source;
    source.kind = DocKindId::PurchaseInvoice;
    source.fields.expense = true;
    h.source = source;
    c.totals.cashCaption = QStringLiteral("Cash Received :");
    c.print.invoiceDiscountWithInvDisc = true;
    c.print.taxColumns = PrintTaxColumns::LineAmounts;
    c.store.entryModel = EntryModel::PurchaseStd;
    c.store.columns.sourceNo = true;
    c.store.rates = RatePolicy::None;
    return c;
}

void registerPurchaseReturnConfigs()
{
    registerScreenConfig(purchaseReturn());
}

} // namespace orvex::purchases
