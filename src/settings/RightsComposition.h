#pragma once

#include "platform/ui/RightsWords.h"

#include <QChar>
#include <QList>
#include <QString>

namespace orvex::settings {

// What a login may do on one menu command: "ALLOWED" plus the listed
// actions; no action at all is "ALLOWED" alone.
struct MenuRights {
    QString menuKey;
    QList<ui::RightsAction> actions;
};

// The rights letter whose text is "ALLOWED" followed by the words of the
// actions (order and repeats do not matter).
QChar rightsLetter(const QList<ui::RightsAction>& actions);

// A rights string in stored form, composed by menu key: each listed key gets
// its letter at its rights-object position (its row in the menu table), every
// other position "N". A later entry for a key replaces an earlier one.
// Throws std::invalid_argument for a key the menu does not have.
QString composeRightsString(const QList<MenuRights>& rights);

// The plain letters of composeRightsString, one per menu row.
QString composeRightsLetters(const QList<MenuRights>& rights);

} // namespace orvex::settings
