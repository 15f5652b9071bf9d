/*
 * Builds report designs that list voucher lines, either grouped under their document or grouped
 * under an item. Each public builder declares its data columns and parameters, forms formulas from
 * the fields, hands a ListColumn vector to buildListReport, then adds one group with its own
 * heading and totals. Formulas are not computed here: they run later against an EvalContext, so
 * the lambdas that combine sums capture those sums by value. Group footers take their positions
 * from the same column vector as the lines, which keeps totals under their figures when a width
 * changes. The two item designs share one layout, switched by a flag.
 */
#include "LineListDesigns.h"

#include "DocumentParts.h"
#include "ListLayout.h"

#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// Height of one text row. Most texts are made 2 lower than this, so stacked rows keep a small gap
// between them.
constexpr double kLineHeight = 13;
// Both quantityShown and the loose total in itemLinesLayout use this index, so the cells and that
// total follow the same parameter.
constexpr int kQuantityMode = 4;   // the parameter that shows quantities in packs

// Line cells use the default and leave a zero blank; totals ask for false, so that a zero total is
// still printed as a figure.
ValueFormat money(bool blankWhenZero = true) { return moneyFormat(blankWhenZero); }

// The left edge of each column.
std::vector<double> leftsOf(const std::vector<ListColumn>& columns)
{
    // A running sum of the widths: columns 60, 55 and 80 wide give 0, 60 and 115. The result has
    // one entry per column and is empty for no columns, so callers can index it like the column
    // vector.
    std::vector<double> lefts;
    double x = 0;
    for (const ListColumn& column : columns) {
        lefts.push_back(x);
        x += column.width;
    }
    return lefts;
}

// A document's heading above its lines: number, date and party.
void documentHeader(DesignBuilder& b, int level, const QString& partyColumn)
{
    BandBuilder head = b.groupHeader(level);
    head.height(kLineHeight + 4);
    head.text(QRectF(2, 3, 60, kLineHeight - 2), b.field(QStringLiteral("VoucherNo")), bold(8));
    head.text(QRectF(64, 3, 70, kLineHeight - 2), b.field(QStringLiteral("VoucherDate")), bold(8));
    // The party takes what is left after the fixed number and date, ending 2 short of the right
    // edge (136 + width - 138).
    head.text(QRectF(136, 3, b.bodyWidth() - 138, kLineHeight - 2), b.field(partyColumn), bold(8));
}

// The group's sums of the totalled columns, each under its column, after the
// caption; returns the height used.
double groupTotals(DesignBuilder& b, BandBuilder& foot, int level, const std::vector<ListColumn>& columns,
                   const QString& caption, const QString& prefix, double y)
{
    // Draws into the footer but leaves its height alone: the caller sets that from the returned y.
    // With y = 3 the row returns 16, and the callers add 3 below it for a height of 19.
    const std::vector<double> lefts = leftsOf(columns);
    // The caption spans the first two columns, ending 2 before the third. With columns 200 and 55
    // wide it is 251 wide and runs from 2 to 253, while the third starts at 255. A total in either
    // of the first two columns would therefore print over it. A single column has no second entry
    // to read, hence the fixed 200.
    foot.label(QRectF(2, y, lefts.size() > 1 ? lefts[1] + columns[1].width - 4 : 200, kLineHeight - 2), caption,
               bold(8));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A column without a total formula, such as a rate or a percentage, gets nothing in this
        // row.
        if (!columns[i].total)
            continue;
        // The column index keeps the sum names apart within one prefix: prefix "doc" and column 5
        // give "doc5".
        const Formula sum = b.sum(prefix + QString::number(i), columns[i].total, level);
        foot.text(QRectF(lefts[i] + 2, y, columns[i].width - 4, kLineHeight - 2), sum, bold(8, columns[i].align),
                  columns[i].format);
        // The column's own format blanks zeros for its lines. The total borrows that format, so
        // the blanking is switched off on the text just added; this must directly follow the call
        // that adds it.
        foot.last().format.blankWhenZero = false;
    }
    return y + kLineHeight;
}

