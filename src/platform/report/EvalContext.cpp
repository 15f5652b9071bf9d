/*
 * Answers what a formula asks while a band is laid out, from the report, its design and the
 * running summaries. Report and summary arrays are held by reference, so they must outlive the
 * context. Lookups by name go through a position or index first.
 */
#include "EvalContext.h"

#include "Report.h"
#include "ReportValues.h"

namespace orvex::report {

EvalContext::EvalContext(const Report& report, int row, const std::vector<double>& summaries,
                         const std::vector<int>& summaryCounts)
    : m_report(report), m_row(row), m_summaries(summaries), m_summaryCounts(summaryCounts)
{
}

QVariant EvalContext::field(int position) const
{
    const auto& data = m_report.data();
    const auto& columns = m_report.design().columns;
    // A row of -1, which the paginator passes for a report with no rows, gives null here before a
    // record is touched.
    if (position < 0 || m_row < 0 || m_row >= data.recordCount() || position >= data.fieldCount())
        return {};
    // Columns past those the design declares have no kind and are read as text.
    const ValueKind kind = position < int(columns.size()) ? columns[std::size_t(position)].kind : ValueKind::Text;
    return fieldValue(data.row(m_row).at(position), kind);
}

QVariant EvalContext::field(const QString& designColumn) const
{
    return field(m_report.design().columnIndex(designColumn));
}

QString EvalContext::sourceColumnName(int position) const
{
    const auto& data = m_report.data();
    return position >= 0 && position < data.fieldCount() ? data.fieldName(position) : QString();
}

QVariant EvalContext::parameter(int position) const
{
    return m_report.parameter(position);
}

QString EvalContext::title() const
{
    return m_report.reportTitle();
}

QVariant EvalContext::summary(int index) const
{
    if (index < 0 || index >= int(m_summaries.size()))
        return {};
    const auto& def = m_report.design().summaries[std::size_t(index)];
    // A count comes from the count array, which runs parallel to the sums and the design's
    // summaries.
    if (def.kind == SummaryKind::Count)
        return QVariant(qlonglong(m_summaryCounts[std::size_t(index)]));
    // With nothing counted there is no highest or lowest value, so null is returned rather than
    // the stored number.
    if ((def.kind == SummaryKind::Maximum || def.kind == SummaryKind::Minimum) && m_summaryCounts[std::size_t(index)] == 0)
        return {};
    return m_summaries[std::size_t(index)];
}

QVariant EvalContext::summary(const QString& name) const
{
    return summary(m_report.design().summaryIndex(name));
}

int EvalContext::totalPages() const
{
    // Gives 0 when setPage() was handed an empty function, as in a counting pass.
    return m_totalPages ? m_totalPages() : 0;
}

QDate EvalContext::printDate() const
{
    return m_report.printDate();
}

} // namespace orvex::report
