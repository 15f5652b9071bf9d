#pragma once

#include "PrintFamilies.h"

namespace orvex::trade {

// The print columns of documents kept with one party and no salesmen
// (purchases, stock vouchers): the party's address and contact only, and the
// party's name as its chooser lists it (the title, and the area when it has
// one) where the sales prints name the salesmen, under BookedBy and DeliveredBy.
void shapePartyColumns(const PrintSourceRow& source, int style, ShapedRow& row);

} // namespace orvex::trade
