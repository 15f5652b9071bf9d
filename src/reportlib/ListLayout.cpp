/*
 * Lays out a list report from its columns and texts, filling the page header, detail, report
 * footer and page footer. The columns are fitted to the body first, and the bands then step
 * through the same widths, so headings, cells and totals share their left edges. Values and
 * conditions stay formulas that run later with an EvalContext, which is why the lambdas kept in
 * the design hold copies. Optional footer lines are laid out once per possible position, and the
 * copies that do not apply are suppressed at run time.
 */
#include "ListLayout.h"

#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

constexpr double kRowHeight = 13;
constexpr double kHeadingHeight = 16;

// Places one cell of a column in a band. The format is set on the item afterwards because
// growingText is not given one.
void addCell(BandBuilder& band, const QRectF& rect, const ListColumn& column, Formula value)
{
    TextStyle style = plain(8, column.align);
    if (column.grows)
        band.growingText(rect, value, style);
    else
        band.text(rect, value, style, column.format);
    band.last().format = column.format;
    // A cell that may turn bold is laid out twice in the same rectangle with opposite suppress
    // conditions, so exactly one copy prints. Both copies need the same value, format and growth,
    // or a row would differ by more than its weight.
    if (column.boldWhen) {
        const Condition boldWhen = column.boldWhen;
        band.last().suppress = boldWhen;
        TextStyle strong = bold(8, column.align);
        band.text(rect, value, strong, column.format);
        band.last().canGrow = column.grows;
        band.last().suppress = [boldWhen](const EvalContext& context) { return !boldWhen(context); };
    }
}

} // namespace

double numberOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0.0;
}

// Narrow tables keep their widths and are not stretched. Two columns of 300 on a body of 500 get
// the scale 500 / 600 and end at 250 each. The early return also covers an empty list, so the
// division has no zero divisor.
void fitColumns(std::vector<ListColumn>& columns, double bodyWidth)
{
    double total = 0;
    for (const ListColumn& column : columns)
        total += column.width;
    if (total <= bodyWidth || total <= 0)
        return;
    const double scale = bodyWidth / total;
    for (ListColumn& column : columns)
        column.width *= scale;
}

