#pragma once

#include <QString>

class QLineEdit;

namespace orvex::ui {

// The key filters of number boxes. Strict: the box's text with the typed
// character put at its end must read as a number (digits with at most one
// point, not a point alone). Point-tolerant: the same, but "." always passes.
// Digits: a whole number, digits only (account numbers). Either way a blank,
// "+", ",", "-" and "$" are refused. Keys that type no printable character
// (Backspace, Enter, the arrows) always pass. A pasted text goes in as far as
// it could have been typed, so a box shows what the screens read from it.
enum class NumberFilter { None, Strict, PointTolerant, Digits };

// True when the key's text may be typed into a box that holds `text`.
bool acceptsKey(NumberFilter filter, const QString& text, const QString& keyText);

// What of a pasted text goes into a box that holds `text` (without the
// selection the paste replaces): the pasted text, blanks at its ends left
// out, up to its first character that could not be typed ("12kg" gives "12").
QString pastedPart(NumberFilter filter, const QString& text, const QString& pasted);

// Applies the filter to the keys typed into the box from now on.
void installNumberFilter(QLineEdit* box, NumberFilter filter);

} // namespace orvex::ui
