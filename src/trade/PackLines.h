#pragma once

#include "ScreenConfig.h"

namespace orvex::trade {

// Turns a screen to lines counted in packs and loose units: the 18-column
// line with its expiry, the total quantity worked out from packs and loose
// units, the batch and total quantity edited in the grid from the keyboard,
// and the pack totals with the coupled invoice discount and a balance box.
// The item fill and the stored entry model stay the caller's.
void usePackLines(ScreenConfig& config);

// The pack totals that only show a figure (the sums, gross, net and balance):
// on the screens whose Tab visits only the typed boxes, the ones it passes.
std::vector<TotalsBox> packFigureTotals();

} // namespace orvex::trade
