#include "ScreenVariants.h"

#include "common/MenuTable.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"

namespace orvex::shell {

namespace {

// The screen at the setting's position, or none outside the list.
QString pick(const QStringList& screens, int value)
{
    return value >= 0 && value < screens.size() ? screens.at(value) : QString();
}

} // namespace

QString screenKeyFor(const QString& menuKey, const settings::AppSettings& s)
{
    const QStringList screens = common::commandScreens(menuKey);
    if (menuKey == u"mnuSaleInvoice")
        return pick(screens, s.gDefaultSaleVoucher);
    if (menuKey == u"mnuSaleReturn") {
        // Position 0, and any value outside 1 to 3, opens the first sale return.
        const int v = s.gDefaultSaleVoucher;
        return pick(screens, v >= 1 && v <= 3 ? v : 0);
    }
    if (menuKey == u"mnuPurchaseInvoice" || menuKey == u"mnuPurchaseReturn")
        return pick(screens, s.gDefaultPurchaseVoucher);
    if (menuKey == u"mnuItemsInfo")
        return pick(screens, s.gDefaultItemForm);
    if (menuKey == u"mnuAccOpeningBal")   // "Style-2" opens the second; any other text the first
        return pick(screens, s.gDefaultOpeiningPrintStyle == u"Style-2" ? 1 : 0);
    return screens.size() == 1 ? screens.front() : QString();
}

QStringList unreachableScreens(const ui::ScreenRegistry& registry)
{
    QStringList reachable = common::screensOutsideTheMenu();
    for (const common::MenuEntry& entry : common::menuTable())
        reachable << common::commandScreens(entry.keyText());
    QStringList out;
    for (const QString& key : registry.keys()) {
        if (!reachable.contains(key))
            out << key;
    }
    out.sort();
    return out;
}

} // namespace orvex::shell
