#pragma once

#include "LaidOutPage.h"

class QPainter;

namespace orvex::report {

// Draws a laid-out page. The painter's coordinates must be points from the
// page's top-left corner (see usePointCoordinates; a zoom may be added on
// top); the same drawing serves screen, printer and PDF.
void paintPage(QPainter& painter, const LaidOutPage& page);

// Scales a painter so that one unit is one point on its device.
void usePointCoordinates(QPainter& painter);

} // namespace orvex::report
