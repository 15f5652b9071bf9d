#include "StockScreens.h"

#include "StockVoucherScreens.h"
#include "platform/ui/ScreenRegistry.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradePrinting.h"

#include <utility>

namespace orvex::stock {

void registerStockConfigs() { registerStockVoucherConfigs(); }

void registerStockScreens(ui::ScreenRegistry& registry)
{
    registerStockConfigs();
    trade::registerTradePrinting();
    for (const auto& [menuKey, screen] : {std::pair{QStringLiteral("mnuStockReceive"), QStringLiteral("frm_StockReceive")},
                                          std::pair{QStringLiteral("mnuStockIssue"), QStringLiteral("frm_StockIssue")}})
        registry.add(menuKey, [screen] { return trade::openTradeScreen(screen); });
}

} // namespace orvex::stock
