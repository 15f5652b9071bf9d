#include "BandStream.h"

#include "EvalContext.h"
#include "Report.h"
#include "ReportFonts.h"
#include "ReportValues.h"

#include "platform/db/RecordSet.h"

#include <QImage>

#include <algorithm>

namespace orvex::report {

namespace {

int decimalsFor(const ValueFormat& format, const EvalContext& context)
{
    if (format.decimalsParameter > 0) {
        const QVariant value = context.parameter(format.decimalsParameter);
        if (!value.isNull())
            return std::clamp(int(value.toDouble()), 0, 6);
    }
    return format.decimals;
}

QByteArray pictureBytes(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return {};
}

} // namespace

// Moves the items that stand below a text that grew down by what it grew,
// so a name of two lines pushes the lines under it instead of running into
// them; a text that grew because it was itself pushed pushes on in turn.
// Returns the most any item was moved.
double pushDownBelowGrownTexts(std::vector<PlacedItem>& items, const std::vector<QRectF>& designed)
{
    constexpr double kTolerance = 0.01;
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return designed[a].top() < designed[b].top(); });
    std::vector<double> shift(items.size(), 0.0);
    double most = 0;
    for (std::size_t at = 0; at < order.size(); ++at) {
        const std::size_t i = order[at];
        for (std::size_t before = 0; before < at; ++before) {
            const std::size_t g = order[before];
            const double grown = items[g].rect.height() - designed[g].height();
            if (grown > kTolerance && designed[g].bottom() <= designed[i].top() + kTolerance)
                shift[i] = std::max(shift[i], shift[g] + grown);
        }
        most = std::max(most, shift[i]);
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].rect.translate(0, shift[i]);
    return most;
}

BandBlock layoutBand(const Band& band, const EvalContext& context, double width)
{
    BandBlock block;
    block.newPageBefore = band.newPageBefore;
    block.newPageAfter = band.newPageAfter;
    block.height = band.height;
    std::vector<QRectF> designed;   // each placed item's rectangle before it grew
    for (const DesignItem& item : band.items) {
        if (item.suppress && item.suppress(context))
            continue;
        PlacedItem placed;
        placed.kind = item.kind;
        placed.rect = item.rect;
        if (placed.rect.width() <= 0)
            placed.rect.setRight(width);   // a zero width spans the band
        placed.style = item.style;
        placed.penWidth = item.penWidth;
        placed.barcodeSymbology = item.barcodeSymbology;
        const QVariant value = item.value ? item.value(context) : QVariant();
        switch (item.kind) {
        case ItemKind::Text:
            placed.text = formatValue(value, item.format, decimalsFor(item.format, context));
            if (placed.text.isEmpty())
                continue;
            placed.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // A text of several lines (a name or an address typed on two
            // lines) is printed on its lines, like a growing text.
            if (item.canGrow || placed.text.contains(QLatin1Char('\n'))) {
                placed.wraps = true;
                placed.hangingIndent = leadingBlankWidth(placed.text, item.style);
                const double needed =
                    textHeight(placed.text, item.style, placed.rect.width(), placed.hangingIndent);
                if (needed > placed.rect.height())
                    placed.rect.setHeight(needed);
            } else {
                placed.style = fittedStyle(placed.text, item.style, placed.rect.width());
                // A text set smaller keeps the baseline of its neighbours.
                if (placed.style.size != item.style.size)
                    placed.rect.translate(0, textAscent(item.style) - textAscent(placed.style));
            }
            break;
        case ItemKind::Picture:
            placed.picture = pictureBytes(value);
            if (placed.picture.isEmpty())
                continue;
            break;
        case ItemKind::Barcode:
            placed.text = value.toString().trimmed();
            if (placed.text.isEmpty())
                continue;
            break;
        case ItemKind::Line:
        case ItemKind::Box:
            break;
        }
        QRectF design = item.rect;
        if (design.width() <= 0)
            design.setRight(width);
        designed.push_back(design);
        block.items.push_back(std::move(placed));
    }
    const double pushed = pushDownBelowGrownTexts(block.items, designed);
    if (pushed > 0)
        block.height += pushed;
    for (const PlacedItem& placed : block.items)
        block.height = std::max(block.height, placed.rect.bottom());
    return block;
}