// One line of a small totals block under the last column.
void lastColumnLine(BandBuilder& band, const std::vector<ListColumn>& columns, double width, double y,
                    const QString& caption, const Formula& value)
{
    // Needs at least one column, and width must be the full width of the columns. The caption is
    // right-aligned and ends 2 before the last column, the value sits inside it: for a width of
    // 500 and a last column of 90, the caption runs from 288 to 408 and the value from 412 to 498.
    const double left = width - columns.back().width;
    band.label(QRectF(left - 122, y, 120, kLineHeight - 2), caption, bold(8, Align::Right));
    band.text(QRectF(left + 2, y, columns.back().width - 4, kLineHeight - 2), value, bold(8, Align::Right), money(false));
    band.last().format.blankWhenZero = false;
}

} // namespace

// Lists documents with only goods amounts on their lines; expense and discount appear in the
// totals under each document and again at the end of the report.
std::shared_ptr<const ReportDesign> buildInvoiceB()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceB"));
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("CustomerName"), ValueKind::Text},
               {QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("Qty"), ValueKind::Number},
               {QStringLiteral("Rate"), ValueKind::Number},
               {QStringLiteral("ActualAmount"), ValueKind::Number},
               {QStringLiteral("Expense"), ValueKind::Number},
               {QStringLiteral("Discount"), ValueKind::Number},
               {QStringLiteral("InUnit"), ValueKind::Text}});
    // The designs that show quantities by kQuantityMode pass true here; buildSaleSlipH, which does
    // not read that parameter, passes false.
    companyCaptionFooterParameters(b, true);
    const Formula amount = numeric(b.field(QStringLiteral("ActualAmount")));
    const Formula expense = numeric(b.field(QStringLiteral("Expense")));
    const Formula discount = numeric(b.field(QStringLiteral("Discount")));
    const double width = b.bodyWidth();
    // The 240 taken from the item column is the sum of the other widths (70 + 80 + 90), so the
    // list fills the body exactly. Change both together.
    const std::vector<ListColumn> columns = {
        {QStringLiteral("Item"), width - 240, b.field(QStringLiteral("ItemName")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Qty"), 70,
         quantityShown(b.field(QStringLiteral("Qty")), b.field(QStringLiteral("InUnit")), kQuantityMode), Align::Right},
        {QStringLiteral("Rate"), 80, b.field(QStringLiteral("Rate")), Align::Right, money()},
        {QStringLiteral("Amount"), 90, amount, Align::Right, money(), amount},
    };
    ListTexts texts = companyCaptionFooter();
    // The Amount column is the only one totalled, and its report total excludes expense and
    // discount, so the caption calls it goods. The summaries then lead from it to the net. All of
    // this must be set before buildListReport receives the texts.
    texts.totalCaption = QStringLiteral("Total Goods");
    // Summed without a group level, so these run over the whole report, unlike the doc sums
    // further down.
    const Formula expenses = b.sum(QStringLiteral("allExpense"), expense);
    const Formula discounts = b.sum(QStringLiteral("allDiscount"), discount);
    const Formula goods = b.sum(QStringLiteral("allGoods"), amount);
    // Works on the finished sums, not line by line: goods 1000, expenses 50 and discounts 30 give
    // 1020.
    const Formula net = [goods, expenses, discounts](const EvalContext& c) {
        return QVariant(numberOf(goods(c)) + numberOf(expenses(c)) - numberOf(discounts(c)));
    };
    texts.summaries = {{constant(QStringLiteral("Total Expense")), expenses, money(false)},
                       {constant(QStringLiteral("Total Discount")), discounts, money(false)},
                       {constant(QStringLiteral("Net Total")), net, money(false)}};
    buildListReport(b, columns, texts);

    // Each document: its heading, its lines, and goods, expense, discount and
    // net (the header amounts stand on its first line, so plain sums).
    const int document = b.group(b.field(QStringLiteral("VoucherID")));
    documentHeader(b, document, QStringLiteral("CustomerName"));
    const Formula docGoods = b.sum(QStringLiteral("docGoods"), amount, document);
    const Formula docExpense = b.sum(QStringLiteral("docExpense"), expense, document);
    const Formula docDiscount = b.sum(QStringLiteral("docDiscount"), discount, document);
    // For lines of 600 and 400, with expense 50 and discount 30 on the first, this gives 600 + 400
    // + 50 - 30 = 1020.
    const Formula docNet = [docGoods, docExpense, docDiscount](const EvalContext& c) {
        return QVariant(numberOf(docGoods(c)) + numberOf(docExpense(c)) - numberOf(docDiscount(c)));
    };
    BandBuilder foot = b.groupFooter(document);
    foot.line(width - columns.back().width, 1, width, 0.5);
    lastColumnLine(foot, columns, width, 3, QStringLiteral("Goods"), docGoods);
    lastColumnLine(foot, columns, width, 3 + kLineHeight, QStringLiteral("Expense"), docExpense);
    lastColumnLine(foot, columns, width, 3 + 2 * kLineHeight, QStringLiteral("Discount"), docDiscount);
    lastColumnLine(foot, columns, width, 3 + 3 * kLineHeight, QStringLiteral("Net"), docNet);
    // Four rows starting at 3: the last begins at 42 and ends at 53, within a height of 58. A
    // further row needs another kLineHeight here.
    foot.height(6 + 4 * kLineHeight);
    return b.build();
}

