#include "SmsScreens.h"

#include "RecordTableScreen.h"
#include "SmsRecordScreens.h"
#include "frm_SMSComposer.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/RightsCheck.h"

namespace orvex::sms {

void registerSmsScreens(ui::ScreenRegistry& registry)
{
    const auto recordTable = [&registry](const QString& key, RecordTableConfig (*config)()) {
        registry.add(key, settings::administrationScreen(key, [config] {
                         return new RecordTableScreen(db::processConnection(), config());
                     }));
    };
    recordTable(QStringLiteral("mnuPortsInfo"), &portsScreen);
    recordTable(QStringLiteral("mnuPhoneBookInfo"), &phoneBookScreen);
    // The gateway opens for a login with any right on it; deleting every
    // message asks for "DELETE" when it runs.
    registry.add(QStringLiteral("mnuSmsSender"), settings::administrationScreen(QStringLiteral("mnuSmsSender"), [] {
                     return new frm_SMSComposer(db::processConnection());
                 }));
}

} // namespace orvex::sms
