/*
 * Assembles a ReportDesign through chained calls. DesignBuilder owns the design and fills in its
 * paper, columns, groups and summaries, while a BandBuilder adds items to one band of it. Values
 * go in as formulas, which are evaluated against an EvalContext only when a band is laid out or
 * measured. Column names and summaries are turned into positions while building, so columns must
 * be declared before field() asks for them.
 */
#include "DesignBuilder.h"

#include "EvalContext.h"
#include "ReportError.h"
#include "ReportValues.h"

#include <QLocale>

namespace orvex::report {

TextStyle plain(double size, Align align)
{
    TextStyle style;
    style.size = size;
    style.align = align;
    return style;
}

TextStyle bold(double size, Align align)
{
    TextStyle style = plain(size, align);
    style.bold = true;
    return style;
}

TextStyle urdu(double size, Align align)
{
    TextStyle style = plain(size, align);
    style.urdu = true;
    return style;
}

Formula constant(const QVariant& value)
{
    return [value](const EvalContext&) { return value; };
}

Formula parameter(int position)
{
    // Only the position is captured; the value is looked up at each evaluation, so one design
    // serves different parameter values.
    return [position](const EvalContext& context) { return context.parameter(position); };
}

Formula reportTitle()
{
    return [](const EvalContext& context) { return QVariant(context.title()); };
}

Formula pageNumberText()
{
    return [](const EvalContext& context) {
        // Without a known total the text is "Page 3"; with a total of 7 it is "Page 3 of 7".
        const int total = context.totalPages();
        if (total <= 0)
            return QVariant(QStringLiteral("Page %1").arg(context.pageNumber()));
        return QVariant(QStringLiteral("Page %1 of %2").arg(context.pageNumber()).arg(total));
    };
}

Formula printDateText()
{
    // The C locale keeps the month names in English whatever the system's language.
    return [](const EvalContext& context) {
        return QVariant(QStringLiteral("Printed on: ")
                        + QLocale::c().toString(context.printDate(), QStringLiteral("dd-MMM-yyyy")));
    };
}

// A minimum rather than a fixed height: layoutBand() starts from it and makes the band taller when
// an item ends lower.
BandBuilder& BandBuilder::height(double points)
{
    m_band.height = points;
    return *this;
}

BandBuilder& BandBuilder::add(DesignItem item)
{
    m_band.items.push_back(std::move(item));
    return *this;
}

BandBuilder& BandBuilder::text(const QRectF& rect, Formula value, TextStyle style, ValueFormat format)
{
    DesignItem item;
    item.kind = ItemKind::Text;
    item.rect = rect;
    item.value = std::move(value);
    item.style = style;
    item.format = std::move(format);
    return add(std::move(item));
}

BandBuilder& BandBuilder::growingText(const QRectF& rect, Formula value, TextStyle style)
{
    // text() appends the item, so back() on the next line is the one just added.
    text(rect, std::move(value), style);
    m_band.items.back().canGrow = true;
    return *this;
}

BandBuilder& BandBuilder::label(const QRectF& rect, const QString& caption, TextStyle style)
{
    return text(rect, constant(caption), style);
}

BandBuilder& BandBuilder::line(double x1, double y, double x2, double penWidth)
{
    DesignItem item;
    item.kind = ItemKind::Line;
    // The rectangle has no height, and its width is x2 - x1. When that is zero or less,
    // layoutBand() moves the right end to the band's width, so line(0, y, 0, pen) is drawn across
    // the whole band.
    item.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    item.penWidth = penWidth;
    return add(std::move(item));
}

BandBuilder& BandBuilder::box(const QRectF& rect, double penWidth)
{
    DesignItem item;
    item.kind = ItemKind::Box;
    item.rect = rect;
    item.penWidth = penWidth;
    return add(std::move(item));
}

// The formula must give a QByteArray; for any other type layoutBand() gets empty bytes and places
// no picture.
BandBuilder& BandBuilder::picture(const QRectF& rect, Formula value)
{
    DesignItem item;
    item.kind = ItemKind::Picture;
    item.rect = rect;
    item.value = std::move(value);
    return add(std::move(item));
}

BandBuilder& BandBuilder::barcode(const QRectF& rect, Formula value, int symbology)
{
    DesignItem item;
    item.kind = ItemKind::Barcode;
    item.rect = rect;
    item.value = std::move(value);
    item.barcodeSymbology = symbology;
    return add(std::move(item));
}

BandBuilder& BandBuilder::suppressWhen(Condition condition)
{
    // Holds for the whole band, its sub-reports included, and a second call replaces the first
    // condition. A single item is suppressed through last() instead.
    m_band.suppress = std::move(condition);
    return *this;
}

BandBuilder& BandBuilder::subReport(const QString& name)
{
    // Sub-reports follow the band's own block in the order they are added here. A name the report
    // cannot resolve is skipped when the band is printed.
    m_band.subReports.push_back(name);
    return *this;
}

// The flag travels on the band's block, so it has an effect only if the band has a height or an
// item; a band with neither gives no block.
BandBuilder& BandBuilder::newPageBefore()
{
    m_band.newPageBefore = true;
    return *this;
}

BandBuilder& BandBuilder::newPageAfter()
{
    m_band.newPageAfter = true;
    return *this;
}

DesignItem& BandBuilder::last()
{
    // Checked first because back() on an empty list is undefined.
    if (m_band.items.empty())
        throw ReportError(QStringLiteral("The band has no item yet."));
    return m_band.items.back();
}

DesignBuilder::DesignBuilder(const QString& name) : m_design(std::make_shared<ReportDesign>())
{
    m_design->name = name;
}

DesignBuilder& DesignBuilder::columns(std::initializer_list<ColumnDef> columns)
{
    m_design->columns.assign(columns.begin(), columns.end());
    return *this;
}

DesignBuilder& DesignBuilder::parameters(std::initializer_list<ParameterDef> parameters)
{
    m_design->parameters.assign(parameters.begin(), parameters.end());
    return *this;
}

DesignBuilder& DesignBuilder::paper(QPageSize::PageSizeId size, bool landscape)
{
    m_design->paper.size = size;
    m_design->paper.landscape = landscape;
    return *this;
}

DesignBuilder& DesignBuilder::paper(const QSizeF& points)
{
    // A custom size is taken as given, width first. Landscape is cleared because bodyWidth() would
    // otherwise swap the two sides.
    m_design->paper.customSize = points;
    m_design->paper.landscape = false;
    return *this;
}

DesignBuilder& DesignBuilder::labelGrid(int across, int down, const QSizeF& pitch)
{
    // A count of zero or less becomes 1, so the grid has at least one label.
    m_design->labels = LabelGrid{std::max(1, across), std::max(1, down), pitch};
    return *this;
}

DesignBuilder& DesignBuilder::margins(const QMarginsF& points)
{
    m_design->paper.margins = points;
    return *this;
}

DesignBuilder& DesignBuilder::subReport(const QString& name, std::shared_ptr<const ReportDesign> design)
{
    m_design->subReports[name] = std::move(design);
    return *this;
}

int DesignBuilder::columnPosition(const QString& column) const
{
    const int position = m_design->columnIndex(column);
    if (position < 0)
        throw ReportError(QStringLiteral("The design %1 has no column %2.").arg(m_design->name, column));
    return position;
}

Formula DesignBuilder::field(const QString& column) const
{
    // The name is resolved now, so an unknown column throws while the design is being built, not
    // while it prints.
    const int position = columnPosition(column);
    return [position](const EvalContext& context) { return context.field(position); };
}

int DesignBuilder::group(Formula key)
{
    Group group;
    group.key = std::move(key);
    m_design->groups.push_back(std::move(group));
    // The level is the order of the calls, 0 being the outermost group. When a key changes,
    // BandStream closes and reopens that level and all deeper ones.
    return int(m_design->groups.size()) - 1;
}

BandBuilder DesignBuilder::groupHeader(int level)
{
    return BandBuilder(m_design->groups.at(std::size_t(level)).header);
}

BandBuilder DesignBuilder::groupFooter(int level)
{
    return BandBuilder(m_design->groups.at(std::size_t(level)).footer);
}

Formula DesignBuilder::summary(const QString& name, SummaryKind kind, Formula value, int resetGroup)
{
    if (m_design->summaryIndex(name) >= 0)
        throw ReportError(QStringLiteral("The design %1 has two summaries named %2.").arg(m_design->name, name));
    Summary summary;
    summary.name = name;
    summary.kind = kind;
    summary.value = std::move(value);
    // BandStream clears a summary when a group starts at this level or further out. With 1, a new
    // group at level 0 or 1 clears it; with 0, only level 0 does; with -1 it is never cleared and
    // runs over the whole report.
    summary.resetGroup = resetGroup;
    m_design->summaries.push_back(std::move(summary));
    // Summaries are only appended, so this position stays valid for the formula returned.
    const int index = int(m_design->summaries.size()) - 1;
    return [index](const EvalContext& context) { return context.summary(index); };
}

Formula DesignBuilder::sum(const QString& name, Formula value, int resetGroup)
{
    return summary(name, SummaryKind::Sum, std::move(value), resetGroup);
}

Formula DesignBuilder::count(const QString& name, int resetGroup)
{
    // With no value formula, BandStream counts every row as it takes 1 for the value.
    return summary(name, SummaryKind::Count, {}, resetGroup);
}

double DesignBuilder::bodyWidth() const
{
    // Reads the paper and margins as they stand now, so set both first. A4 is 595 by 842 points:
    // in landscape with side margins of 36 the body is 842 - 72 = 770 wide.
    QSizeF size = pageSizeOf(m_design->paper).size(QPageSize::Point);
    if (m_design->paper.landscape)
        size.transpose();
    return size.width() - m_design->paper.margins.left() - m_design->paper.margins.right();
}

std::shared_ptr<const ReportDesign> DesignBuilder::build()
{
    // Hands out the builder's own design, not a copy, so later calls on this builder would still
    // change it.
    return m_design;
}

} // namespace orvex::report
