/*
 * Gathers the stock registrations: voucher configurations and trade printing come first, then the
 * two voucher screens, then the item tools.
 */
#include "StockScreens.h"

#include "ItemToolScreens.h"
#include "StockVoucherScreens.h"
#include "platform/ui/ScreenRegistry.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradePrinting.h"

namespace orvex::stock {

void registerStockConfigs() { registerStockVoucherConfigs(); }

void registerStockScreens(ui::ScreenRegistry& registry)
{
    registerStockConfigs();
    trade::registerTradePrinting();
    // The name is captured by copy, since the factory may run long after this loop's list is gone.
    for (const QString& screen : {QStringLiteral("frm_StockReceive"), QStringLiteral("frm_StockIssue")})
        registry.add(screen, [screen] { return trade::openTradeScreen(screen); });
    registerItemToolScreens(registry);
}

} // namespace orvex::stock