namespace {

// True when a value printed in that format could take more than one line
// (only a text can hold a line break).
bool mayTakeSeveralLines(const QVariant& value, const ValueFormat& format)
{
    if (value.isNull())
        return false;
    if (format.prefix.contains(QLatin1Char('\n')) || format.suffix.contains(QLatin1Char('\n')))
        return true;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QByteArray:
    case QMetaType::QImage:
        return false;
    case QMetaType::QString:
        return value.toString().contains(QLatin1Char('\n'));
    default:
        return value.toString().contains(QLatin1Char('\n'));
    }
}

} // namespace

// Follows layoutBand() item by item. An item ends below the band's designed
// height only when it is a line or box drawn there, a text set smaller (it
// keeps its neighbours' baseline and so moves down) or a text that wraps; a
// text that grows pushes the items under it, and then the band is laid out.
// A number whose longest text fits its box is not formatted.
// Every other item is skipped: most rows of a long report are measured by
// reading their values, with nothing formatted or placed.
double measureBand(const Band& band, const EvalContext& context, double width)
{
    double height = band.height;
    for (const DesignItem& item : band.items) {
        QRectF rect = item.rect;
        if (rect.width() <= 0)
            rect.setRight(width);
        switch (item.kind) {
        case ItemKind::Line:
        case ItemKind::Box:
            if (rect.bottom() > height && !(item.suppress && item.suppress(context)))
                height = rect.bottom();
            continue;
        case ItemKind::Picture:
        case ItemKind::Barcode:
            if (rect.bottom() <= band.height)
                continue;
            return layoutBand(band, context, width).height;
        case ItemKind::Text:
            break;
        }
        QVariant value;
        bool valueRead = false;
        if (!item.canGrow && rect.bottom() + textAscent(item.style) <= band.height) {
            // Set smaller or not, a one-line text stays inside the band.
            value = item.value ? item.value(context) : QVariant();
            if (!mayTakeSeveralLines(value, item.format))
                continue;
            valueRead = true;
        }
        if (!item.canGrow && rect.bottom() <= band.height) {
            // A number short enough to fit its box keeps its size and its place.
            if (!valueRead) {
                value = item.value ? item.value(context) : QVariant();
                valueRead = true;
            }
            const std::optional<int> longest = longestNumberText(value, item.format, decimalsFor(item.format, context));
            if (longest && numberTextSurelyFits(*longest, item.style, rect.width()))
                continue;
        }
        if (item.suppress && item.suppress(context))
            continue;
        if (!valueRead)
            value = item.value ? item.value(context) : QVariant();
        QString text = formatValue(value, item.format, decimalsFor(item.format, context));
        if (text.isEmpty())
            continue;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (item.canGrow || text.contains(QLatin1Char('\n'))) {
            const double indent = leadingBlankWidth(text, item.style);
            if (textHeight(text, item.style, rect.width(), indent) > rect.height())
                return layoutBand(band, context, width).height;
            height = std::max(height, rect.bottom());
        } else {
            const TextStyle fitted = fittedStyle(text, item.style, rect.width());
            const double shift = fitted.size != item.style.size ? textAscent(item.style) - textAscent(fitted) : 0;
            height = std::max(height, rect.bottom() + shift);
        }
    }
    return height;
}

BandStream::BandStream(const Report& report, double width)
    : m_report(&report), m_width(width)
{
    const auto& design = report.design();
    m_groupKeys.resize(design.groups.size());
    m_sums.assign(design.summaries.size(), 0.0);
    m_counts.assign(design.summaries.size(), 0);
}

std::optional<BandBlock> BandStream::next()
{
    while (m_pending.empty() && m_phase != Phase::Done)
        refill();
    if (m_pending.empty())
        return std::nullopt;
    BandBlock block = std::move(m_pending.front());
    m_pending.pop_front();
    return block;
}

