#include "AllScreens.h"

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

void registerShellScreens(ui::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("mnuUtil_frmAbout"), [] { return new frm_About; });
    registry.add(QStringLiteral("mnuShowToolBar"), [] { return new frm_RegistryConfigration; });
    const QString backup = QStringLiteral("mnuUtilBackupDatabase");
    registry.add(backup, settings::administrationScreen(backup, [] { return new frm_BackUpDB(db::processConnection()); }));
    const QString restore = QStringLiteral("mnuUtilRestoreDatabase");
    registry.add(restore,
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
}

} // namespace orvex::shell
