#pragma once

#include <QString>

namespace orvex::catalogue {

// The number a typed text begins with: leading blanks skipped, reading stops
// at the first character that cannot continue the number; 0 when the text is
// empty or does not begin with a number.
double leadingNumber(const QString& text);

// A whole number above 0 written with digits only (blanks at the ends
// allowed); 0 for anything else.
qint64 positiveWholeNumber(const QString& text);

// Rounds to the given decimal places, an exact half going to the even digit.
double roundHalfEven(double value, int places);

// The ordinary text of a number: no grouping, no trailing zeros, up to 15
// significant digits (12, 7.5, -3, 8.3333).
QString plainNumberText(double value);

} // namespace orvex::catalogue
