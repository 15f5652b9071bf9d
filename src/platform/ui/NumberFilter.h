#pragma once

#include <QString>

class QLineEdit;

namespace orvex::ui {

// The key filters of number boxes. Strict: the box's text with the typed
// character put at its end must read as a number (digits with at most one
// point, not a point alone). Point-tolerant: the same, but "." always passes.
// Digits: a whole number, digits only (account numbers). Either way a blank,
// "+", ",", "-" and "$" are refused. Keys that type no
// printable character (Backspace, Enter, Ctrl+V, the arrows) always pass: a
// pasted text is never refused, and the screens read a box as its leading
// number.
enum class NumberFilter { None, Strict, PointTolerant, Digits };

// True when the key's text may be typed into a box that holds `text`.
bool acceptsKey(NumberFilter filter, const QString& text, const QString& keyText);

// Applies the filter to the keys typed into the box from now on.
void installNumberFilter(QLineEdit* box, NumberFilter filter);

} // namespace orvex::ui
