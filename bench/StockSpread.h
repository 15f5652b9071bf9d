#pragma once

#include "DataGenerator.h"

namespace orvex::bench {

// How the items of a generated business stand in the current session on the
// lines dated before a day, summed as the stock figures of the screens are.
struct StockSpread {
    int items = 0;
    int positive = 0;
    double lowest = 0;
    int atOrBelowZero() const { return items - positive; }
    double positiveShare() const { return items > 0 ? double(positive) / items : 0; }
};

StockSpread stockSpread(db::Connection& connection, const BusinessData& data, const QDate& before);

// "before 2027-01-01: 981 of 1,000 items (98.1%) in stock, 19 at or below zero"
QString describeSpread(const StockSpread& spread, const QDate& day);

} // namespace orvex::bench