// Lists documents with tax, discount and net worked out on every line, so the document footer can
// simply total the columns, with no separate net formula.
std::shared_ptr<const ReportDesign> buildInvoiceI()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceI"));
    b.paper(QPageSize::A4, true);
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("CustomerName"), ValueKind::Text},
               {QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("InUnit"), ValueKind::Text},
               {QStringLiteral("BatchNo"), ValueKind::Text},
               {QStringLiteral("Qty"), ValueKind::Number},
               {QStringLiteral("Bonus"), ValueKind::Number},
               {QStringLiteral("Rate"), ValueKind::Number},
               {QStringLiteral("ActualAmount"), ValueKind::Number},
               {QStringLiteral("STaxPercent"), ValueKind::Number},
               {QStringLiteral("STaxAmount"), ValueKind::Number},
               {QStringLiteral("GrossAmount"), ValueKind::Number},
               {QStringLiteral("DiscPercent"), ValueKind::Number},
               {QStringLiteral("DiscAmount"), ValueKind::Number},
               {QStringLiteral("NetAmount"), ValueKind::Number}});
    companyCaptionFooterParameters(b, true);
    // Uses one formula both as the cell and as the column's total, so the two cannot drift apart.
    // The builder is captured by reference, which is fine because the lambda is used only inside
    // this function.
    auto totalled = [&b](const char* name, double width, const char* caption) {
        const Formula value = numeric(b.field(QString::fromLatin1(name)));
        return ListColumn{QString::fromLatin1(caption), width, value, Align::Right, money(), value};
    };
    // The other eleven widths add up to 550, which the item column gives up. The totalled columns
    // stand at indexes 5, 7, 8, 10 and 11, clear of the caption that groupTotals writes across the
    // first two.
    const std::vector<ListColumn> columns = {
        {QStringLiteral("Item"), b.bodyWidth() - 550, b.field(QStringLiteral("ItemName")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Batch"), 55, b.field(QStringLiteral("BatchNo"))},
        {QStringLiteral("Qty"), 40,
         quantityShown(b.field(QStringLiteral("Qty")), b.field(QStringLiteral("InUnit")), kQuantityMode), Align::Right},
        {QStringLiteral("Bonus"), 35, shortValue(b.field(QStringLiteral("Bonus"))), Align::Right},
        {QStringLiteral("Rate"), 50, b.field(QStringLiteral("Rate")), Align::Right, money()},
        totalled("ActualAmount", 65, "Amount"),
        {QStringLiteral("ST %"), 35, shortValue(b.field(QStringLiteral("STaxPercent"))), Align::Right},
        totalled("STaxAmount", 55, "S.Tax"),
        totalled("GrossAmount", 65, "Gross"),
        {QStringLiteral("Disc %"), 35, shortValue(b.field(QStringLiteral("DiscPercent"))), Align::Right},
        totalled("DiscAmount", 55, "Discount"),
        totalled("NetAmount", 60, "Net"),
    };
    buildListReport(b, columns, companyCaptionFooter());
    const int document = b.group(b.field(QStringLiteral("VoucherID")));
    documentHeader(b, document, QStringLiteral("CustomerName"));
    BandBuilder foot = b.groupFooter(document);
    foot.line(0, 1, b.bodyWidth(), 0.5);
    // groupTotals adds the row as a side effect while its return value sets the band's height.
    foot.height(groupTotals(b, foot, document, columns, QStringLiteral("Document Total"), QStringLiteral("doc"), 3) + 3);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildSaleSlipH()
{
    DesignBuilder b(QStringLiteral("rpt_SaleSlipH"));
    // The ledger's columns carry the line: quantity in AccountNo, the typed
    // name in AccountTitle, rate in Debit, amount in Credit, Ref. No in
    // DrOrCr and the item in Description.
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("AccountNo"), ValueKind::Number},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("Debit"), ValueKind::Number},
               {QStringLiteral("Credit"), ValueKind::Number},
               {QStringLiteral("DrOrCr"), ValueKind::Text},
               {QStringLiteral("Description"), ValueKind::Text}});
    companyCaptionFooterParameters(b, false);
    const Formula amount = numeric(b.field(QStringLiteral("Credit")));
    // The 290 is 60 + 70 + 80 + 80. Amount is not the last column here, so the document total goes
    // through groupTotals, which finds it by index; lastColumnLine would put it under Ref. No.
    const std::vector<ListColumn> columns = {
        {QStringLiteral("Item"), b.bodyWidth() - 290, b.field(QStringLiteral("Description")), Align::Left, {}, {}, {},
         true},
        {QStringLiteral("Qty"), 60, shortValue(b.field(QStringLiteral("AccountNo"))), Align::Right},
        {QStringLiteral("Rate"), 70, b.field(QStringLiteral("Debit")), Align::Right, money()},
        {QStringLiteral("Amount"), 80, amount, Align::Right, money(), amount},
        {QStringLiteral("Ref. No"), 80, b.field(QStringLiteral("DrOrCr"))},
    };
    buildListReport(b, columns, companyCaptionFooter());
    const int document = b.group(b.field(QStringLiteral("VoucherID")));
    // The heading's party is the typed name, which this data carries in AccountTitle.
    documentHeader(b, document, QStringLiteral("AccountTitle"));
    BandBuilder foot = b.groupFooter(document);
    foot.line(0, 1, b.bodyWidth(), 0.5);
    foot.height(groupTotals(b, foot, document, columns, QStringLiteral("Document Total"), QStringLiteral("doc"), 3) + 3);
    return b.build();
}

