#pragma once

#include "common/FigureRules.h"

#include <QString>

class QLineEdit;

namespace orvex::common {

// The screens' side of a code the program numbers.

// New of a screen that offers the next code in a box: true when the code
// does not fit the box (its maxLength) or the column, after saying so
// ("Item Code is too large: a code must be below 2,147,483,648."). Nothing
// is put into the box then, so the screen stays as it was.
bool refuseNextCode(qint64 next, const QString& caption, int boxLength, qint64 columnLimit = kCodeLimit);

// Shows a stored code whole: a code longer than the box's own length
// (boxLength, the characters a user may type) widens the box for it rather
// than being cut; a shorter one gives the box its own length back.
void showCode(QLineEdit* box, const QString& code, int boxLength);

} // namespace orvex::common
