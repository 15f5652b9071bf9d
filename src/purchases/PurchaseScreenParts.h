#pragma once

#include "trade/ScreenConfig.h"

namespace orvex::purchases {

// What every purchase screen shares: the supplier header, the plain totals
// with a typed invoice discount, the four purchase print styles and the
// records-entry texts. Each screen then sets what is its own.
trade::ScreenConfig purchaseScreen(const QString& objectName, const QString& caption, const QString& heading,
                                   trade::DocKindId kind);

} // namespace orvex::purchases