namespace {

// The columns of the lines under an item: date, number, party, quantity,
// rate and amount.
void itemLineColumns(DesignBuilder& d)
{
    // Run this on the builder before itemLinesLayout, which reads these fields by name. The party
    // of its lines comes from BankAccountTitle.
    d.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("BankAccountTitle"), ValueKind::Text},
               {QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("Qty"), ValueKind::Number},
               {QStringLiteral("Rate"), ValueKind::Number},
               {QStringLiteral("ActualAmount"), ValueKind::Number},
               {QStringLiteral("InUnit"), ValueKind::Text}});
    companyCaptionFooterParameters(d, true);
}

// The item's lines with the item's quantity (in packs by the quantity mode)
// and amount under them. `perItem` groups by item, else one group for all.
std::shared_ptr<const ReportDesign> itemLinesLayout(DesignBuilder& b, bool perItem)
{
    // The unformatted quantity is kept apart from the shown one, because sums need the plain
    // number and packs are applied only to the result.
    const Formula qty = numeric(b.field(QStringLiteral("Qty")));
    const Formula packSize = b.field(QStringLiteral("InUnit"));
    const Formula amount = numeric(b.field(QStringLiteral("ActualAmount")));
    // The party column gives up 305, the sum of the other five widths. The code below addresses
    // party, quantity and amount as columns 2, 3 and 5, so reordering this list means changing
    // those indexes too.
    const std::vector<ListColumn> columns = {
        {QStringLiteral("Date"), 60, b.field(QStringLiteral("VoucherDate"))},
        {QStringLiteral("V.No"), 55, b.field(QStringLiteral("VoucherNo"))},
        {QStringLiteral("Party"), b.bodyWidth() - 305, b.field(QStringLiteral("BankAccountTitle")), Align::Left, {}, {},
         {}, true},
        {QStringLiteral("Qty"), 55, quantityShown(qty, packSize, kQuantityMode), Align::Right},
        {QStringLiteral("Rate"), 65, b.field(QStringLiteral("Rate")), Align::Right, money()},
        {QStringLiteral("Amount"), 70, amount, Align::Right, money(), perItem ? amount : Formula{}},
    };
    // One item's totals are its group's; several items' also the report's.
    buildListReport(b, columns, companyCaptionFooter());
    const std::vector<double> lefts = leftsOf(columns);
    if (perItem) {
        // The report's quantity adds different items' units: shown in loose
        // units only.
        const Formula allQty = b.sum(QStringLiteral("allQty"), qty);
        // Mode 1 leaves the cell empty, since no single pack size fits a sum over several items.
        // Any other value, including one that does not convert to a number, shows the plain sum:
        // 12 of one item and 30 of another print as 42.
        const Formula looseTotal = [allQty](const EvalContext& c) {
            return c.parameter(kQuantityMode).toInt() == 1 ? QVariant() : QVariant(shortNumber(numberOf(allQty(c))));
        };
        b.reportFooter().text(QRectF(lefts[3] + 2, 5, columns[3].width - 4, kLineHeight), looseTotal,
                              bold(8, Align::Right));
    }

    // A constant key puts every line in one group. Grouping by ItemID keeps two items apart even
    // when their names are equal.
    const int item = b.group(perItem ? b.field(QStringLiteral("ItemID")) : constant(1));
    BandBuilder head = b.groupHeader(item);
    head.height(kLineHeight + 5);
    const Formula name = b.field(QStringLiteral("ItemName"));
    // The single group prefixes the name with "Item: ", and it shows just one name, so that form
    // expects data for one item only.
    head.text(QRectF(2, 4, b.bodyWidth() - 4, kLineHeight - 1),
              perItem ? name
                      : Formula([name](const EvalContext& c) { return QVariant(QStringLiteral("Item: ") + name(c).toString()); }),
              bold(9));

    const Formula itemQty = b.sum(QStringLiteral("itemQty"), qty, item);
    const Formula itemAmount = b.sum(QStringLiteral("itemAmount"), amount, item);
    BandBuilder foot = b.groupFooter(item);
    foot.height(kLineHeight + 6);
    // The rule starts at the quantity column, because the totals stand only from there rightwards.
    foot.line(lefts[3], 1, b.bodyWidth(), 0.5);
    foot.label(QRectF(lefts[2] + 2, 3, columns[2].width - 4, kLineHeight - 2),
               perItem ? QStringLiteral("Item Total") : QStringLiteral("Total"), bold(8, Align::Right));
    // The sum is formatted with one InUnit value, which relies on the item's lines sharing a pack
    // size.
    foot.text(QRectF(lefts[3] + 2, 3, columns[3].width - 4, kLineHeight - 2),
              quantityShown(itemQty, packSize, kQuantityMode), bold(8, Align::Right));
    foot.text(QRectF(lefts[5] + 2, 3, columns[5].width - 4, kLineHeight - 2), itemAmount, bold(8, Align::Right),
              money(false));
    foot.last().format.blankWhenZero = false;
    return b.build();
}

} // namespace

// Gives each item its own heading and total, followed by report totals for amount and loose
// quantity.
std::shared_ptr<const ReportDesign> buildInvoiceC()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceC"));
    itemLineColumns(b);
    return itemLinesLayout(b, true);
}

// Uses one group for the whole list, so its footer is already the final total and the Amount
// column carries no report total that would repeat it.
std::shared_ptr<const ReportDesign> buildInvoiceD()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceD"));
    itemLineColumns(b);
    return itemLinesLayout(b, false);
}

} // namespace orvex::reportlib
