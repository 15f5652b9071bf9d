/*
 * Turns a document's lines into purchase rates on its items: one function works out a line's pair
 * of rates without touching the database, the other reads each item's pack size, asks for the pair
 * and writes it back.
 */
#include "RateUpdates.h"

#include "platform/db/Connection.h"
#include "platform/ui/NumberText.h"

namespace orvex::trade {

std::optional<ItemRates> ratesFromLine(RatePolicy policy, const TradeLine& line, double inUnit, int decimals)
{
    switch (policy) {
    case RatePolicy::None:
        return std::nullopt;
    case RatePolicy::UnitRate:
        // A line rate of 2.5 with 12 to the pack gives PRate 30 and PRate2 2.5; with a pack size
        // of zero or less the line rate goes into PRate unrounded.
        return ItemRates{inUnit > 0 ? ui::roundHalfEven(line.rate * inUnit, decimals) : line.rate, line.rate};
    case RatePolicy::PackAndLoose:
        return ItemRates{line.packRate, line.rate};
    }
    return std::nullopt;
}

void updateItemRates(db::Connection& connection, RatePolicy policy, const std::vector<TradeLine>& lines,
                     int decimals)
{
    if (policy == RatePolicy::None)
        return;
    for (const TradeLine& line : lines) {
        // A line without an item id has no row to update.
        if (line.itemId <= 0)
            continue;
        const QVariant inUnit =
            connection.scalarRepeated(QStringLiteral("SELECT InUnit FROM Items WHERE ItemID = ?"), {line.itemId});
        if (!inUnit.isValid())
            continue;   // the item is gone: nothing to update
        const std::optional<ItemRates> rates = ratesFromLine(policy, line, inUnit.toDouble(), decimals);
        if (!rates)
            continue;
        connection.execRepeated(QStringLiteral("UPDATE Items SET PRate = ?, PRate2 = ? WHERE ItemID = ?"),
                                {rates->pRate, rates->pRate2, line.itemId});
    }
}

} // namespace orvex::trade
