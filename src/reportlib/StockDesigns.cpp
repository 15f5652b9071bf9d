/*
 * Builds four stock reports as designs that hold formulas rather than figures: nothing is computed
 * until the report runs and a formula is called with an EvalContext. A builder declares its data
 * columns and parameters, wraps fields in the small formula helpers, lists them as columns and
 * hands the list to buildListReport. Quantity columns are built on shownQuantity, which reads the
 * mode parameter and the pack size of the same row. Parameters are addressed by position counted
 * from 1, so the order of each b.parameters list has to agree with the constants and ListTexts
 * used beside it.
 */
#include "StockDesigns.h"

#include "ListLayout.h"

#include "platform/report/EvalContext.h"

#include <QHash>

#include <cmath>

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

constexpr double kLineHeight = 13;

// Leaves cells with a zero amount empty; buildInvoiceG uses it for rates as well as amounts.
ValueFormat stockMoneyFormat()
{
    ValueFormat money;
    money.blankWhenZero = true;
    return money;
}

// A quantity as the quantity-mode parameter shows it (in packs, to 2
// places, when the mode is 1 and the item has a pack size), as a number for
// the totals.
Formula shownQuantity(Formula qty, Formula packSize, int modeParameter)
{
    // The formulas are captured by value, as the returned closure is called after the builder has
    // ended.
    return [qty, packSize, modeParameter](const EvalContext& c) {
        const double quantity = numberOf(qty(c));
        // Any mode other than 1 leaves the quantity in units, including one that is not a number,
        // which toInt() gives as 0.
        if (c.parameter(modeParameter).toInt() != 1)
            return QVariant(quantity);
        // In mode 1, 100 units with a pack size of 12 give 8.333 and so 8.33. A pack size of 1 or
        // less keeps the unit quantity, which also keeps zero out of the division. Rounding
        // happens per value, so three lines of 10 units in packs of 12 add up to 2.49 in a total,
        // not 2.5.
        const double pack = numberOf(packSize(c));
        return QVariant(pack > 1 ? std::round(quantity / pack * 100.0) / 100.0 : quantity);
    };
}

// In and out of a line as one signed figure: 5 in and 8 out give -3. The product ledger sums it
// for its running balance.
Formula difference(Formula a, Formula b)
{
    return [a, b](const EvalContext& c) { return QVariant(numberOf(a(c)) - numberOf(b(c))); };
}

// Works in the unit of the formulas it is given: with quantities already converted to packs it
// stays in packs, so 10 + 4 - 6 gives 8 packs.
Formula balanceOf(Formula opening, Formula in, Formula out)
{
    return [opening, in, out](const EvalContext& c) {
        return QVariant(numberOf(opening(c)) + numberOf(in(c)) - numberOf(out(c)));
    };
}

// The heading of a summary's text column from the name the caller gives its
// data: the batch summary's item name and batch. Under any other name (the
// stock summary's item code and name) the column keeps `fallback`.
Formula headingBySource(int position, const QString& fallback)
{
    // The name is looked up when the heading is evaluated, because it depends on the data the
    // caller supplies; only the position is fixed while the design is built.
    return [position, fallback](const EvalContext& c) {
        // Shared by all calls and filled once, on the first. The match is exact, so a name in
        // other letter case gets the fallback.
        static const QHash<QString, QString> headings = {
            {QStringLiteral("ItemName"), QStringLiteral("Item")},
            {QStringLiteral("BatchNo"), QStringLiteral("Batch")},
        };
        return QVariant(headings.value(c.sourceColumnName(position), fallback));
    };
}

// The positions fit a design whose parameters begin with company, caption and footer.
// buildItemCost relies on this with its own parameter list; the product ledger orders them
// differently and fills its own ListTexts.
ListTexts standardTexts()
{
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    return texts;
}

// Position matters more than name here: standardTexts() points at 1 to 3, and the kMode of 4 in
// the calling builders points at QuantityMode. A new parameter belongs at the end, or those
// numbers have to move with it.
void standardParameters(DesignBuilder& b)
{
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("QuantityMode"), ValueKind::WholeNumber}});
}

} // namespace

