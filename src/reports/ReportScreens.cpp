/*
 * Gathers the report screen configurations into one list built on first use, finds an entry by its
 * object name, and registers an opener for each with the screen registry. An open screen holds a
 * reference into that list, so the list must outlive the screens. The two switch functions give a
 * refused run its message and the control to focus.
 */
#include "ReportScreens.h"

#include "ReportScreen.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/RightsCheck.h"

#include <stdexcept>

namespace orvex::reports {

QString refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::AccountRequired:
        return QStringLiteral("Pleases Select A Valid Account Title To View its Transactions.");
    case Refusal::SessionRequired:
        return QStringLiteral("Please Select A Valid Session To View its Transactions.");
    case Refusal::ItemRequiredForLedger:
        return QStringLiteral("Please Select A Valid Item To View its Ledger.");
    }
    return {};
}

QString refusalControl(Refusal refusal)
{
    switch (refusal) {
    case Refusal::AccountRequired:
        return QStringLiteral("dbc_AccountTitle");
    case Refusal::SessionRequired:
        return QStringLiteral("dbc_Session");
    case Refusal::ItemRequiredForLedger:
        return QStringLiteral("txt_ItemCode");
    }
    return {};
}

const std::vector<ReportScreenConfig>& reportScreenConfigs()
{
    // After this first fill nothing may be added: growing the vector could move its elements and
    // leave the references and pointers handed out below dangling. The order of these calls is the
    // order of the list.
    static const std::vector<ReportScreenConfig> configs = [] {
        std::vector<ReportScreenConfig> all;
        addAccountingReportScreens(all);
        addLedgerReportScreens(all);
        addPartyReportScreens(all);
        addDailyVoucherReportScreens(all);
        addLineReportScreens(all);
        addItemSummaryReportScreens(all);
        addDocumentReportScreens(all);
        addStockReportScreens(all);
        return all;
    }();
    return configs;
}

const ReportScreenConfig& reportScreenConfig(QStringView objectName)
{
    for (const ReportScreenConfig& config : reportScreenConfigs()) {
        if (config.objectName == objectName)
            return config;
    }
    throw std::out_of_range("no report screen " + objectName.toString().toStdString());
}

void registerReportScreens(ui::ScreenRegistry& registry)
{
    for (const ReportScreenConfig& config : reportScreenConfigs()) {
        // The pointer is captured by value and aims at the element in the static list, so it stays
        // good after this loop has ended.
        const ReportScreenConfig* c = &config;
        registry.add(config.objectName, settings::rightsGatedScreen(config.menuKey, [c] {
                         return new ReportScreen(db::processConnection(), *c);
                     }));
    }
}

} // namespace orvex::reports