// Takes the columns by value because fitting changes their widths. The list must hold at least one
// column, since footer captions use columns.front() and summaries use columns.back().
void buildListReport(DesignBuilder& builder, std::vector<ListColumn> columns, const ListTexts& texts)
{
    const double width = builder.bodyWidth();
    fitColumns(columns, width);

    // Page header: company, title, caption, headings.
    BandBuilder header = builder.pageHeader();
    // y runs down the header and skips absent texts. With company and caption it reaches 22 + 17 +
    // 14 + 4 = 57, so the heading box covers 57 to 73 and the header is 75 high; without them the
    // header is 39 high.
    double y = 0;
    if (texts.companyParameter > 0) {
        header.text(QRectF(0, y, width, 20), parameter(texts.companyParameter), bold(15, Align::Center));
        y += 22;
    }
    header.text(QRectF(0, y, width, 16), reportTitle(), bold(12, Align::Center));
    y += 17;
    if (texts.captionParameter > 0 || texts.captionValue) {
        header.text(QRectF(0, y, width, 13),
                    texts.captionParameter > 0 ? parameter(texts.captionParameter) : texts.captionValue,
                    plain(9, Align::Center));
        y += 14;
    }
    y += 4;
    header.box(QRectF(0, y, width, kHeadingHeight), 0.8);
    double x = 0;
    for (const ListColumn& column : columns) {
        const QRectF cell(x + 2, y + 3, column.width - 4, kHeadingHeight - 4);
        if (column.heading)
            header.text(cell, column.heading, bold(8, column.align));
        else
            header.label(cell, column.caption, bold(8, column.align));
        x += column.width;
    }
    header.height(y + kHeadingHeight + 2);

    // Detail: one line per row.
    BandBuilder detail = builder.detail();
    detail.height(kRowHeight);
    x = 0;
    for (const ListColumn& column : columns) {
        addCell(detail, QRectF(x + 2, 2, column.width - 4, kRowHeight - 3), column, column.value);
        x += column.width;
    }

    // The lines above the totals, then the totals at the end of the report.
    BandBuilder footer = builder.reportFooter();
    footer.line(0, 2, width, 0.8);
    const std::vector<ListLine>& lines = texts.lines;
    const double lineStep = kRowHeight + 2;
    // Each line and the totals stand as high as the lines shown above them
    // allow: one copy per possible place, printed only in its own.
    const auto placedAt = [&lines](std::size_t before, std::size_t slot) -> Condition {
        std::vector<Condition> above;
        for (std::size_t i = 0; i < before; ++i)
            above.push_back(lines[i].shown);
        // Holds copies of the conditions above, because it runs after the caller's texts may be
        // gone. A line without a condition counts as shown.
        return [above, slot](const EvalContext& context) {
            std::size_t shown = 0;
            for (const Condition& condition : above)
                shown += !condition || condition(context) ? 1 : 0;
            return shown == slot;
        };
    };
    // Lines without a condition take up a place in every run, so a slot below their number cannot
    // occur and gets no copy.
    const auto firstSlot = [&lines](std::size_t before) {
        std::size_t always = 0;
        for (std::size_t i = 0; i < before; ++i)
            always += lines[i].shown ? 0 : 1;
        return always;
    };
    const auto suppressUnless = [](DesignItem& item, Condition placed, Condition shown) {
        item.suppress = [placed, shown](const EvalContext& context) {
            return !placed(context) || (shown && !shown(context));
        };
    };
    // Take three lines where only the second has a condition. For the third, firstSlot(2) gives 1,
    // so it gets copies in slots 1 and 2, at 5 + 15 = 20 and 5 + 30 = 35. If the second line is
    // hidden, one line is shown above and the copy at 20 prints; otherwise the copy at 35 does.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const ListLine& line = lines[l];
        const TextStyle captionStyle = line.strong ? bold(8) : plain(8);
        for (std::size_t slot = firstSlot(l); slot <= l; ++slot) {
            const Condition placed = placedAt(l, slot);
            const double top = 5 + double(slot) * lineStep;
            footer.text(QRectF(2, top, columns.front().width + (columns.size() > 1 ? columns[1].width : 0) - 4,
                               kRowHeight),
                        line.caption, captionStyle);
            suppressUnless(footer.last(), placed, line.shown);
            x = 0;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const ListColumn& column = columns[c];
                // A line may have fewer values than there are columns. x still advances past blank
                // cells, which keeps later figures under their own columns.
                if (c < line.values.size() && line.values[c]) {
                    footer.text(QRectF(x + 2, top, column.width - 4, kRowHeight), line.values[c],
                                line.strong ? bold(8, column.align) : plain(8, column.align), column.format);
                    footer.last().format = column.format;
                    suppressUnless(footer.last(), placed, line.shown);
                }
                x += column.width;
            }
        }
    }
    // A column's total: its rows' sum and the figures of the lines that are
    // shown and count in the totals.
    const auto withLines = [&lines](Formula rows, std::size_t c) -> Formula {
        std::vector<std::pair<Condition, Formula>> added;
        for (const ListLine& line : lines) {
            if (line.inTotals && c < line.values.size() && line.values[c])
                added.emplace_back(line.shown, line.values[c]);
        }
        if (added.empty())
            return rows;
        // With rows summing to 500 and a line of 40, the total is 540 when the line is shown and
        // 500 when it is hidden, so the printed total agrees with the figures above it.
        return [rows, added](const EvalContext& context) {
            double total = numberOf(rows(context));
            for (const auto& [shown, value] : added) {
                if (!shown || shown(context))
                    total += numberOf(value(context));
            }
            return QVariant(total);
        };
    };
    bool anyTotal = false;
    std::vector<std::pair<Formula, std::size_t>> totals;   // column's total and index
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].total) {
            totals.emplace_back(withLines(builder.sum(QStringLiteral("total%1").arg(c), columns[c].total), c), c);
            anyTotal = true;
        }
    }
    // The totals act as one more line below the others and get a copy per possible slot. Without
    // lines the loop runs once, at slot 0, and the items stay unsuppressed.
    for (std::size_t slot = firstSlot(lines.size()); anyTotal && slot <= lines.size(); ++slot) {
        const double top = 5 + double(slot) * lineStep;
        const Condition placed = lines.empty() ? Condition{} : placedAt(lines.size(), slot);
        auto only = [&placed](DesignItem& item) {
            if (placed)
                item.suppress = [placed](const EvalContext& context) { return !placed(context); };
        };
        for (const auto& [total, c] : totals) {
            double left = 0;
            for (std::size_t k = 0; k < c; ++k)
                left += columns[k].width;
            const ListColumn& column = columns[c];
            footer.text(QRectF(left + 2, top, column.width - 4, kRowHeight), total, bold(8, column.align),
                        column.format);
            // The column's format may blank zeros in the rows, but its total is printed even at
            // zero.
            footer.last().format.blankWhenZero = false;
            only(footer.last());
        }
        footer.label(QRectF(2, top, columns.front().width + (columns.size() > 1 ? columns[1].width : 0) - 4,
                            kRowHeight),
                     texts.totalCaption, bold(8));
        only(footer.last());
        footer.line(0, top + kRowHeight + 1, width, 0.8);
        only(footer.last());
    }
    const double linesHeight = double(lines.size()) * lineStep;
    // Room is reserved for every line, shown or not, so the count and summaries below keep a fixed
    // place. Two lines with totals give 5 + 30 + 13 + 2 = 50; with neither, 4 is enough for the
    // rule.
    double footerHeight = anyTotal ? 5 + linesHeight + kRowHeight + 2 : (lines.empty() ? 4 : 5 + linesHeight);
    if (!texts.countCaption.isEmpty()) {
        const Formula rows = texts.countedValue
                                 ? builder.summary(QStringLiteral("rowCount"), SummaryKind::Count, texts.countedValue)
                                 : builder.count(QStringLiteral("rowCount"));
        footer.text(QRectF(2, footerHeight + 2, width / 2, kRowHeight),
                    [rows, caption = texts.countCaption](const EvalContext& context) {
                        return QVariant(caption + QString::number(rows(context).toLongLong()));
                    },
                    bold(8));
        footerHeight += kRowHeight + 4;
    }
    if (!texts.summaries.empty()) {
        const double lastX = width - columns.back().width;
        for (const ListSummary& summary : texts.summaries) {
            footer.text(QRectF(2, footerHeight + 2, lastX - 4, kRowHeight), summary.caption, bold(8, Align::Right));
            footer.text(QRectF(lastX + 2, footerHeight + 2, columns.back().width - 4, kRowHeight), summary.value,
                        bold(8, Align::Right), summary.format);
            footer.last().format.blankWhenZero = false;
            footerHeight += kRowHeight + 2;
        }
    }
    footer.height(footerHeight);

    // Page footer: letter-head footer, print date, page number.
    BandBuilder pageFooter = builder.pageFooter();
    pageFooter.height(26);
    pageFooter.line(0, 2, width, 0.5);
    if (texts.footerParameter > 0)
        pageFooter.text(QRectF(0, 5, width * 0.5, 11), parameter(texts.footerParameter), plain(7.5));
    pageFooter.text(QRectF(width * 0.5, 5, width * 0.25, 11), printDateText(), plain(7.5, Align::Center));
    pageFooter.text(QRectF(width * 0.75, 5, width * 0.25, 11), pageNumberText(), plain(7.5, Align::Right));
}

// The numbers are the positions at which companyCaptionFooterParameters declares the parameters,
// so a change of order there must be repeated here.
ListTexts companyCaptionFooter(const QString& totalCaption)
{
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    texts.totalCaption = totalCaption;
    return texts;
}

void companyCaptionFooterParameters(report::DesignBuilder& builder, bool quantityMode)
{
    const ParameterDef company{QStringLiteral("CompanyName"), ValueKind::Text};
    const ParameterDef caption{QStringLiteral("Caption"), ValueKind::Text};
    const ParameterDef footer{QStringLiteral("Footer"), ValueKind::Text};
    // The quantity mode goes last so that positions 1 to 3 hold with or without it.
    if (quantityMode)
        builder.parameters({company, caption, footer, {QStringLiteral("QuantityMode"), ValueKind::WholeNumber}});
    else
        builder.parameters({company, caption, footer});
}

} // namespace orvex::reportlib
