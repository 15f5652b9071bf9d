/*
 * Picks the page size of a paper and finds columns and summaries by name, where the first match
 * wins.
 */
#include "ReportDesign.h"

namespace orvex::report {

QPageSize pageSizeOf(const PaperSpec& paper)
{
    // An unset QSizeF is invalid and falls through to the standard size. ExactMatch keeps Qt from
    // swapping in a standard size that is merely close.
    if (paper.customSize.isValid() && !paper.customSize.isEmpty())
        return QPageSize(paper.customSize, QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageSize(paper.size);
}

int ReportDesign::columnIndex(const QString& columnName) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(columnName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int ReportDesign::summaryIndex(const QString& summaryName) const
{
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        if (summaries[i].name == summaryName)
            return int(i);
    }
    return -1;
}

} // namespace orvex::report
