#pragma once

#include <QString>

namespace orvex::ui {

// The record actions a rights text may grant, by the words the screens look
// for in it (exact letter case, anywhere in the text).
enum class RightsAction { AddNew, Edit, Delete, Print };

QString rightsWord(RightsAction action);   // "ADD NEW", "EDIT", "DELETE", "PRINT"
bool rightsAllow(const QString& rightsText, RightsAction action);

// What a screen says when the signed-in login may not do an action.
QString rightsRefusalText(RightsAction action);
QString rightsRefusalTitle();

} // namespace orvex::ui
