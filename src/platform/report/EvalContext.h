#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace orvex::report {

class Report;

// What a formula sees while a band is laid out: the current row of the
// report's record set (read by column position), the parameters, the title,
// the summaries and the page.
class EvalContext {
public:
    EvalContext(const Report& report, int row, const std::vector<double>& summaries,
                const std::vector<int>& summaryCounts);

    // The value of design column `position` (0-based) in the current row,
    // converted to the column's kind; null when the record set has no such
    // column or no current row.
    QVariant field(int position) const;
    QVariant field(const QString& designColumn) const;
    // The name the report's record set gives column `position` (0-based):
    // the caller's name where it differs from the design's; empty when the
    // set has no such column.
    QString sourceColumnName(int position) const;
    // Parameter by its 1-based position; null while unset.
    QVariant parameter(int position) const;
    QString title() const;
    QVariant summary(int index) const;
    QVariant summary(const QString& name) const;
    int row() const { return m_row; }

    int pageNumber() const { return m_pageNumber; }
    int totalPages() const;
    QDate printDate() const;

    void setPage(int pageNumber, std::function<int()> totalPages)
    {
        m_pageNumber = pageNumber;
        m_totalPages = std::move(totalPages);
    }

private:
    const Report& m_report;
    int m_row;
    const std::vector<double>& m_summaries;
    const std::vector<int>& m_summaryCounts;
    int m_pageNumber = 0;
    std::function<int()> m_totalPages;
};

} // namespace orvex::report
