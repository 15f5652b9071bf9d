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

} // namespace orvex::report
