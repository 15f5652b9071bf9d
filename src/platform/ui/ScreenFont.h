#pragma once

class QFont;

namespace orvex::ui {

// The screens are laid out in twips and measured in one font: the program's
// own, Noto Sans at 9 points (the install step installs it). A desktop's
// font family or size would push a measured screen past its work area; its
// display scaling still applies, the size being in points. Where Noto Sans
// is missing, the face that stands in for it is taken at the largest size
// (down to 7 points) whose texts are no wider and whose line is no higher
// than Noto Sans's at 9 points, so that what fits in Noto Sans fits in it.
QFont screenFont();

// A size the screens give in points for Noto Sans (a bold 12-point box), in
// the face the program has: the same where Noto Sans is installed, smaller in
// the proportion the stand-in face was made smaller.
qreal screenPoints(qreal notoPoints);

// Every window of the program, and every one made after this call, takes the
// screen font, whatever font the desktop gives. Called once the application
// exists, before the main window is built.
void useScreenFont();

} // namespace orvex::ui
