#pragma once

#include "ReportDesign.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;

namespace orvex::report {

// The font of a text style, sized in points. Urdu texts use a Nastaliq face
// (with a Naskh face behind it) so that joined Arabic script renders.
QFont reportFont(const TextStyle& style);

// The height in points that a text needs in a box of that width, wrapped at
// word boundaries.
double textHeight(const QString& text, const TextStyle& style, double width);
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

} // namespace orvex::report
