#pragma once

namespace orvex::trade {

// Registers the printing of trade documents as the trade screens' printer:
// the document is shaped for the chosen style, then printed at once on the
// run's printer (Auto Print) or shown in a new viewer window. A document
// with nothing to print says so; every failure is reported to the caller.
void registerTradePrinting();

} // namespace orvex::trade
