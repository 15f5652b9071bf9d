/*
 * Supplies the screen registry with four factories, one per item tool. No screen is built here: a
 * factory creates its widget on the process-wide connection at the moment it is called.
 */
#include "ItemToolScreens.h"

#include "frm_BarCodePrint.h"
#include "frm_ItemRateUpdater.h"
#include "frm_ProductRatesInfo.h"
#include "frm_ProductTransferData.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/RightsCheck.h"

namespace orvex::stock {

void registerItemToolScreens(ui::ScreenRegistry& registry)
{
    // Moving document lines rewrites posted documents: an administration screen.
    const QString transfer = QStringLiteral("mnuItemTransferData");
    // The factory is wrapped by administrationScreen together with the menu key. The three
    // registrations below hand over their factories bare.
    registry.add(QStringLiteral("frm_ProductTransferData"), settings::administrationScreen(
                               transfer, [] { return new frm_ProductTransferData(db::processConnection()); }));
    registry.add(QStringLiteral("frm_ItemRateUpdater"),
                 [] { return new frm_ItemRateUpdater(db::processConnection()); });
    registry.add(QStringLiteral("frm_ProductRatesInfo"), [] { return new frm_ProductRatesInfo(db::processConnection()); });
    registry.add(QStringLiteral("frm_BarCodePrint"), [] { return new frm_BarCodePrint(db::processConnection()); });
}

} // namespace orvex::stock