// Adds a running balance, an opening line and a closing line to the common list. The balance of a
// line is formed in units first and converted for display afterwards, so rounding to packs does
// not build up from line to line.
std::shared_ptr<const ReportDesign> buildProductLedger()
{
    DesignBuilder b(QStringLiteral("rpt_ProductLedger"));
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("Remarks"), ValueKind::Text},
               {QStringLiteral("InQty"), ValueKind::Number},
               {QStringLiteral("OutQty"), ValueKind::Number},
               {QStringLiteral("InUnit"), ValueKind::Text}});
    // Unlike in standardParameters(), the footer comes second and the caption fifth; kOpening,
    // kMode, the decimals position and the ListTexts below follow this order.
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Opening"), ValueKind::Number},
                  {QStringLiteral("Decimals"), ValueKind::WholeNumber},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("QuantityMode"), ValueKind::WholeNumber}});
    constexpr int kOpening = 3;
    constexpr int kMode = 6;
    // InUnit is declared as text but read as the pack size.
    const Formula pack = b.field(QStringLiteral("InUnit"));
    const Formula in = b.field(QStringLiteral("InQty"));
    const Formula out = b.field(QStringLiteral("OutQty"));
    const Formula opening = parameter(kOpening);
    // Read on a line, the sum covers the lines up to and including it. With an opening of 50, a
    // line of 20 in gives 70 and a next line of 5 out gives 65.
    const Formula moved = b.sum(QStringLiteral("runningQty"), difference(in, out));
    const Formula balance = [opening, moved](const EvalContext& c) {
        return QVariant(numberOf(opening(c)) + numberOf(moved(c)));
    };
    ValueFormat quantity;
    // Decimals is the fourth parameter, so the caller sets the number of places at run time.
    quantity.decimalsParameter = 4;
    quantity.blankWhenZero = true;
    // A balance of zero is a result and is printed, while a zero In or Out cell stays blank.
    ValueFormat shown = quantity;
    shown.blankWhenZero = false;

    const Formula inShown = shownQuantity(in, pack, kMode);
    const Formula outShown = shownQuantity(out, pack, kMode);
    // In and Out pass their formula a second time for the column total. Balance does not, since
    // adding up running balances would give a meaningless figure.
    std::vector<ListColumn> columns = {
        {QStringLiteral("Date"), 58, b.field(QStringLiteral("VoucherDate"))},
        {QStringLiteral("V.No"), 55, b.field(QStringLiteral("VoucherNo"))},
        {QStringLiteral("Remarks"), 185, b.field(QStringLiteral("Remarks")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("In"), 70, inShown, Align::Right, quantity, inShown},
        {QStringLiteral("Out"), 70, outShown, Align::Right, quantity, outShown},
        {QStringLiteral("Balance"), 80, shownQuantity(balance, pack, kMode), Align::Right, shown},
    };
    // Has to run before the opening line is placed further down, which reads the widths from this
    // list.
    fitColumns(columns, b.bodyWidth());
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 5;
    texts.footerParameter = 2;
    // The closing below the last line; over a period without lines the
    // opening stands above it, so both show whether or not lines follow.
    const Formula lines = b.count(QStringLiteral("ledgerLines"));
    // Only the last entry of values is filled, which puts the amount in the Balance column; the
    // others stay empty. The parameter named shown is the condition for printing the line and
    // hides the ValueFormat of that name outside.
    const auto balanceLine = [&columns](const QString& caption, Formula value, Condition shown) {
        ListLine line;
        line.caption = constant(caption);
        line.values.resize(columns.size());
        line.values.back() = std::move(value);
        line.shown = std::move(shown);
        line.strong = true;
        return line;
    };
    // Printed only when the count is zero. With lines present the group header further down
    // carries the opening instead, so the two do not appear together.
    texts.lines.push_back(balanceLine(QStringLiteral("Opening"), opening,
                                      [lines](const EvalContext& c) { return lines(c).toLongLong() == 0; }));
    texts.lines.push_back(balanceLine(QStringLiteral("Closing"), balance, {}));
    buildListReport(b, columns, texts);

    // The opening above the first line.
    const int all = b.group(constant(1));
    // Left edge of the last column, which is the sum of the widths before it. With the widths as
    // listed, before fitting, that is 58 + 55 + 185 + 70 + 70 = 438.
    double balanceLeft = 0;
    for (std::size_t i = 0; i + 1 < columns.size(); ++i)
        balanceLeft += columns[i].width;
    const double balanceWidth = columns.back().width;
    // Grouping on a constant puts all lines into one group, so this header opens the list instead
    // of repeating at a change of value.
    BandBuilder head = b.groupHeader(all);
    head.height(kLineHeight + 2);
    head.label(QRectF(2, 2, 200, kLineHeight - 2), QStringLiteral("Opening"), bold(8));
    head.text(QRectF(balanceLeft + 2, 2, balanceWidth - 4, kLineHeight - 2), opening, bold(8, Align::Right), shown);
    head.last().format = shown;
    return b.build();
}

