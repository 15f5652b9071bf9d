#include "SmsScreens.h"

#include "RecordTableScreen.h"
#include "SmsRecordScreens.h"
#include "frm_MobileSeries.h"
#include "frm_SMSComposer1.h"
#include "frm_SMSComposer.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/RightsCheck.h"

namespace orvex::sms {

void registerSmsScreens(ui::ScreenRegistry& registry)
{
    const auto recordTable = [&registry](const QString& screen, const QString& key, RecordTableConfig (*config)()) {
        registry.add(screen, settings::administrationScreen(key, [config] {
                         return new RecordTableScreen(db::processConnection(), config());
                     }));
    };
    recordTable(QStringLiteral("frm_PortsInfo"), QStringLiteral("mnuPortsInfo"), &portsScreen);
    recordTable(QStringLiteral("frm_PhoneBookInfo"), QStringLiteral("mnuPhoneBookInfo"), &phoneBookScreen);
    // The gateway opens for a login with any right on it; deleting every
    // message asks for "DELETE" when it runs.
    registry.add(QStringLiteral("frm_SMSComposer"), settings::administrationScreen(QStringLiteral("mnuSmsSender"), [] {
                     return new frm_SMSComposer(db::processConnection());
                 }));
    registry.add(QStringLiteral("frm_SMSComposer1"),
                 settings::administrationScreen(QStringLiteral("mnuCustomSMSComp"), [] {
                     return new frm_SMSComposer1(db::processConnection());
                 }));
    // The series generator opens from the gateway and follows its right.
    registry.add(QStringLiteral("frm_MobileSeries"),
                 settings::administrationScreen(QStringLiteral("mnuSmsSender"), [] {
                     return new frm_MobileSeries(db::processConnection());
                 }));
}

} // namespace orvex::sms
