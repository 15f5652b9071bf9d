/*
 * Makes the sale screens available by name: the screen configurations and trade printing are
 * registered first, then names are bound to functions that open the screens. Trade documents share
 * one opener that is given the name, while the region print has its own.
 */
#include "SalesScreens.h"

#include "PackSaleScreens.h"
#include "SaleInvoiceScreens.h"
#include "SaleOrderScreen.h"
#include "frm_RegionPrint.h"
#include "SaleReturnScreens.h"
#include "platform/ui/ScreenRegistry.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradePrinting.h"

namespace orvex::sales {

void registerSalesScreens(ui::ScreenRegistry& registry)
{
    registerSaleInvoiceConfigs();
    registerSaleOrderConfig();
    registerSaleReturnConfigs();
    trade::registerTradePrinting();
    // Each opener holds its own copy of the name, since the loop's list is gone once registration
    // returns.
    for (const QString& name : {QStringLiteral("frm_SalesInvoice"), QStringLiteral("frm_SalesInvoice3"),
                                QStringLiteral("frm_SalesInvoice4"), QStringLiteral("frm_SalesOrder")})
        registry.add(name, [name] { return trade::openTradeScreen(name); });
    registerPackSaleScreens(registry);
    registry.add(QStringLiteral("frm_RegionPrint"), [] { return openRegionPrint(); });
    for (const QString& name :
         {QStringLiteral("frm_SalesReturn"), QStringLiteral("frm_SalesReturn3"), QStringLiteral("frm_SalesReturn4")})
        registry.add(name, [name] { return trade::openTradeScreen(name); });
}

} // namespace orvex::sales
