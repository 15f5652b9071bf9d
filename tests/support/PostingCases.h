#pragma once

#include "accounts/PostingLine.h"
#include "trade/PostingPlan.h"
#include "trade/ScreenConfig.h"

#include <QString>

#include <cmath>
#include <random>
#include <vector>

namespace orvex::test {

// The accounts posting cases post to: item 1, tax 2, expense 3, discount 4,
// invoice discount 5, cash 6, cost of goods 7.
inline constexpr trade::KindAccounts kCaseAccounts{1, 2, 3, 4, 5, 6, 7};

// Document 17 of the screen to the party, totalled by the screen's own rules
// and posted with the screen's own cash remark.
inline trade::PostingInput screenDocument(const trade::ScreenConfig& c, std::vector<trade::TradeLine> lines,
                                          trade::TypedTotals typed, qint64 party, int decimals = 2)
{
    trade::PostingInput in;
    in.kind = &c.docKind();
    in.model = c.entry.model;
    in.accounts = kCaseAccounts;
    in.number = QStringLiteral("17");
    in.party = party;
    in.lines = std::move(lines);
    in.cashPairRemark = c.store.cashPairRemark;
    trade::TotalsRules rules = c.totals.rules;
    rules.decimals = decimals;
    typed.cashParty = in.kind->cashParty != 0 && party == in.kind->cashParty;
    in.totals = trade::computeTotals(in.lines, typed, rules);
    return in;
}

// The credits (or the debits) of the posting lines, as positive amounts.
inline double sum(const std::vector<accounts::PostingLine>& lines, bool credits)
{
    double total = 0;
    for (const accounts::PostingLine& l : lines)
        if ((l.amount > 0) == credits)
            total += std::fabs(l.amount);
    return total;
}

// Amounts drawn at random between two bounds and rounded to the decimals;
// a fixed starting value makes every run draw the same ones.
class RandomAmounts {
public:
    explicit RandomAmounts(unsigned seed) : m_random(seed) {}
    double operator()(double low, double high, int decimals)
    {
        std::uniform_real_distribution<double> d(low, high);
        const double scale = std::pow(10.0, decimals);
        return std::round(d(m_random) * scale) / scale;
    }

private:
    std::mt19937 m_random;
};

} // namespace orvex::test
