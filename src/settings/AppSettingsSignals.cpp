/*
 * Creates the process-wide signal object on first use and returns that same instance.
 */
#include "AppSettingsSignals.h"

namespace orvex::settings {

AppSettingsSignals& appSettingsSignals()
{
    static AppSettingsSignals signalsObject;
    return signalsObject;
}

} // namespace orvex::settings
