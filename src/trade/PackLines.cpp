/*
 * Sets a screen up for lines counted in packs and loose units: the line model, the entry fields,
 * the cells open to correction, the totals and the stored columns. These settings depend on each
 * other, since the TotalQty cell and the pack focus fields suit the PackLoose18 model chosen
 * first.
 */
#include "PackLines.h"

namespace orvex::trade {

void usePackLines(ScreenConfig& c)
{
    EntryConfig& e = c.entry;
    e.model = LineModel::PackLoose18;
    e.qtyCaption = QStringLiteral("Total Qty");
    e.hintLabels = false;
    e.geometry = {150, 5950, 720, 5400};
    // Left from a batch goes on to the total of its line, from a total up to the batch above.
    e.cellEditing = {{{LineRole::Batch, 16, false}, {LineRole::TotalQty, 8, true}}, false, true,
                     ui::LeftMove::ForwardThenUp};
    e.qtyFocus = QStringLiteral("txt_Packs");
    e.rateFocus = QStringLiteral("txt_PackRate");

    TotalsConfig& t = c.totals;
    t.rules = {TotalsPolicy::Pack, InvDisc::Coupled, CashBox::Editable, false, 0};
    t.addLessVisible = false;
    t.balanceBox = true;
    t.invDiscFilter = BoxFilter::PointTolerant;
    t.order = {TotalsBox::Count,        TotalsBox::Amount,     TotalsBox::Tax,       TotalsBox::Expense,
               TotalsBox::Gross,        TotalsBox::ItemDiscount, TotalsBox::InvPercent, TotalsBox::InvAmount,
               TotalsBox::Net,          TotalsBox::Cash,       TotalsBox::Balance};

    c.store.columns.invDiscPercent = true;
}

// Unlike the order set above, this list leaves out Expense, InvPercent, InvAmount and Cash.
std::vector<TotalsBox> packFigureTotals()
{
    return {TotalsBox::Count,        TotalsBox::Amount, TotalsBox::Tax,    TotalsBox::Gross,
            TotalsBox::ItemDiscount, TotalsBox::Net,    TotalsBox::Balance};
}

} // namespace orvex::trade
