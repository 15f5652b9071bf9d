/*
 * Builds the starting configuration the purchase screens have in common and returns it by value.
 * The invoice and return builders call purchaseScreen first and then overwrite or add what
 * differs, such as the cash caption, the entry model and the rate policy, so a change to one
 * screen's copy leaves the others alone while a change here reaches them all.
 */
#include "PurchaseScreenParts.h"

#include "trade/PartyPrintColumns.h"

namespace orvex::purchases {

using namespace trade;

ScreenConfig purchaseScreen(const QString& objectName, const QString& caption, const QString& heading, DocKindId kind)
{
    ScreenConfig c;
    c.objectName = objectName;
    c.caption = caption;
    c.heading = heading;
    c.kind = kind;
    c.texts = tradeScreenTexts();

    c.header = plainHeader(QStringLiteral("Supplier Party Name :-"));
    c.header.newFocusPreset = c.header.newFocus;   // purchases preset no party

    EntryConfig& e = c.entry;
    e.model = LineModel::Standard13;
    e.fill = ItemFill::PurchaseUnit;
    e.hintLabels = false;
    e.geometry = {150, 6700, 720, 6150};
    // Left from a batch goes on to the quantity of its line, from a quantity up to the batch above.
    e.cellEditing = {{{LineRole::Batch, 16, false}, {LineRole::Qty, 8, true}}, true, true, ui::LeftMove::ForwardThenUp};

    TotalsConfig& t = c.totals;
    t.rules = {TotalsPolicy::Plain, InvDisc::AmountOnly, CashBox::Editable, false, 0};
    t.addLessVisible = false;
    t.invDiscFilter = BoxFilter::PointTolerant;

    PrintConfig& p = c.print;
    p.family = PrintFamily::Purchase4;
    // The style texts are looked up from the family, so the family has to be set first.
    p.styles = printStyleTexts(p.family);
    p.hideCompany = false;
    p.hidePrvsBalance = false;
    p.page = PageRule::PaperSize;
    p.wideZoom = 120;
    p.order = PrintOrder::Entry;
    p.slipPartyPrefix = QStringLiteral("M/s: ");
    p.shapeRow = shapePartyColumns;
    return c;
}

} // namespace orvex::purchases
