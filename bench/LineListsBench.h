#pragma once

#include "DataGenerator.h"

#include <functional>

namespace orvex::db {
class Connection;
}

namespace orvex::bench {

// The median milliseconds of a piece of work over some runs, and the
// verdict of one goal.
using MedianMs = std::function<double(const std::function<void()>&, int runs)>;
using Verdict = std::function<void(bool met)>;

// The document line lists (sales, return and purchase details, and their
// item-wise lists): every style with the first-activation filters and with
// the last full month against the case goal, a whole session of each screen
// with its figure only, and the plan of the kind-and-period statement.
void measureLineLists(db::Connection& connection, const BusinessData& data, double caseGoalMs, const MedianMs& medianMs,
                      const Verdict& verdict);

} // namespace orvex::bench
