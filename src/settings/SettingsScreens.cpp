/*
 * Registers the screens of this subsystem as factories, so nothing is built or read until the
 * registry calls one. All but the session screen are wrapped in administrationScreen, which checks
 * the rights at each opening.
 */
#include "SettingsScreens.h"

#include "LoginTypeSeed.h"
#include "RightsCheck.h"
#include "frmCreateRightsObjects.h"
#include "frmCompanyInfo.h"
#include "frm_ApplicationConfiguration.h"
#include "frm_LoginInfo.h"
#include "frm_SessionInfo.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"

namespace orvex::settings {

void registerSettingsScreens(ui::ScreenRegistry& registry)
{
    // The main menu has no item for the session screen; it is there for
    // whoever offers it.
    registry.add(QStringLiteral("frm_SessionInfo"), [] { return new frm_SessionInfo(db::processConnection()); });
    // The name a screen is registered under and the menu key its rights are looked up by are
    // separate strings; changing one does not change the other.
    const QString company = QStringLiteral("mnuCompanyInfo");
    registry.add(QStringLiteral("frmCompanyInfo"), administrationScreen(company, [] { return new frmCompanyInfo(db::processConnection()); }));
    const QString configuration = QStringLiteral("mnuUtilApplications");
    registry.add(QStringLiteral("frm_ApplicationConfiguration"), administrationScreen(configuration, [] {
                     return new frm_ApplicationConfiguration(db::processConnection());
                 }));

    const QString employees = QStringLiteral("mnuSecurityEmployeeInfo");
    // The wrapper guards only the opening. The key is captured as well, because the screen needs
    // it for its own checks.
    registry.add(QStringLiteral("frm_LoginInfo"), administrationScreen(employees, [employees] {
                     auto* screen = new frm_LoginInfo(db::processConnection());
                     // Set before the screen is returned, so the rights source is in place when it
                     // first loads.
                     gateAdministration(*screen, db::processConnection(), employees);
                     return screen;
                 }));

    const QString rightsObjects = QString::fromLatin1(RightsObjectsMenuKey);
    registry.add(QStringLiteral("frmCreateRightsObjects"), administrationScreen(rightsObjects, [] {
                     return new frmCreateRightsObjects(db::processConnection());
                 }));
}

} // namespace orvex::settings
