#pragma once

#include <QString>
#include <QStringList>

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::shell {

// The ScreenRegistry key of the screen a menu command opens, or empty when it
// opens none (a shell command, a separator, a setting outside its values).
//
// Screens are registered under their menu key ("mnuRegionInfo"), except the
// screens of the commands that choose among variants by a setting: those are
// registered under their own names ("frm_SalesInvoice3", "frm_SalesReturn",
// "frm_PurchaseInvoice2", "frm_ItemsInfo2", "frm_AccOpening", ...).
QString screenKeyFor(const QString& menuKey, const settings::AppSettings& settings);

// True for the commands whose screen depends on a setting.
bool isVariantCommand(const QString& menuKey);

// Every screen a variant command can open; empty for other commands.
QStringList variantScreens(const QString& menuKey);

} // namespace orvex::shell
