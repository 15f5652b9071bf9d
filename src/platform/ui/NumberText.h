#pragma once

#include <QString>

namespace orvex::ui {

// Reads the number a text begins with: leading blanks are skipped, a sign,
// digits and one decimal point are taken, and reading stops at the first
// character that cannot continue the number. An empty text, or one that does
// not begin with a number, reads as 0. A pasted "12kg" is 12, never text.
double leadingNumber(const QString& text);

// True when the whole text (blanks at both ends aside) is a number as typed
// into an amount box: an optional sign, digits and at most one decimal point.
// An empty text, or a lone sign or point, counts as the start of a number.
bool isNumberText(const QString& text);

// A whole number above 0 written with digits only (blanks at the ends
// allowed); 0 for anything else.
qint64 positiveWholeNumber(const QString& text);

// Rounds to `places` decimal places, an exact half going to the even digit.
double roundHalfEven(double value, int places);

// The plain text of a number: no grouping, no exponent, no trailing zeros,
// up to 15 significant digits ("1500", "-12.5", "8.3333", "0").
QString plainNumber(double value);

} // namespace orvex::ui
