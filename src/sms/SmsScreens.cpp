#include "SmsScreens.h"

#include "RecordTableScreen.h"
#include "SmsRecordScreens.h"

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
}

} // namespace orvex::sms
