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
    // The main menu has no item for the session screen; the key is there for
    // whoever offers it.
    registry.add(QStringLiteral("mnuSessionInfo"), [] { return new frm_SessionInfo(db::processConnection()); });
    const QString company = QStringLiteral("mnuCompanyInfo");
    registry.add(company, administrationScreen(company, [] { return new frmCompanyInfo(db::processConnection()); }));
    const QString configuration = QStringLiteral("mnuUtilApplications");
    registry.add(configuration, administrationScreen(configuration, [] {
                     return new frm_ApplicationConfiguration(db::processConnection());
                 }));

    const QString employees = QStringLiteral("mnuSecurityEmployeeInfo");
    registry.add(employees, administrationScreen(employees, [employees] {
                     auto* screen = new frm_LoginInfo(db::processConnection());
                     gateAdministration(*screen, db::processConnection(), employees);
                     return screen;
                 }));

    const QString rightsObjects = QString::fromLatin1(RightsObjectsMenuKey);
    registry.add(rightsObjects, administrationScreen(rightsObjects, [] {
                     return new frmCreateRightsObjects(db::processConnection());
                 }));
}

} // namespace orvex::settings
