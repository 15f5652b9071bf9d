#include "AccountsScreens.h"

#include "frm_AccOpening.h"
#include "frm_AccountTransferData.h"
#include "frm_AccountsOpening.h"
#include "frm_HirearichalChartofAccounts.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"

namespace orvex::accounts {

void registerAccountsScreens(ui::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("mnuGeneralCOA"),
                 [] { return new frm_HirearichalChartofAccounts(db::processConnection()); });
    // The opening-balance menu command opens one of these two by a setting.
    registry.add(QStringLiteral("frm_AccountsOpening"), [] { return new frm_AccountsOpening(db::processConnection()); });
    registry.add(QStringLiteral("frm_AccOpening"), [] { return new frm_AccOpening(db::processConnection()); });
    // Administration screen: opened only for a login that may administer the
    // key, once the rights check is available.
    registry.add(QStringLiteral("mnuAccTransferData"),
                 [] { return new frm_AccountTransferData(db::processConnection()); });
}

} // namespace orvex::accounts
