/*
 * Registers the accounts screens by key, handing the registry a function that builds the screen
 * rather than a built one. The voucher screens share one loop, so a kind added to allVoucherKinds
 * is registered without further code here.
 */
#include "AccountsScreens.h"

#include "AccountVoucherScreen.h"
#include "frm_AccOpening.h"
#include "frm_AccountTransferData.h"
#include "frm_AccountsOpening.h"
#include "frm_HirearichalChartofAccounts.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/RightsCheck.h"

namespace orvex::accounts {

void registerAccountsScreens(ui::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("frm_HirearichalChartofAccounts"),
                 [] { return new frm_HirearichalChartofAccounts(db::processConnection()); });
    // The opening-balance menu command opens one of these two by a setting.
    registry.add(QStringLiteral("frm_AccountsOpening"), [] { return new frm_AccountsOpening(db::processConnection()); });
    registry.add(QStringLiteral("frm_AccOpening"), [] { return new frm_AccOpening(db::processConnection()); });
    // Moving postings rewrites posted documents: an administration screen.
    const QString transfer = QStringLiteral("mnuAccTransferData");
    registry.add(QStringLiteral("frm_AccountTransferData"), settings::administrationScreen(
                               transfer, [] { return new frm_AccountTransferData(db::processConnection()); }));
    // The lambda copies kind, because a reference to the loop variable would dangle if the
    // function runs after the loop.
    for (const VoucherKind kind : allVoucherKinds())
        registry.add(voucherKind(kind).objectName, [kind] { return openAccountVoucher(kind); });
}

} // namespace orvex::accounts
