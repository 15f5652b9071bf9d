#pragma once

#include "ReportScreenConfig.h"

#include <QStringView>

#include <vector>

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::reports {

// Every report screen's configuration, in menu order.
const std::vector<ReportScreenConfig>& reportScreenConfigs();
// The configuration of the screen with that object name; throws
// std::out_of_range for a name that is no report screen.
const ReportScreenConfig& reportScreenConfig(QStringView objectName);

// Each report screen under its menu key, opened only for a login whose
// rights for the key are not "NOTHING".
void registerReportScreens(ui::ScreenRegistry& registry);

// The configurations of each group of screens.
void addAccountingReportScreens(std::vector<ReportScreenConfig>& configs);
void addLedgerReportScreens(std::vector<ReportScreenConfig>& configs);
void addPartyReportScreens(std::vector<ReportScreenConfig>& configs);
void addDailyVoucherReportScreens(std::vector<ReportScreenConfig>& configs);
void addLineReportScreens(std::vector<ReportScreenConfig>& configs);
void addItemSummaryReportScreens(std::vector<ReportScreenConfig>& configs);
void addDocumentReportScreens(std::vector<ReportScreenConfig>& configs);
void addStockReportScreens(std::vector<ReportScreenConfig>& configs);

} // namespace orvex::reports