std::shared_ptr<const ReportDesign> buildProductSummary()
{
    DesignBuilder b(QStringLiteral("rpt_ProductSummary"));
    // The first two columns hold the item code and name or, in the batch
    // summary, the item name and batch; the caller's names head them.
    b.columns({{QStringLiteral("ProductCode"), ValueKind::Text},
               {QStringLiteral("ProductTitle"), ValueKind::Text},
               {QStringLiteral("UnitTitle"), ValueKind::Text},
               {QStringLiteral("Opening"), ValueKind::Number},
               {QStringLiteral("Purchase"), ValueKind::Number},
               {QStringLiteral("Sales"), ValueKind::Number}});
    standardParameters(b);
    constexpr int kMode = 4;
    // UnitTitle supplies the pack size here, as InUnit does in the other three designs.
    const Formula pack = b.field(QStringLiteral("UnitTitle"));
    const Formula opening = shownQuantity(b.field(QStringLiteral("Opening")), pack, kMode);
    const Formula in = shownQuantity(b.field(QStringLiteral("Purchase")), pack, kMode);
    const Formula out = shownQuantity(b.field(QStringLiteral("Sales")), pack, kMode);
    // Taken from the shown figures, so a row adds up as printed. With packs of 12, an opening of
    // 10 and 10 in show as 0.83 each and the balance as 1.66, though 20 / 12 would round to 1.67.
    const Formula balance = balanceOf(opening, in, out);
    ValueFormat quantity;
    quantity.blankWhenZero = true;
    // Each of these two texts is both the fixed caption of its column and the fallback of its
    // heading formula.
    const QString code = QStringLiteral("Code");
    const QString item = QStringLiteral("Item");
    std::vector<ListColumn> columns = {
        {code, 80, b.field(QStringLiteral("ProductCode")), Align::Left, {}, {}, {}, true,
         headingBySource(b.columnPosition(QStringLiteral("ProductCode")), code)},
        {item, 175, b.field(QStringLiteral("ProductTitle")), Align::Left, {}, {}, {}, true,
         headingBySource(b.columnPosition(QStringLiteral("ProductTitle")), item)},
        {QStringLiteral("Opening"), 65, opening, Align::Right, quantity, opening},
        {QStringLiteral("In"), 65, in, Align::Right, quantity, in},
        {QStringLiteral("Out"), 65, out, Align::Right, quantity, out},
        {QStringLiteral("Balance"), 70, balance, Align::Right, quantity, balance},
    };
    buildListReport(b, columns, standardTexts());
    return b.build();
}

