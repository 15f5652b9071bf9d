#pragma once

#include "BandStream.h"
#include "LaidOutPage.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvex::report {

class Report;

// Told how far a count of the pages has come, in rows of the report; it
// answers false to stop the count (which then throws ReportStopped).
using LayoutProgress = std::function<bool(int rowsDone, int rowCount)>;

// Lays a report out page by page, on demand: each call of nextPage() lays out
// one more page, so a long report never sits in memory whole. A plain value:
// a copy taken before nextPage() lays out that page again later.
class Paginator {
public:
    explicit Paginator(const Report& report);

    bool hasNextPage();
    LaidOutPage nextPage();
    // The number of pages of the whole report, counted once, then kept. The
    // count measures the bands' heights without placing their items.
    int totalPages() const;
    int totalPages(const LayoutProgress& progress) const;

private:
    std::optional<BandBlock> takeBlock();
    void placeBlock(LaidOutPage& page, const BandBlock& block, double top, double indent = 0) const;

    const Report* m_report;
    BandStream m_stream;
    std::optional<BandBlock> m_lookahead;
    int m_pageNumber = 0;
    bool m_started = false;
    bool m_countingOnly = false;
    std::shared_ptr<std::optional<int>> m_totalPages;
};

// Every page of a report at once (short reports and tests).
std::vector<LaidOutPage> layoutReport(const Report& report);

// The pages of a report for a viewer: laid out when first asked for, with a
// resume point kept at the start of each page so that going back is cheap.
class PageCache {
public:
    explicit PageCache(const Report& report);
    // Told while the pages are counted (long reports), and may stop the count.
    void setProgress(LayoutProgress progress) { m_progress = std::move(progress); }
    int pageCount();
    // Page by 0-based index; throws std::out_of_range past the last page.
    const LaidOutPage& page(int index);

private:
    const Report* m_report;
    std::vector<Paginator> m_pageStarts;   // resume point before page i
    std::optional<int> m_pageCount;
    LayoutProgress m_progress;
    int m_cachedIndex = -1;
    LaidOutPage m_cached;
};

} // namespace orvex::report
