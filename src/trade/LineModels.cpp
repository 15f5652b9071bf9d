/*
 * Sets out what each kind of document line shows and how its figures are worked out. gridSchema
 * gives a model's columns in order, computeLine turns the typed figures into quantity, amount,
 * tax, discount and net, and cellText turns one role of a line into text. The role ties them
 * together, since columnOf finds a column by role and its position may differ between models.
 * cellText only reads stored values, so computeLine has to run after a typed figure changes and
 * before the row is shown.
 */
#include "LineModels.h"

#include "platform/ui/NumberText.h"

namespace orvex::trade {

namespace {

using ui::roundHalfEven;

GridColumn col(LineRole role, const char* caption, int width, ColumnAlign align = ColumnAlign::Centre)
{
    return {role, QString::fromLatin1(caption), width, align};
}

constexpr ColumnAlign L = ColumnAlign::Left;
constexpr ColumnAlign R = ColumnAlign::Right;

// Tax, discount and net of a line whose amount is known.
void priceLine(TradeLine& line, int decimals)
{
    // Discount and tax are both taken on the full amount, neither on what the other leaves: 200
    // with 10% discount and 5% tax gives 20 and 10, so the net is 190. A percentage of 0 or below
    // gives 0.
    line.discAmount = line.discPercent > 0 ? roundHalfEven(line.discPercent * line.amount / 100.0, decimals) : 0;
    line.taxAmount = line.taxPercent > 0 ? roundHalfEven(line.taxPercent * line.amount / 100.0, decimals) : 0;
    // Built from the parts already rounded, so the net agrees with the figures stored beside it.
    line.net = roundHalfEven(line.taxAmount + line.amount - line.discAmount, decimals);
}

} // namespace

// Returns the first match, so a role should stand only once in a schema.
int GridSchema::columnOf(LineRole role) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].role == role)
            return static_cast<int>(i);
    }
    return -1;
}

// Columns of width 0 are hidden but still take an index and still get their text, so removing one
// shifts the columns after it.
GridSchema gridSchema(LineModel model)
{
    using enum LineRole;
    switch (model) {
    case LineModel::Standard13:
        return {{col(ItemId, "ItemID", 0), col(Code, "Code", 720), col(Title, "Item Title", 3390, L),
                 col(Batch, "Batch#", 1260, L), col(Qty, "Qty", 675), col(Bonus, "Bonus", 660),
                 col(Rate, "Rate", 780), col(Amount, "Amount", 885, R), col(TaxPercent, "S.Tax", 690),
                 col(TaxAmount, "S.Tax Amt", 0), col(DiscPercent, "Disc%", 690), col(DiscAmount, "Disc Amt", 0),
                 col(Net, "Net Amount", 1700, R)},
                1.3};
    case LineModel::Fat14:
        // The typed quantity is FQty under the caption "Qty"; the quantity computed from it has
        // its own column, NetQty.
        return {{col(ItemId, "ItemID", 0), col(Code, "Code", 720), col(Title, "Item Title", 3390, L),
                 col(Batch, "Batch#", 1210, L), col(FQty, "Qty", 660), col(Fat, "FAT", 660),
                 col(NetQty, "Net Qty", 740), col(Rate, "Rate", 780), col(Amount, "Amount", 885, R),
                 col(TaxPercent, "S.Tax", 690), col(TaxAmount, "S.Tax Amt", 0), col(DiscPercent, "Disc%", 690),
                 col(DiscAmount, "Disc Amt", 0), col(Net, "Net Amount", 1250, R)},
                1.3};
    case LineModel::PackLoose18:
        return {{col(ItemId, "ItemID", 0), col(Code, "Code", 720), col(Title, "Item Title", 3390, L),
                 col(Batch, "Batch#", 1260, L), col(Expiry, "Expiry Date", 0), col(PSize, "P.Size", 630),
                 col(Packs, "Packs", 600), col(Lose, "Lose", 600), col(TotalQty, "Total Qty", 900),
                 col(Bonus, "Bonus", 555), col(LRate, "L-Rate", 0), col(PackRate, "P-Rate", 780),
                 col(Amount, "Amount", 960, R), col(TaxPercent, "S.Tax", 690), col(TaxAmount, "S.Tax Amt", 0),
                 col(DiscPercent, "Disc%", 690), col(DiscAmount, "Disc Amt", 0), col(Net, "Net Amount", 1260, R)},
                1.3};
    case LineModel::Order6:
        return {{col(ItemId, "ItemID", 0), col(Code, "Code", 795), col(Title, "Item Title", 4575, L),
                 col(Qty, "Qty", 975), col(Rate, "Rate", 960), col(Amount, "Amount", 1110, R)},
                1.3};
    case LineModel::Stock7:
        return {{col(ItemId, "ItemID", 0), col(Code, "Code", 735), col(Title, "Item Title", 3420, L),
                 col(Batch, "Batch #", 1225, L), col(Qty, "Qty", 815), col(Rate, "Rate", 895),
                 col(Amount, "Amount", 1215, R)},
                1.5};
    }
    return {};
}

