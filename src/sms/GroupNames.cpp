/*
 * Supplies the phone book's group names as one fixed list, built at the first call and returned by
 * reference from then on.
 */
#include "GroupNames.h"

namespace orvex::sms {

const QStringList& groupNames()
{
    // Contacts refer to a name by its position: moving or removing an entry would put stored
    // contacts under another group.
    static const QStringList names{
        QStringLiteral("Teachers"), QStringLiteral("Students"), QStringLiteral("Markeets"), QStringLiteral("Freinds"),
        QStringLiteral("Business"), QStringLiteral("Group 01"), QStringLiteral("Group 02"), QStringLiteral("Group 03"),
        QStringLiteral("Group 04"), QStringLiteral("Group 05"), QStringLiteral("Group 06"), QStringLiteral("Group 07"),
        QStringLiteral("Group 08"), QStringLiteral("Group 09"), QStringLiteral("Group 10"),
    };
    return names;
}

} // namespace orvex::sms
