#include "ScreenFont.h"

#include <QApplication>
#include <QFont>

namespace orvex::ui {

QFont screenFont()
{
    QFont font(QStringLiteral("Noto Sans"));
    font.setPointSizeF(9);
    // Where the family is missing, the nearest sans-serif face stands in.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void useScreenFont()
{
    // Class fonts a desktop theme gives (labels, buttons, lists, menus) go
    // too: every screen is measured in the one font.
    QApplication::setFont(screenFont());
}

} // namespace orvex::ui
