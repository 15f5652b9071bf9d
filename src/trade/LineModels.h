#pragma once

#include "TradeLine.h"

#include <QString>

#include <vector>

namespace orvex::trade {

enum class LineModel { Standard13, Fat14, PackLoose18, Order6, Stock7 };

// What a grid column shows of a line.
enum class LineRole {
    ItemId, Code, Title, Batch, Expiry, Qty, Bonus, Rate, Amount, TaxPercent, TaxAmount, DiscPercent, DiscAmount,
    Net, PSize, Packs, Lose, TotalQty, LRate, PackRate, FQty, Fat, NetQty
};

enum class ColumnAlign { Left, Centre, Right };

struct GridColumn {
    LineRole role;
    QString caption;
    int widthTwips;          // 0: hidden
    ColumnAlign align;
};

struct GridSchema {
    std::vector<GridColumn> columns;
    double headerHeightFactor = 1.3;
    int columnOf(LineRole role) const;   // -1 when the model has no such column
};

// The grid of the model, with the widths of the standard screens; a screen
// may override widths in its configuration.
GridSchema gridSchema(LineModel model);

// Fat-based quantities: net quantity = fat x quantity / this.
inline constexpr double FatDivisor = 500.0;

// Computes the line's derived roles from what was typed, rounding to
// `decimals` places half to even at every step (loose rates to 4, fat net
// quantities to 2).
void computeLine(LineModel model, TradeLine& line, int decimals);

// A line kept from elsewhere (an invoice a return is loaded from, saved
// with more decimal places) rounded as this document rounds its own: its
// amount, tax and discount to `decimals` places, its net from them.
void roundLineMoney(TradeLine& line, int decimals);

// The quantity a line posts and the stock test counts.
double postingQuantity(LineModel model, const TradeLine& line);

// A percentage as the percent boxes take it: above 100 is 100, 0 or below
// empties the box (0).
double clampPercent(double percent);

// The text a role shows in a grid cell.
QString cellText(const TradeLine& line, LineRole role);

} // namespace orvex::trade
