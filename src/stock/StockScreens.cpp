#include "StockScreens.h"

#include "ItemToolScreens.h"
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
    const std::pair<QString, QString> screens[] = {
        {QStringLiteral("mnuStockReceive"), QStringLiteral("frm_StockReceive")},
        {QStringLiteral("mnuStockIssue"), QStringLiteral("frm_StockIssue")},
    };
    for (const auto& [menuKey, screen] : screens)
        registry.add(menuKey, [screen] { return trade::openTradeScreen(screen); });
    registerItemToolScreens(registry);
}

} // namespace orvex::stock
