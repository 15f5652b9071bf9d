/*
 * Builds report designs that list items with their quantities and amounts, some of them grouped.
 * Each build function declares its columns and parameters, describes its numeric columns once as a
 * list of Figure, and hands that list to buildSummary, which makes the list and then adds the
 * quantity totals. Grouped designs pass the same figures and leading width on to addGroup, so
 * group totals stand under the columns they sum. The formulas are closures that run later against
 * an EvalContext for each value, not while the design is being built.
 */
#include "ItemSummaryDesigns.h"

#include "DocumentParts.h"
#include "ListLayout.h"

#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

constexpr double kLineHeight = 13;

// A quantity as a number in the mode parameter's unit: packs of the pack size
// when the mode is 1 ("PACKS QTY") and the pack holds more than one, else as
// stored. Without a mode parameter, as stored.
Formula quantityInMode(Formula qty, Formula packSize, int modeParameter)
{
    // The formulas are captured by copy because the closure outlives this call and runs when the
    // report is evaluated.
    return [qty, packSize, modeParameter](const EvalContext& c) {
        const double quantity = numberOf(qty(c));
        const double pack = numberOf(packSize(c));
        // A modeParameter of 0 means the design has no mode. Testing pack > 1 also keeps a pack
        // size of 0 out of the division. With mode 1, 30 pieces in packs of 12 give 2.5; with a
        // pack size of 1 or 0 the result stays 30.
        const bool inPacks = modeParameter > 0 && c.parameter(modeParameter).toInt() == 1 && pack > 1;
        return QVariant(inPacks ? quantity / pack : quantity);
    };
}

// A quantity shown with as few decimals as it needs; "0" on a totals line.
Formula quantityText(Formula value, bool zeroShown)
{
    return [value, zeroShown](const EvalContext& c) {
        const double number = numberOf(value(c));
        // Detail cells pass false and get an empty value for zero, which keeps the rows
        // uncluttered; totals pass true so that a zero sum still prints.
        if (number == 0 && !zeroShown)
            return QVariant();
        return QVariant(shortNumber(number));
    };
}

ListTexts summaryTexts()
{
    // The numbers are one-based positions in the lists of summaryParameters. Both of its variants
    // start with the same three texts, so one set of numbers serves every design here.
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    texts.totalCaption = QStringLiteral("Grand Total");
    return texts;
}

// One figure column of a summary: its heading, width and value, summed into
// the report's totals (and into the group's when the layout has groups).
struct Figure {
    QString heading;
    // Also the step by which the totals move right from column to column, so one width places both
    // a column and its totals.
    double width;
    Formula value;
    bool quantity;   // shown as a quantity, else as money
};

std::vector<ListColumn> listColumns(const std::vector<ListColumn>& leading, const std::vector<Figure>& figures)
{
    // The leading columns come first and the figures keep their order. addQuantityTotals and
    // addGroup work out their positions from that same order, so it must not change here alone.
    std::vector<ListColumn> columns = leading;
    for (const Figure& f : figures) {
        ListColumn column;
        column.caption = f.heading;
        column.width = f.width;
        column.align = Align::Right;
        if (f.quantity) {
            // Totalled by addQuantityTotals: the list's totals line shows money.
            column.value = quantityText(f.value, false);
            column.format = countFormat();
        } else {
            column.value = numeric(f.value);
            // Setting total is what puts a money column on the list's own totals line; a quantity
            // column leaves it unset, otherwise its sum would be printed there as money too.
            column.total = f.value;
            column.format = moneyFormat(true);
        }
        columns.push_back(column);
    }
    return columns;
}

