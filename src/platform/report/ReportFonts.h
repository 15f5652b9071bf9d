#pragma once

#include "ReportDesign.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;
class QTextLayout;

namespace orvex::report {

// The font of a text style, sized in points. Urdu texts use a Nastaliq face
// (with a Naskh face behind it) so that joined Arabic script renders.
QFont reportFont(const TextStyle& style);

// The height in points that a text needs in a box of that width, wrapped at
// word boundaries, every line after the first indented by `hangingIndent`.
double textHeight(const QString& text, const TextStyle& style, double width, double hangingIndent = 0);

// The width of the blanks a text begins with: an indented growing text keeps
// that indent on the lines it wraps onto. 0 for a text of blanks only.
double leadingBlankWidth(const QString& text, const TextStyle& style);

// The text for a QTextLayout, which breaks lines only at line separators:
// every line break made one.
QString withLineSeparators(const QString& text);

// Breaks the layout's text into lines of that width (in the layout's own
// units), the lines after the first indented; returns the height taken.
double layoutHangingLines(QTextLayout& layout, double width, double hangingIndent);
// The height in points of one line of the style.
double lineHeight(const TextStyle& style);
// The height in points from the top of a line to its baseline.
double textAscent(const TextStyle& style);
// The width in points of the text on one line.
double textWidth(const QString& text, const TextStyle& style);

// The style a one-line text is set in so that it fits a box of that width:
// the same style when it fits, else a smaller size, down to half the size,
// beyond which the text runs over its box.
TextStyle fittedStyle(const QString& text, const TextStyle& style, double width);
// True when any number text of that many characters (digits, signs and
// separators) fits a box of that width in the style, so fittedStyle would
// keep the style; false when it may not.
bool numberTextSurelyFits(int characters, const TextStyle& style, double width);

} // namespace orvex::report
