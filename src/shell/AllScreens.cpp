/*
 * Fills the screen registry at start by handing it to the registration function of each subsystem
 * in turn. Screens are registered as a name with a factory, so no window is built here. The check
 * for screens without a menu command comes last, because it has to see the complete registry; it
 * logs a warning for each and does not stop the start.
 */
#include "AllScreens.h"

#include "ScreenVariants.h"
#include "frm_About.h"
#include "frm_BackUpDB.h"
#include "frm_RestoreDB.h"
#include "frm_RegistryConfigration.h"
#include "frm_ReportViewer.h"

#include "accounts/AccountsScreens.h"
#include "catalogue/CatalogueScreens.h"
#include "parties/PartyScreens.h"
#include "purchases/PurchaseScreens.h"
#include "reports/ReportScreens.h"
#include "sales/SalesScreens.h"
#include "sms/SmsScreens.h"
#include "stock/StockScreens.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/RightsCheck.h"
#include "settings/SettingsScreens.h"

namespace orvex::shell {

// The connection is fetched inside the factories, so it is asked for when a screen is opened and
// not during registration. The backup and restore factories are wrapped by administrationScreen
// under the name of their menu command, whereas the other two are registered bare.
void registerShellScreens(ui::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("frm_About"), [] { return new frm_About; });
    registry.add(QStringLiteral("frm_RegistryConfigration"), [] { return new frm_RegistryConfigration; });
    const QString backup = QStringLiteral("mnuUtilBackupDatabase");
    registry.add(QStringLiteral("frm_BackUpDB"), settings::administrationScreen(backup, [] { return new frm_BackUpDB(db::processConnection()); }));
    const QString restore = QStringLiteral("mnuUtilRestoreDatabase");
    registry.add(QStringLiteral("frm_RestoreDB"),
                 settings::administrationScreen(restore, [] { return new frm_RestoreDB(db::processConnection()); }));
}

// One line per subsystem.
void registerAllScreens(ui::ScreenRegistry& registry)
{
    installReportViewer();
    registerShellScreens(registry);
    settings::registerSettingsScreens(registry);
    accounts::registerAccountsScreens(registry);
    catalogue::registerCatalogueScreens(registry);
    parties::registerPartyScreens(registry);
    sales::registerSalesScreens(registry);
    purchases::registerPurchaseScreens(registry);
    stock::registerStockScreens(registry);
    sms::registerSmsScreens(registry);
    reports::registerReportScreens(registry);
    // A screen registered under a name the menu table does not give is a
    // screen no clerk can open.
    for (const QString& lost : unreachableScreens(registry))
        qWarning("Screen %s is registered but no menu command opens it", qPrintable(lost));
}

} // namespace orvex::shell
