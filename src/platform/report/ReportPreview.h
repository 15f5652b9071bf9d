#pragma once

#include "Paginator.h"

#include <QScrollArea>

#include <memory>

namespace orvex::report {

class Report;

// Shows one page of a report at a time, at a zoom, drawn by the same painter
// that prints. Pages are laid out when first shown.
class ReportPreview : public QScrollArea {
    Q_OBJECT
public:
    // Zoom levels besides percentages.
    static constexpr int FitWidth = 1;
    static constexpr int WholePage = 2;

    explicit ReportPreview(QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows the report (not owned; it must outlive the preview or be reset).
    // Its pages are counted first, told to the layout progress; a count the
    // progress stops throws ReportStopped and leaves the preview empty.
    void setReport(const Report* report);
    // Told while a long report's pages are counted; may stop the count.
    void setLayoutProgress(LayoutProgress progress) { m_progress = std::move(progress); }
    const Report* report() const { return m_report; }

    int pageCount() const;
    int currentPage() const { return m_page; }   // 0-based
    void showPage(int index);
    const LaidOutPage* shownPage() const;

    // 1 fits the page width, 2 the whole page; 25 to 400 is a percentage.
    void setZoom(int level);
    int zoom() const { return m_zoom; }
    // The scale from points to screen pixels now in use.
    double scale() const;

signals:
    void pageChanged(int index, int count);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    void updateCanvasSize();

    const Report* m_report = nullptr;
    std::unique_ptr<PageCache> m_pages;
    LayoutProgress m_progress;
    int m_page = 0;
    int m_zoom = FitWidth;
    Canvas* m_canvas;
};

} // namespace orvex::report
