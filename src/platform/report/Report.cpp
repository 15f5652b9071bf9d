/*
 * Holds what one run of a report needs on top of its shared, unchanging design: rows, title,
 * parameter values, paper and top margin. The constructor builds a Report for every sub-report of
 * the design, so the whole tree exists before a caller fills it. Setters check their input and
 * throw ReportError before anything is stored, which lets the getters work without checks of their
 * own.
 */
#include "Report.h"

#include "ReportError.h"
#include "ReportOutput.h"
#include "ReportValues.h"

namespace orvex::report {

namespace {

QString kindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text: return QStringLiteral("a text");
    case ValueKind::WholeNumber: return QStringLiteral("a whole number");
    case ValueKind::Number: return QStringLiteral("a number");
    case ValueKind::Date: return QStringLiteral("a date");
    case ValueKind::YesNo: return QStringLiteral("a yes/no value");
    case ValueKind::Picture: return QStringLiteral("a picture");
    }
    return {};
}

} // namespace

Report::Report(std::shared_ptr<const ReportDesign> design) : m_design(std::move(design))
{
    if (!m_design)
        throw ReportError(QStringLiteral("A report needs a design."));
    // One slot for each declared parameter, holding an invalid QVariant until it is set.
    m_parameters.resize(m_design->parameters.size());
    // The constructor recurses through nested designs; a null sub-design throws here, and no
    // report is made.
    for (const auto& [name, subDesign] : m_design->subReports)
        m_subreports.emplace(name, std::make_unique<Report>(subDesign));
}

void Report::setDataSource(const db::RecordSet& records)
{
    m_data = records.clone();
}

void Report::setParameter(int position, const QVariant& value)
{
    if (position < 1 || position > int(m_parameters.size()))
        throw ReportError(QStringLiteral("The report %1 has no parameter %2.").arg(designName()).arg(position));
    // Positions count from 1 and slots from 0: position 3 is slot 2.
    const ParameterDef& def = m_design->parameters[std::size_t(position - 1)];
    const auto converted = parameterValue(value, def.kind);
    // A value that does not convert leaves the earlier one in place. The four texts go into one
    // arg() call, so a "%1" inside a value is not taken for a place marker.
    if (!converted)
        throw ReportError(QStringLiteral("Parameter %1 (%2) of the report %3 takes %4, not \"%5\".")
                              .arg(position)
                              .arg(def.name, designName(), kindName(def.kind), value.toString()));
    m_parameters[std::size_t(position - 1)] = *converted;
}

QVariant Report::parameter(int position) const
{
    // Unlike setParameter(), a position out of range is no error here and reads like a parameter
    // not yet set.
    if (position < 1 || position > int(m_parameters.size()))
        return {};
    return m_parameters[std::size_t(position - 1)];
}

void Report::setPaperSize(int paperSize)
{
    if (paperSize != DesignPaper && paperSize != LetterPaper && paperSize != A4Paper)
        throw ReportError(QStringLiteral("Paper size %1 is not supported.").arg(paperSize));
    m_paperSize = paperSize;
}

void Report::setTopMargin(int twips)
{
    if (twips < 0)
        throw ReportError(QStringLiteral("A top margin cannot be negative."));
    m_topMarginTwips = twips;
}

QPageSize Report::pageSize() const
{
    switch (m_paperSize) {
    case LetterPaper: return QPageSize(QPageSize::Letter);
    case A4Paper: return QPageSize(QPageSize::A4);
    // setPaperSize() lets in only three numbers, so this is DesignPaper.
    default: return pageSizeOf(m_design->paper);
    }
}

QSizeF Report::pageSizePoints() const
{
    QSizeF size = pageSize().size(QPageSize::Point);
    // pageSize() stays upright and orientation comes from the design, even when the caller chose
    // the paper: A4 of 595 by 842 points becomes 842 by 595.
    if (m_design->paper.landscape)
        size.transpose();
    return size;
}

QMarginsF Report::margins() const
{
    QMarginsF margins = m_design->paper.margins;
    // 360 twips give 18 points; the other three margins stay the design's.
    if (m_topMarginTwips > 0)
        margins.setTop(m_topMarginTwips / 20.0);
    return margins;
}

Report& Report::openSubreport(const QString& name)
{
    const auto it = m_subreports.find(name);
    if (it == m_subreports.end())
        throw ReportError(QStringLiteral("The report %1 has no sub-report %2.").arg(designName(), name));
    // The sub-report stays owned by this report, so the reference must not outlive it.
    return *it->second;
}

const Report* Report::subreport(const QString& name) const
{
    const auto it = m_subreports.find(name);
    return it == m_subreports.end() ? nullptr : it->second.get();
}

QString Report::printOut() const
{
    return printOnDefaultPrinter(*this);
}

} // namespace orvex::report