void BandStream::emitBand(const Band& band, int row, bool detail)
{
    EvalContext context(*m_report, row, m_sums, m_counts);
    if (band.suppress && band.suppress(context))
        return;
    if (band.height > 0 || !band.items.empty()) {
        if (m_measureOnly) {
            BandBlock measured;
            measured.height = measureBand(band, context, m_width);
            measured.newPageBefore = band.newPageBefore;
            measured.newPageAfter = band.newPageAfter;
            m_pending.push_back(std::move(measured));
        } else {
            m_pending.push_back(layoutBand(band, context, m_width));
        }
        m_pending.back().isDetail = detail;
        m_pending.back().isReportHeader = &band == &m_report->design().reportHeader;
    }
    for (const QString& name : band.subReports) {
        const Report* sub = m_report->subreport(name);
        if (!sub)
            continue;
        BandStream subStream(*sub, m_width);
        subStream.setMeasureOnly(m_measureOnly);
        // A sub-report flows in the body: its own report header is no
        // header of this report, and never goes above the page header.
        while (auto block = subStream.next()) {
            block->isReportHeader = false;
            m_pending.push_back(std::move(*block));
        }
    }
}

void BandStream::startGroup(int level)
{
    const auto& summaries = m_report->design().summaries;
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        if (summaries[i].resetGroup >= level) {
            m_sums[i] = 0;
            m_counts[i] = 0;
        }
    }
}

void BandStream::accumulate(int row)
{
    const auto& summaries = m_report->design().summaries;
    EvalContext context(*m_report, row, m_sums, m_counts);
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const Summary& summary = summaries[i];
        const QVariant value = summary.value ? summary.value(context) : QVariant(1);
        if (summary.kind == SummaryKind::Count) {
            if (!value.isNull())
                ++m_counts[i];
            continue;
        }
        if (value.isNull())
            continue;
        bool ok = false;
        const double x = value.toDouble(&ok);
        if (!ok)
            continue;
        switch (summary.kind) {
        case SummaryKind::Sum: m_sums[i] += x; break;
        case SummaryKind::Maximum: m_sums[i] = m_counts[i] == 0 ? x : std::max(m_sums[i], x); break;
        case SummaryKind::Minimum: m_sums[i] = m_counts[i] == 0 ? x : std::min(m_sums[i], x); break;
        case SummaryKind::Count: break;
        }
        ++m_counts[i];
    }
}

void BandStream::refill()
{
    const auto& design = m_report->design();
    const int rows = m_report->rowCount();
    const int levels = int(design.groups.size());
    switch (m_phase) {
    case Phase::Start:
        emitBand(design.reportHeader, rows > 0 ? 0 : -1);
        m_phase = Phase::Rows;
        return;
    case Phase::Rows: {
        if (m_row >= rows) {
            m_phase = Phase::End;
            return;
        }
        const int row = m_row;
        EvalContext context(*m_report, row, m_sums, m_counts);
        int changed = levels;
        std::vector<QVariant> keys(static_cast<std::size_t>(levels));
        for (int level = 0; level < levels; ++level) {
            const auto& key = design.groups[std::size_t(level)].key;
            keys[std::size_t(level)] = key ? key(context) : QVariant();
            if (changed == levels && (row == 0 || keys[std::size_t(level)] != m_groupKeys[std::size_t(level)]))
                changed = level;
        }
        if (row > 0) {
            for (int level = levels - 1; level >= changed; --level)
                emitBand(design.groups[std::size_t(level)].footer, row - 1);
        }
        for (int level = changed; level < levels; ++level) {
            startGroup(level);
            m_groupKeys[std::size_t(level)] = keys[std::size_t(level)];
            emitBand(design.groups[std::size_t(level)].header, row);
        }
        accumulate(row);
        emitBand(design.detail, row, true);
        m_lastRow = row;
        ++m_row;
        return;
    }
    case Phase::End:
        if (rows > 0) {
            for (int level = levels - 1; level >= 0; --level)
                emitBand(design.groups[std::size_t(level)].footer, rows - 1);
        }
        emitBand(design.reportFooter, rows > 0 ? rows - 1 : -1);
        m_phase = Phase::Done;
        return;
    case Phase::Done:
        return;
    }
}

} // namespace orvex::report