// The quantity totals on the list's totals line, as few decimals as they need.
void addQuantityTotals(DesignBuilder& b, double leadingWidth, const std::vector<Figure>& figures)
{
    BandBuilder footer = b.reportFooter();
    // x and index advance for money figures too, although nothing is drawn for them; otherwise a
    // quantity after a money column would land under the wrong heading. In buildInvoiceJ, Qty
    // starts at the leading width and Bonus 50 further right, and their sums are named quantity0
    // and quantity1.
    double x = leadingWidth;
    int index = 0;
    for (const Figure& f : figures) {
        if (f.quantity) {
            // Without a level the sum belongs to the whole report; addGroup passes its level to
            // get sums per group. The value is summed after any conversion to packs, so the total
            // is in the same unit as the rows.
            const Formula total = b.sum(QStringLiteral("quantity%1").arg(index), f.value);
            footer.text(QRectF(x + 2, 5, f.width - 4, kLineHeight), quantityText(total, true), bold(8, Align::Right));
        }
        x += f.width;
        ++index;
    }
}

// The list of a summary: the leading text columns, then the figures, each
// totalled at the end.
void buildSummary(DesignBuilder& b, const std::vector<ListColumn>& leading, const std::vector<Figure>& figures)
{
    buildListReport(b, listColumns(leading, figures), summaryTexts());
    // The figures begin where the leading columns end, so their widths are added up to find the x
    // of the first total.
    double width = 0;
    for (const ListColumn& column : leading)
        width += column.width;
    addQuantityTotals(b, width, figures);
}

// A group over the list: its header names the group (when `name` is set),
// its footer totals the figures of the group's rows under their columns.
void addGroup(DesignBuilder& b, Formula key, Formula name, const QString& totalCaption, double leadingWidth,
              const std::vector<Figure>& figures)
{
    // The level returned here ties the header, the footer and the sums to the same group.
    const int level = b.group(key);
    // An empty formula means no header band at all, as in buildAreaWiseSummarizeB, where each row
    // already names its area.
    if (name) {
        BandBuilder head = b.groupHeader(level);
        head.height(kLineHeight + 4);
        head.text(QRectF(2, 3, b.bodyWidth() - 4, kLineHeight), name, bold(9));
    }
    BandBuilder foot = b.groupFooter(level);
    foot.height(kLineHeight + 6);
    // The rule starts at the leading width, so it runs above the totals only and not above the
    // caption.
    foot.line(leadingWidth, 1, b.bodyWidth(), 0.5);
    foot.label(QRectF(2, 3, leadingWidth - 4, kLineHeight), totalCaption, bold(8, Align::Right));
    double x = leadingWidth;
    int index = 0;
    for (const Figure& f : figures) {
        // The names start again at group0 in each call; the designs here call addGroup once per
        // builder.
        const Formula total = b.sum(QStringLiteral("group%1").arg(index++), f.value, level);
        const QRectF rect(x + 2, 3, f.width - 4, kLineHeight);
        if (f.quantity) {
            foot.text(rect, quantityText(total, true), bold(8, Align::Right));
        } else {
            foot.text(rect, total, bold(8, Align::Right), moneyFormat());
            foot.last().format = moneyFormat();
        }
        x += f.width;
    }
}

void summaryParameters(DesignBuilder& b, bool quantityMode)
{
    // QuantityMode must stay fourth: the designs that ask for it pass the literal 4 to
    // quantityInMode. Designs without it show quantities as stored.
    if (quantityMode)
        b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                      {QStringLiteral("Caption"), ValueKind::Text},
                      {QStringLiteral("Footer"), ValueKind::Text},
                      {QStringLiteral("QuantityMode"), ValueKind::WholeNumber}});
    else
        b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                      {QStringLiteral("Caption"), ValueKind::Text},
                      {QStringLiteral("Footer"), ValueKind::Text}});
}

// The item and area designs' rows: the area, the item, quantity, bonus and
// goods value.
std::vector<Figure> areaFigures(DesignBuilder& b)
{
    // The widths add up to 70 + 60 + 85 = 215, the number both area designs subtract from the body
    // width; change them together. The fields come from areaColumns, which both callers run first.
    return {
        {QStringLiteral("Qty"), 70, numeric(b.field(QStringLiteral("QTY"))), true},
        {QStringLiteral("Bonus"), 60, numeric(b.field(QStringLiteral("Bonus"))), true},
        {QStringLiteral("Amount"), 85, numeric(b.field(QStringLiteral("Amount"))), false},
    };
}

