#pragma once

#include "DataGenerator.h"
#include "LineListsBench.h"

namespace orvex::db {
class Connection;
}

namespace orvex::bench {

// What a clerk waits for: a report screen opened offscreen, its filters set,
// "Sho&w" pressed by its access key, timed until the viewer has painted the
// first page of the new report; beside the report's job of the same run
// (statement, shaping, report and first page, as the other cases time it),
// with the viewer's share (report made, pages counted, first page laid out
// and painted) and the painting alone. The trial balance of the whole
// session, the busiest customer's ledger over the session and the last full
// month's day book. The process connection must be set.
void measureScreenPaths(db::Connection& connection, const BusinessData& data, double ratioGoal, double trialBalanceGoalMs,
                        const MedianMs& medianMs, const Verdict& verdict);

} // namespace orvex::bench
