/*
 * Registers the purchase configurations and the trade printing, then gives the screen registry an
 * opener for each purchase screen name.
 */
#include "PurchaseScreens.h"

#include "PackPurchaseScreens.h"
#include "PurchaseInvoiceScreens.h"
#include "PurchaseReturnScreens.h"
#include "platform/ui/ScreenRegistry.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradePrinting.h"

namespace orvex::purchases {

void registerPurchaseConfigs()
{
    registerPurchaseInvoiceConfigs();
    registerPurchaseReturnConfigs();
    registerPackPurchaseConfigs();
}

void registerPurchaseScreens(ui::ScreenRegistry& registry)
{
    registerPurchaseConfigs();
    trade::registerTradePrinting();
    // The lambda keeps its own copy of the name, because the list and the loop variable are gone
    // by the time a screen is opened.
    for (const QString& name : {QStringLiteral("frm_PurchaseInvoice"), QStringLiteral("frm_PurchaseInvoice2"),
                                QStringLiteral("frm_PurchaseInvoice3"), QStringLiteral("frm_PurchaseReturn"),
                                QStringLiteral("frm_PurchaseReturn2")})
        registry.add(name, [name] { return trade::openTradeScreen(name); });
}

} // namespace orvex::purchases
