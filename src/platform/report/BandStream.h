#pragma once

#include "LaidOutPage.h"

#include <QVariant>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace orvex::report {

class Report;
struct Band;
class EvalContext;

// A band laid out: its height and its items relative to its top.
struct BandBlock {
    double height = 0;
    std::vector<PlacedItem> items;
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool isReportHeader = false;   // printed above the first page header
    bool isDetail = false;         // a row's detail band (one label of a label sheet)
};

// Lays out one band in the context given.
BandBlock layoutBand(const Band& band, const EvalContext& context, double width);

// The height layoutBand() gives the band, found without placing its items:
// only the texts that could make the band taller are formatted and measured.
double measureBand(const Band& band, const EvalContext& context, double width);

// The bands of a report in print order (report header, group headers, detail
// rows, group footers, report footer; page bands apart), one block at a time,
// with the summaries kept as the rows go by. A plain value: copying it keeps
// a resume point.
class BandStream {
public:
    BandStream(const Report& report, double width);

    // Blocks with their heights only, no items: enough to count the pages.
    void setMeasureOnly(bool measureOnly) { m_measureOnly = measureOnly; }
    // The rows the stream has gone past.
    int rowsDone() const { return m_row; }

    std::optional<BandBlock> next();
    // The row the stream has reached (for page headers and footers).
    int currentRow() const { return m_lastRow; }
    const std::vector<double>& summaries() const { return m_sums; }
    const std::vector<int>& summaryCounts() const { return m_counts; }

private:
    enum class Phase { Start, Rows, End, Done };

    void refill();
    void emitBand(const Band& band, int row, bool detail = false);
    void startGroup(int level);
    void accumulate(int row);

    const Report* m_report;
    double m_width;
    bool m_measureOnly = false;
    Phase m_phase = Phase::Start;
    int m_row = 0;
    int m_lastRow = 0;
    std::vector<QVariant> m_groupKeys;
    std::vector<double> m_sums;
    std::vector<int> m_counts;
    std::deque<BandBlock> m_pending;
};

} // namespace orvex::report