void areaColumns(DesignBuilder& b)
{
    // The item arrives under the name SectorTitle here, and that is the field the area designs
    // print in their Item column.
    b.columns({{QStringLiteral("AreaID"), ValueKind::WholeNumber},
               {QStringLiteral("AreaTitle"), ValueKind::Text},
               {QStringLiteral("SectorID"), ValueKind::WholeNumber},
               {QStringLiteral("SectorTitle"), ValueKind::Text},
               {QStringLiteral("QTY"), ValueKind::Number},
               {QStringLiteral("Bonus"), ValueKind::Number},
               {QStringLiteral("Amount"), ValueKind::Number},
               {QStringLiteral("InUnit"), ValueKind::Text}});
    summaryParameters(b, false);
}

// The area's name; parties without an area stand under "(no area)".
Formula areaName(DesignBuilder& b)
{
    const Formula name = b.field(QStringLiteral("AreaTitle"));
    return [name](const EvalContext& c) {
        // A null value also converts to an empty string, so missing and empty names both get the
        // substitute text. Grouping goes by AreaID and is not affected by it.
        const QString text = name(c).toString();
        return QVariant(text.isEmpty() ? QStringLiteral("(no area)") : text);
    };
}

} // namespace

std::shared_ptr<const ReportDesign> buildInvoiceE()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceE"));
    b.columns({{QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("Qty"), ValueKind::Number},
               {QStringLiteral("Amount"), ValueKind::Number},
               {QStringLiteral("InUnit"), ValueKind::Text}});
    summaryParameters(b, true);
    const Formula pack = b.field(QStringLiteral("InUnit"));
    // The two widths make 200, which is subtracted from the body width below so that the item name
    // takes whatever is left.
    const std::vector<Figure> figures = {
        {QStringLiteral("Qty"), 90, quantityInMode(b.field(QStringLiteral("Qty")), pack, 4), true},
        {QStringLiteral("Amount"), 110, numeric(b.field(QStringLiteral("Amount"))), false},
    };
    buildSummary(b, {{QStringLiteral("Item"), b.bodyWidth() - 200, b.field(QStringLiteral("ItemName")),
                                  Align::Left, {}, {}, {}, true}},
                                figures);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildInvoiceJ()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceJ"));
    b.columns({{QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("InUnit"), ValueKind::Text},
               {QStringLiteral("Qty"), ValueKind::Number},
               {QStringLiteral("Bonus"), ValueKind::Number},
               {QStringLiteral("ActualAmount"), ValueKind::Number},
               {QStringLiteral("STaxAmount"), ValueKind::Number},
               {QStringLiteral("GrossAmount"), ValueKind::Number},
               {QStringLiteral("DiscAmount"), ValueKind::Number},
               {QStringLiteral("NetAmount"), ValueKind::Number}});
    summaryParameters(b, true);
    const Formula pack = b.field(QStringLiteral("InUnit"));
    const std::vector<Figure> figures = {
        {QStringLiteral("Qty"), 50, quantityInMode(b.field(QStringLiteral("Qty")), pack, 4), true},
        {QStringLiteral("Bonus"), 45, quantityInMode(b.field(QStringLiteral("Bonus")), pack, 4), true},
        {QStringLiteral("Amount"), 62, numeric(b.field(QStringLiteral("ActualAmount"))), false},
        {QStringLiteral("S.Tax"), 52, numeric(b.field(QStringLiteral("STaxAmount"))), false},
        {QStringLiteral("Gross"), 62, numeric(b.field(QStringLiteral("GrossAmount"))), false},
        {QStringLiteral("Discount"), 55, numeric(b.field(QStringLiteral("DiscAmount"))), false},
        {QStringLiteral("Net"), 64, numeric(b.field(QStringLiteral("NetAmount"))), false},
    };
    // The widths are added up rather than written as a number: here they come to 390, and changing
    // one figure resizes the item column by itself.
    double used = 0;
    for (const Figure& f : figures)
        used += f.width;
    buildSummary(b, {{QStringLiteral("Item"), b.bodyWidth() - used, b.field(QStringLiteral("ItemName")),
                                  Align::Left, {}, {}, {}, true}},
                                figures);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildInvoiceF()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceF"));
    b.columns({{QStringLiteral("GroupID"), ValueKind::WholeNumber},
               {QStringLiteral("GroupName"), ValueKind::Text},
               {QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("Qty"), ValueKind::Number},
               {QStringLiteral("Amount"), ValueKind::Number},
               {QStringLiteral("InUnit"), ValueKind::Text}});
    summaryParameters(b, true);
    const Formula pack = b.field(QStringLiteral("InUnit"));
    const std::vector<Figure> figures = {
        {QStringLiteral("Qty"), 90, quantityInMode(b.field(QStringLiteral("Qty")), pack, 4), true},
        {QStringLiteral("Amount"), 110, numeric(b.field(QStringLiteral("Amount"))), false},
    };
    // 200 is the width of the two figures, 90 + 110. The same leading width goes to the list and
    // to addGroup, which keeps the group totals under the columns.
    const double leading = b.bodyWidth() - 200;
    buildSummary(b, {{QStringLiteral("Item"), leading, b.field(QStringLiteral("ItemName")), Align::Left,
                                  {}, {}, {}, true}},
                                figures);
    const Formula name = b.field(QStringLiteral("GroupName"));
    // GroupID is the key and GroupName only the header's text, so two groups that share a name are
    // still totalled apart.
    addGroup(b, b.field(QStringLiteral("GroupID")),
             [name](const EvalContext& c) {
                 const QString text = name(c).toString();
                 return QVariant(text.isEmpty() ? QStringLiteral("(no group)") : text);
             },
             QStringLiteral("Group Total"), leading, figures);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildAreaWiseSummarizeA()
{
    DesignBuilder b(QStringLiteral("rpt_AreaWiseSummarizeA"));
    areaColumns(b);
    const std::vector<Figure> figures = areaFigures(b);
    const double leading = b.bodyWidth() - 215;
    // The area is not a column here; addGroup prints it as a heading above its items.
    buildSummary(b, {{QStringLiteral("Item"), leading, b.field(QStringLiteral("SectorTitle")), Align::Left,
                                  {}, {}, {}, true}},
                                figures);
    addGroup(b, b.field(QStringLiteral("AreaID")), areaName(b), QStringLiteral("Area Total"), leading, figures);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildAreaWiseSummarizeB()
{
    DesignBuilder b(QStringLiteral("rpt_AreaWiseSummarizeB"));
    areaColumns(b);
    const std::vector<Figure> figures = areaFigures(b);
    const double areaWidth = 130;
    // Area and item share this width, 130 for the area and the rest for the item, so the figures
    // start at the same x as in buildAreaWiseSummarizeA. addGroup needs the sum of both columns,
    // not the item's width alone.
    const double leading = b.bodyWidth() - 215;
    buildSummary(b, {{QStringLiteral("Area"), areaWidth, areaName(b)},
                                 {QStringLiteral("Item"), leading - areaWidth, b.field(QStringLiteral("SectorTitle")),
                                  Align::Left, {}, {}, {}, true}},
                                figures);
    // The empty name suppresses the group header; the group remains for its Area Total line.
    addGroup(b, b.field(QStringLiteral("AreaID")), {}, QStringLiteral("Area Total"), leading, figures);
    return b.build();
}

} // namespace orvex::reportlib
