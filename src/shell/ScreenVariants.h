#pragma once

#include <QString>
#include <QStringList>

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::shell {

// The screen a menu command opens, by the current settings, or empty when it
// opens none (a shell command, a separator, a setting outside its values).
// Screens are registered under their screen names ("frm_RegionInfo",
// "frm_SalesInvoice3"), the names the menu table gives each command.
QString screenKeyFor(const QString& menuKey, const settings::AppSettings& settings);

// The registered screens that no menu command opens and that are not named
// as opened from another screen; empty when every screen can be reached.
QStringList unreachableScreens(const ui::ScreenRegistry& registry);

} // namespace orvex::shell
