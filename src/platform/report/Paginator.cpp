/*
 * Cuts the stream of band blocks into pages. Each page takes its headers first, then body blocks
 * until one does not fit, then the footer; the block left over waits in m_lookahead and opens the
 * next page. The page total comes from a second paginator run over the whole report, and copies of
 * a paginator share the result. The page cache builds on such copies, keeping one for the start of
 * each page it has reached.
 */
#include "Paginator.h"

#include "EvalContext.h"
#include "Report.h"
#include "ReportError.h"

#include <algorithm>
#include <stdexcept>

namespace orvex::report {

namespace {

double bodyWidth(const Report& report)
{
    const QMarginsF margins = report.margins();
    return report.pageSizePoints().width() - margins.left() - margins.right();
}

} // namespace

Paginator::Paginator(const Report& report)
    : m_report(&report), m_stream(report, bodyWidth(report)),
      m_totalPages(std::make_shared<std::optional<int>>())
{
}

std::optional<BandBlock> Paginator::takeBlock()
{
    // Moving the block out leaves the optional engaged, so without the reset the emptied block
    // would be handed out again.
    if (m_lookahead) {
        std::optional<BandBlock> block = std::move(m_lookahead);
        m_lookahead.reset();
        return block;
    }
    return m_stream.next();
}

bool Paginator::hasNextPage()
{
    if (!m_started)
        return true;   // a report has at least one page, even with no rows
    // Peeks only when nothing is waiting, so repeated calls do not skip a block.
    if (!m_lookahead)
        m_lookahead = m_stream.next();
    return m_lookahead.has_value();
}

void Paginator::placeBlock(LaidOutPage& page, const BandBlock& block, double top, double indent) const
{
    const double left = m_report->margins().left() + indent;
    for (const PlacedItem& item : block.items) {
        PlacedItem placed = item;
        placed.rect.translate(left, top);
        page.items.push_back(std::move(placed));
    }
}

LaidOutPage Paginator::nextPage()
{
    const ReportDesign& design = m_report->design();
    const QMarginsF margins = m_report->margins();
    const double width = bodyWidth(*m_report);
    m_started = true;

    LaidOutPage page;
    page.number = ++m_pageNumber;
    page.size = m_report->pageSizePoints();

    auto pageContext = [&](int row) {
        EvalContext context(*m_report, row, m_stream.summaries(), m_stream.summaryCounts());
        // The counting paginator gets no total: a footer asking for one would start another count
        // from inside the count, without end.
        if (m_countingOnly)
            context.setPage(page.number, {});
        else
            context.setPage(page.number, [this] { return totalPages(); });
        return context;
    };

    double y = margins.top();
    if (page.number == 1) {
        if (auto first = takeBlock()) {
            // A first block that is not a report header goes back to wait, so that the page header
            // is placed above it.
            if (first->isReportHeader) {
                placeBlock(page, *first, y);
                y += first->height;
            } else {
                m_lookahead = std::move(first);
            }
        }
    }
    const int firstRow = m_report->rowCount() > 0 ? m_stream.currentRow() : -1;
    {
        const EvalContext context = pageContext(firstRow);
        if (!(design.pageHeader.suppress && design.pageHeader.suppress(context))) {
            const BandBlock header = layoutBand(design.pageHeader, context, width);
            placeBlock(page, header, y);
            y += header.height;
        }
    }
    // The page footer's room is kept free at the foot of every page; a
    // footer whose text runs over more lines than designed takes more.
    double footerHeight = design.pageFooter.height;
    {
        const EvalContext context = pageContext(firstRow);
        if (!(design.pageFooter.suppress && design.pageFooter.suppress(context)))
            footerHeight = std::max(footerHeight, layoutBand(design.pageFooter, context, width).height);
    }
    const double bottom = page.size.height() - margins.bottom() - footerHeight;

    // While this is false a block is placed even if it is too tall or asks for a new page.
    // Otherwise it would be put back on every page and the report would never end.
    bool bodyPlaced = false;
    const std::optional<LabelGrid>& labels = design.labels;
    int labelsPlaced = 0;   // in the label rows that start at y
    while (auto block = takeBlock()) {
        if (labels && block->isDetail) {
            // y stays at the top of the grid while labels are placed. With 3 across, the fifth
            // label finds labelsPlaced at 4 and lands in row 1, column 1.
            const int row = labelsPlaced / labels->across;
            const double top = y + row * labels->pitch.height();
            // A little slack: sheets are laid out to fill the page exactly.
            const bool full = labelsPlaced == labels->across * labels->down ||
                              top + block->height > bottom + 0.01;
            if (bodyPlaced && full) {
                m_lookahead = std::move(block);
                break;
            }
            placeBlock(page, *block, top, (labelsPlaced % labels->across) * labels->pitch.width());
            ++labelsPlaced;
            bodyPlaced = true;
            continue;
        }
        if (labelsPlaced > 0) {
            // Other bands go on below the last row of labels.
            y += ((labelsPlaced + labels->across - 1) / labels->across) * labels->pitch.height();
            labelsPlaced = 0;
        }
        if (bodyPlaced && (block->newPageBefore || y + block->height > bottom)) {
            m_lookahead = std::move(block);
            break;
        }
        placeBlock(page, *block, y);
        y += block->height;
        bodyPlaced = true;
        // Nothing is held over here, so a break after the very last block does not lead to an
        // empty page.
        if (block->newPageAfter)
            break;
    }

    const int lastRow = m_report->rowCount() > 0 ? m_stream.currentRow() : -1;
    const EvalContext context = pageContext(lastRow);
    if (!(design.pageFooter.suppress && design.pageFooter.suppress(context))) {
        const BandBlock footer = layoutBand(design.pageFooter, context, width);
        // Hung from the bottom margin, so a taller footer grows upwards.
        placeBlock(page, footer, page.size.height() - margins.bottom() - footer.height);
    }
    return page;
}

int Paginator::totalPages() const
{
    return totalPages({});
}

int Paginator::totalPages(const LayoutProgress& progress) const
{
    if (!m_totalPages->has_value()) {
        // Built from the report, so it counts from page one wherever this paginator stands.
        Paginator counter(*m_report);
        counter.m_countingOnly = true;
        counter.m_stream.setMeasureOnly(true);
        const int rows = m_report->rowCount();
        int pages = 0;
        while (counter.hasNextPage()) {
            counter.nextPage();
            ++pages;
            // A stop throws before the total is stored, so a later call counts again from the
            // start.
            if (progress && !progress(counter.m_stream.rowsDone(), rows))
                throw ReportStopped();
        }
        *m_totalPages = pages;
    }
    return **m_totalPages;
}

std::vector<LaidOutPage> layoutReport(const Report& report)
{
    std::vector<LaidOutPage> pages;
    Paginator paginator(report);
    while (paginator.hasNextPage())
        pages.push_back(paginator.nextPage());
    return pages;
}

PageCache::PageCache(const Report& report) : m_report(&report)
{
    m_pageStarts.emplace_back(report);
}

int PageCache::pageCount()
{
    // The count also fills the total shared with the paginators copied from the first one, so page
    // texts that show it need no second count.
    if (!m_pageCount)
        m_pageCount = m_pageStarts.front().totalPages(m_progress);
    return *m_pageCount;
}

const LaidOutPage& PageCache::page(int index)
{
    // Calling pageCount() first means that the count reports to m_progress before a page is laid
    // out.
    if (index < 0 || index >= pageCount())
        throw std::out_of_range("page index");
    if (index == m_cachedIndex)
        return m_cached;
    // Entry i stands just before page i. Asking first for index 5 lays out pages 0 to 4 on the
    // way; going back to 2 then starts straight from entry 2.
    while (int(m_pageStarts.size()) <= index) {
        Paginator next = m_pageStarts.back();
        next.nextPage();
        // Fetches the next page's first block, as a plain hasNextPage() loop would. The page
        // header takes its row from the stream, so the stream should stand at the same place
        // either way.
        next.hasNextPage();
        m_pageStarts.push_back(std::move(next));
    }
    // Works on a copy, since nextPage() would move the kept starting point on. The page returned
    // by reference is overwritten when another index is asked for.
    Paginator at = m_pageStarts[std::size_t(index)];
    m_cached = at.nextPage();
    m_cachedIndex = index;
    return m_cached;
}

} // namespace orvex::report
