/*
 * Turns a record action into its word and looks for that word in a login's rights text; the
 * refusal message is built from the same word.
 */
#include "RightsWords.h"

namespace orvex::ui {

QString rightsWord(RightsAction action)
{
    switch (action) {
    case RightsAction::AddNew:
        return QStringLiteral("ADD NEW");
    case RightsAction::Edit:
        return QStringLiteral("EDIT");
    case RightsAction::Delete:
        return QStringLiteral("DELETE");
    case RightsAction::Print:
        return QStringLiteral("PRINT");
    }
    return {};
}

bool rightsAllow(const QString& rightsText, RightsAction action)
{
    // A text of "EDIT, PRINT" grants Edit and Print, while "Edit" grants nothing.
    return rightsText.contains(rightsWord(action), Qt::CaseSensitive);
}

QString rightsRefusalText(RightsAction action)
{
    return QStringLiteral("You have no rights to %1 on this screen.").arg(rightsWord(action));
}

QString rightsRefusalTitle() { return QStringLiteral("Rights Validation"); }

} // namespace orvex::ui