// End stock, average rate and the amounts are taken from the data as they come; only the
// quantities are converted. Stock Amount and Sale Value are the two columns that pass a formula
// for a total.
std::shared_ptr<const ReportDesign> buildInvoiceG()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceG"));
    b.columns({{QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("OpeningQty"), ValueKind::Number},
               {QStringLiteral("PurchaseQty"), ValueKind::Number},
               {QStringLiteral("SaleQty"), ValueKind::Number},
               {QStringLiteral("EndStockQty"), ValueKind::Number},
               {QStringLiteral("AvgPurchaseeRate"), ValueKind::Number},
               {QStringLiteral("StockAmount"), ValueKind::Number},
               {QStringLiteral("PRate"), ValueKind::Number},
               {QStringLiteral("SRate"), ValueKind::Number},
               {QStringLiteral("SaleValue"), ValueKind::Number},
               {QStringLiteral("InUnit"), ValueKind::Text}});
    standardParameters(b);
    constexpr int kMode = 4;
    const Formula pack = b.field(QStringLiteral("InUnit"));
    // Captures by reference because it is called only while the column list below is filled; the
    // formulas it returns hold copies.
    auto qty = [&](const char* column) { return shownQuantity(b.field(QString::fromLatin1(column)), pack, kMode); };
    ValueFormat quantity;
    quantity.blankWhenZero = true;
    const ValueFormat money = stockMoneyFormat();
    const Formula stockAmount = b.field(QStringLiteral("StockAmount"));
    const Formula saleValue = b.field(QStringLiteral("SaleValue"));
    std::vector<ListColumn> columns = {
        {QStringLiteral("Item"), 120, b.field(QStringLiteral("ItemName")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Opening"), 42, qty("OpeningQty"), Align::Right, quantity},
        {QStringLiteral("Purchase"), 42, qty("PurchaseQty"), Align::Right, quantity},
        {QStringLiteral("Sale"), 42, qty("SaleQty"), Align::Right, quantity},
        {QStringLiteral("End Stock"), 44, qty("EndStockQty"), Align::Right, quantity},
        {QStringLiteral("Avg. Rate"), 44, b.field(QStringLiteral("AvgPurchaseeRate")), Align::Right, money},
        {QStringLiteral("Stock Amount"), 56, stockAmount, Align::Right, money, stockAmount},
        {QStringLiteral("P.Rate"), 40, b.field(QStringLiteral("PRate")), Align::Right, money},
        {QStringLiteral("S.Rate"), 40, b.field(QStringLiteral("SRate")), Align::Right, money},
        {QStringLiteral("Sale Value"), 52, saleValue, Align::Right, money, saleValue},
    };
    buildListReport(b, columns, standardTexts());
    return b.build();
}

// The profits come ready from the data and are not derived from sale, cost and discount here. The
// five amount columns carry totals, the quantity does not.
std::shared_ptr<const ReportDesign> buildItemCost()
{
    DesignBuilder b(QStringLiteral("rpt_ItemCost"));
    b.columns({{QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("SaleQty"), ValueKind::Number},
               {QStringLiteral("SaleAmount"), ValueKind::Number},
               {QStringLiteral("CostAmount"), ValueKind::Number},
               {QStringLiteral("GrossProfit"), ValueKind::Number},
               {QStringLiteral("InUnit"), ValueKind::Text},
               {QStringLiteral("Discount"), ValueKind::Number},
               {QStringLiteral("NetProfit"), ValueKind::Number}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Flag"), ValueKind::YesNo},
                  {QStringLiteral("QuantityMode"), ValueKind::WholeNumber}});
    // Flag stands fourth in this list, which moves QuantityMode to 5 from the 4 it has in
    // standardParameters().
    constexpr int kMode = 5;
    ValueFormat quantity;
    quantity.blankWhenZero = true;
    // Keeps the ValueFormat defaults, without the blanking of zeros that stockMoneyFormat()
    // switches on.
    ValueFormat money;
    auto field = [&](const char* column) { return b.field(QString::fromLatin1(column)); };
    std::vector<ListColumn> columns = {
        {QStringLiteral("Item"), 160, field("ItemName"), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Qty"), 48, shownQuantity(field("SaleQty"), field("InUnit"), kMode), Align::Right, quantity},
        {QStringLiteral("Sale Amount"), 64, field("SaleAmount"), Align::Right, money, field("SaleAmount")},
        {QStringLiteral("Cost"), 62, field("CostAmount"), Align::Right, money, field("CostAmount")},
        {QStringLiteral("Gross Profit"), 64, field("GrossProfit"), Align::Right, money, field("GrossProfit")},
        {QStringLiteral("Discount"), 55, field("Discount"), Align::Right, money, field("Discount")},
        {QStringLiteral("Net Profit"), 64, field("NetProfit"), Align::Right, money, field("NetProfit")},
    };
    buildListReport(b, columns, standardTexts());
    return b.build();
}

} // namespace orvex::reportlib
