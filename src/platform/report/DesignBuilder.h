#pragma once

#include "ReportDesign.h"

#include <initializer_list>
#include <memory>

namespace orvex::report {

// Text styles in short.
TextStyle plain(double size = 9, Align align = Align::Left);
TextStyle bold(double size = 9, Align align = Align::Left);
TextStyle urdu(double size = 11, Align align = Align::Right);

// Values in short.
Formula constant(const QVariant& value);
Formula parameter(int position);               // 1-based
Formula reportTitle();
Formula pageNumberText();                      // "Page 3 of 12"
Formula printDateText();                       // "Printed on: 05-Jan-2025"

// Adds items to a band; positions are points from the band's top-left.
class BandBuilder {
public:
    explicit BandBuilder(Band& band) : m_band(band) {}
    BandBuilder& height(double points);
    BandBuilder& text(const QRectF& rect, Formula value, TextStyle style = plain(), ValueFormat format = {});
    // A text that wraps onto more lines and makes the band taller.
    BandBuilder& growingText(const QRectF& rect, Formula value, TextStyle style = plain());
    BandBuilder& label(const QRectF& rect, const QString& caption, TextStyle style = plain());
    BandBuilder& line(double x1, double y, double x2, double penWidth = 0.5);
    BandBuilder& box(const QRectF& rect, double penWidth = 0.5);
    BandBuilder& picture(const QRectF& rect, Formula value);
    BandBuilder& barcode(const QRectF& rect, Formula value, int symbology = 20);
    BandBuilder& suppressWhen(Condition condition);
    BandBuilder& subReport(const QString& name);
    BandBuilder& newPageBefore();
    BandBuilder& newPageAfter();
    // The last item added.
    DesignItem& last();

private:
    BandBuilder& add(DesignItem item);
    Band& m_band;
};

// Builds a design: columns and parameters by position, bands, groups,
// summaries and sub-reports.
class DesignBuilder {
public:
    explicit DesignBuilder(const QString& name);

    DesignBuilder& columns(std::initializer_list<ColumnDef> columns);
    DesignBuilder& parameters(std::initializer_list<ParameterDef> parameters);
    DesignBuilder& paper(QPageSize::PageSizeId size, bool landscape = false);
    // A paper of its own size, in points (a slip roll's width and page length).
    DesignBuilder& paper(const QSizeF& points);
    DesignBuilder& margins(const QMarginsF& points);
    DesignBuilder& subReport(const QString& name, std::shared_ptr<const ReportDesign> design);
    // Lays the detail band out as labels on sheets (see LabelGrid).
    DesignBuilder& labelGrid(int across, int down, const QSizeF& pitch);

    // The value of a design column in the row being laid out; the column is
    // found by name now and read by position later. Throws for an unknown name.
    Formula field(const QString& column) const;
    int columnPosition(const QString& column) const;

    BandBuilder reportHeader() { return BandBuilder(m_design->reportHeader); }
    BandBuilder pageHeader() { return BandBuilder(m_design->pageHeader); }
    BandBuilder detail() { return BandBuilder(m_design->detail); }
    BandBuilder pageFooter() { return BandBuilder(m_design->pageFooter); }
    BandBuilder reportFooter() { return BandBuilder(m_design->reportFooter); }
    // Adds a group (inside those added before); returns its level.
    int group(Formula key);
    BandBuilder groupHeader(int level);
    BandBuilder groupFooter(int level);

    // A summary over the rows; resetGroup -1 keeps it over the whole report.
    // Returns the formula that reads it.
    Formula sum(const QString& name, Formula value, int resetGroup = -1);
    Formula count(const QString& name, int resetGroup = -1);
    Formula summary(const QString& name, SummaryKind kind, Formula value, int resetGroup = -1);

    // Body width between the margins of the design's own paper, in points.
    double bodyWidth() const;

    std::shared_ptr<const ReportDesign> build();

private:
    std::shared_ptr<ReportDesign> m_design;
};

} // namespace orvex::report