void computeLine(LineModel model, TradeLine& line, int decimals)
{
    switch (model) {
    case LineModel::Standard13:
        line.amount = roundHalfEven(line.qty * line.rate, decimals);
        priceLine(line, decimals);
        break;
    case LineModel::Fat14:
        // A fat of 400 on a quantity of 10 gives 400 * 10 / 500 = 8. Without a fat figure the
        // typed quantity counts as it is. This has to come before the amount, which is priced on
        // the net quantity.
        line.qty = line.fat > 0 ? roundHalfEven(line.fat * line.fQty / FatDivisor, 2) : line.fQty;
        line.bonus = 0;
        line.amount = roundHalfEven(line.rate * line.qty, decimals);
        priceLine(line, decimals);
        break;
    case LineModel::PackLoose18:
        line.qty = roundHalfEven(line.packs * line.pSize + line.lose, decimals);
        // The loose rate follows from the pack rate; without a pack size or a pack rate the line
        // keeps the rate it has.
        if (line.pSize > 0 && line.packRate > 0)
            line.rate = roundHalfEven(line.packRate / line.pSize, 4);
        // Whole packs are priced at the pack rate, because the loose rate is already rounded: 100
        // packs of 3 at 100 make 10000, while 300 * 33.3333 would make 9999.99. Only the loose
        // units use the loose rate.
        line.amount = line.lose > 0 ? roundHalfEven(line.rate * line.lose + line.packRate * line.packs, decimals)
                                    : roundHalfEven(line.packRate * line.packs, decimals);
        priceLine(line, decimals);
        break;
    // These models have no tax or discount columns, so the net is simply the amount.
    case LineModel::Order6:
    case LineModel::Stock7:
        line.amount = roundHalfEven(line.qty * line.rate, decimals);
        line.net = line.amount;
        break;
    }
}

void roundLineMoney(TradeLine& line, int decimals)
{
    line.amount = roundHalfEven(line.amount, decimals);
    line.taxAmount = roundHalfEven(line.taxAmount, decimals);
    line.discAmount = roundHalfEven(line.discAmount, decimals);
    // The net comes from the rounded parts, not from the old net: at 2 decimals, amount 10.004 and
    // tax 1.004 give 10.00 + 1.00 = 11.00, where rounding their sum, 11.008, would give 11.01.
    line.net = roundHalfEven(line.taxAmount + line.amount - line.discAmount, decimals);
}

double postingQuantity(LineModel, const TradeLine& line)
{
    // Every model keeps the quantity it posts in qty (net on fat lines, total on pack lines).
    return line.qty;
}

// NaN fails both comparisons and so gives 0 as well.
double clampPercent(double percent)
{
    if (percent > 100)
        return 100;
    return percent > 0 ? percent : 0;
}

QString cellText(const TradeLine& line, LineRole role)
{
    using ui::plainNumber;
    switch (role) {
    case LineRole::ItemId: return QString::number(line.itemId);
    case LineRole::Code: return line.code;
    case LineRole::Title: return line.title;
    case LineRole::Batch: return line.batchNo;
    case LineRole::Expiry: return line.expiry.isValid() ? line.expiry.toString(QStringLiteral("dd-MMM-yyyy")) : QString();
    // The three quantity roles read the same field, as computeLine leaves the net or total
    // quantity in qty. The quantity typed on a fat line is apart, in fQty.
    case LineRole::Qty:
    case LineRole::TotalQty:
    case LineRole::NetQty: return plainNumber(line.qty);
    case LineRole::Bonus: return plainNumber(line.bonus);
    case LineRole::Rate:
    case LineRole::LRate: return plainNumber(line.rate);
    case LineRole::Amount: return plainNumber(line.amount);
    case LineRole::TaxPercent: return plainNumber(line.taxPercent);
    case LineRole::TaxAmount: return plainNumber(line.taxAmount);
    case LineRole::DiscPercent: return plainNumber(line.discPercent);
    case LineRole::DiscAmount: return plainNumber(line.discAmount);
    case LineRole::Net: return plainNumber(line.net);
    case LineRole::PSize: return plainNumber(line.pSize);
    case LineRole::Packs: return plainNumber(line.packs);
    case LineRole::Lose: return plainNumber(line.lose);
    case LineRole::PackRate: return plainNumber(line.packRate);
    case LineRole::FQty: return plainNumber(line.fQty);
    case LineRole::Fat: return plainNumber(line.fat);
    }
    return {};
}

} // namespace orvex::trade
