/*
 * Composes rights strings from lists of actions, the reverse of reading them. rightsLetter builds
 * the text and looks for the letter that yields it, composeRightsLetters sets the letters at their
 * menu rows, and composeRightsString scrambles the result at the stored length.
 */
#include "RightsComposition.h"

#include "Rights.h"
#include "common/MenuTable.h"
#include "platform/appshell/TextScrambler.h"

#include <stdexcept>

namespace orvex::settings {

QChar rightsLetter(const QList<ui::RightsAction>& actions)
{
    // The words stand in this order in every rights text.
    constexpr ui::RightsAction kOrder[] = {ui::RightsAction::AddNew, ui::RightsAction::Edit,
                                           ui::RightsAction::Delete, ui::RightsAction::Print};
    // Delete and AddNew given in that order still produce "ALLOWED, ADD NEW, DELETE", which is
    // letter G.
    QString text = QString::fromLatin1(RightsAllowed);
    for (ui::RightsAction action : kOrder) {
        if (actions.contains(action))
            text += QStringLiteral(", ") + ui::rightsWord(action);
    }
    // Searching through rightsText keeps a single table for both directions, so the two cannot
    // drift apart.
    for (char16_t c = u'A'; c <= u'Q'; ++c) {
        const QChar letter(c);
        if (rightsText(QString(letter)) == text)
            return letter;
    }
    return QLatin1Char('N');   // not reached: the letters cover every combination
}

QString composeRightsLetters(const QList<MenuRights>& rights)
{
    QString letters(qsizetype(common::menuTable().size()), QLatin1Char('N'));
    for (const MenuRights& entry : rights) {
        const int position = common::menuPosition(entry.menuKey);
        // Position 0 means an unknown key; without the throw the next line would write at index
        // -1.
        if (position == 0)
            throw std::invalid_argument("no menu command has the key " + entry.menuKey.toStdString());
        letters[position - 1] = rightsLetter(entry.actions);
    }
    return letters;
}

QString composeRightsString(const QList<MenuRights>& rights)
{
    return appshell::scramblePad(composeRightsLetters(rights), RightsStringLength);
}

} // namespace orvex::settings
