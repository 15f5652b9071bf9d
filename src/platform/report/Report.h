#pragma once

#include "ReportDesign.h"

#include "platform/db/RecordSet.h"

#include <QDate>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace orvex::report {

// A report made from a design: the caller gives it a copy of its record set,
// the title and the positional parameters, then prints it at once or hands it
// to a viewer. Every report object is independent of every other.
class Report {
public:
    // Paper sizes as callers number them.
    static constexpr int DesignPaper = 0;
    static constexpr int LetterPaper = 1;
    static constexpr int A4Paper = 9;

    explicit Report(std::shared_ptr<const ReportDesign> design);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& designName() const { return m_design->name; }
    const ReportDesign& design() const { return *m_design; }

    // The rows are read by column position: the n-th column of the record set
    // feeds the design's n-th column whatever its name; a column the set lacks
    // reads as empty.
    void setDataSource(const db::RecordSet& records);
    const db::RecordSet& data() const { return m_data; }
    int rowCount() const { return m_data.recordCount(); }
    // The designs carry no data of their own; kept for the callers' protocol.
    void discardSavedData() {}

    void setReportTitle(const QString& title) { m_title = title; }
    const QString& reportTitle() const { return m_title; }

    // Sets parameter `position` (1-based) to one value of the parameter's kind.
    // Throws ReportError for a position the design lacks or a value that is
    // not of the kind.
    void setParameter(int position, const QVariant& value);
    QVariant parameter(int position) const;
    int parameterCount() const { return int(m_parameters.size()); }

    void setPaperSize(int paperSize);
    int paperSize() const { return m_paperSize; }
    // Top margin in twips (20 twips to the point); 0 keeps the design's.
    void setTopMargin(int twips);
    QPageSize pageSize() const;
    QSizeF pageSizePoints() const;
    QMarginsF margins() const;

    // The sub-report of that name, to give its own record set and parameters.
    Report& openSubreport(const QString& name);
    const Report* subreport(const QString& name) const;

    // The date the report shows as its print date (today unless fixed).
    QDate printDate() const { return m_printDate.isValid() ? m_printDate : QDate::currentDate(); }
    void setPrintDate(const QDate& date) { m_printDate = date; }

    // Prints at once on the default printer, without a dialog (or into the
    // PDF folder when the print-to-PDF setting is on). Returns the PDF file
    // written, or an empty text when it went to a printer.
    QString printOut() const;

private:
    std::shared_ptr<const ReportDesign> m_design;
    db::RecordSet m_data;
    QString m_title;
    std::vector<QVariant> m_parameters;
    int m_paperSize = DesignPaper;
    int m_topMarginTwips = 0;
    QDate m_printDate;
    std::map<QString, std::unique_ptr<Report>> m_subreports;
};

} // namespace orvex::report
