#pragma once

#include "TradeLine.h"

#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::trade {

// How a new document changes the items' purchase rates.
//  UnitRate: the line rate is the loose-unit rate (the item screen keeps
//    PRate2 as the pack rate divided by the pack size), so PRate2 = rate and
//    PRate = rate x InUnit, or the rate itself for an item without a pack size.
//  PackAndLoose: PRate = the pack rate, PRate2 = the loose-unit rate.
// Returns, sales and stock vouchers change no rate.
enum class RatePolicy { None, UnitRate, PackAndLoose };

struct ItemRates {
    double pRate = 0;    // the pack purchase rate
    double pRate2 = 0;   // the loose-unit purchase rate
};

// The purchase rates a line gives its item, `inUnit` being the item's pack
// size; none for RatePolicy::None. PRate is rounded to `decimals` places half
// to even.
std::optional<ItemRates> ratesFromLine(RatePolicy policy, const TradeLine& line, double inUnit, int decimals);

// Writes the rates of every line's item in line order, so with the same item
// on several lines the last one wins. Runs inside the caller's save
// transaction of a new document; updates and deletes never call it.
void updateItemRates(db::Connection& connection, RatePolicy policy, const std::vector<TradeLine>& lines,
                     int decimals);

} // namespace orvex::trade
