/*
 * Draws one laid-out page of a report on a canvas widget inside a scroll area. setReport counts
 * the pages and then swaps in the new report, cache and page index together; showPage and setZoom
 * change the index or the zoom, resize the canvas and repaint it. The canvas holds no page state:
 * each paint asks the preview for shownPage() and scale(), so the canvas size and the drawing
 * follow from the same scale.
 */
#include "ReportPreview.h"

#include "PagePainter.h"
#include "Report.h"
#include "ReportError.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace orvex::report {

namespace {
constexpr int kSheetMargin = 12;
}

class ReportPreview::Canvas : public QWidget {
public:
    // setWidget() later moves the canvas under the viewport, so parentWidget() would not give the
    // preview; hence the pointer of its own.
    explicit Canvas(ReportPreview* preview) : QWidget(preview), m_preview(preview)
    {
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const LaidOutPage* page = m_preview->shownPage();
        if (!page)
            return;
        const double scale = m_preview->scale();
        const QRectF sheet(kSheetMargin, kSheetMargin, page->size.width() * scale, page->size.height() * scale);
        painter.fillRect(sheet.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(sheet, Qt::white);
        // Moves before scaling, so that the sheet's offset stays in pixels and does not grow with
        // the zoom.
        painter.translate(sheet.topLeft());
        // Points to device pixels at this zoom; the painter sizes fonts for
        // the device, so the zoom goes on top of the device's own scale.
        const double dpi = logicalDpiY();
        // At 96 dpi and 100 percent, scale is 96/72 and zoom comes to 1.
        const double zoom = scale / (dpi / 72.0);
        painter.scale(zoom, zoom);
        usePointCoordinates(painter);
        paintPage(painter, *page);
    }

private:
    ReportPreview* m_preview;
};

ReportPreview::ReportPreview(QWidget* parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setReport(const Report* report)
{
    std::unique_ptr<PageCache> pages;
    if (report) {
        // Counted before it is shown: the progress may let the window paint,
        // and a paint meanwhile shows the page already there.
        pages = std::make_unique<PageCache>(*report);
        pages->setProgress(m_progress);
        try {
            (void)pages->pageCount();
        } catch (const ReportStopped&) {
            // Empties the preview before passing the exception on; otherwise the former report
            // would stay shown.
            setReport(nullptr);
            throw;
        }
    }
    m_report = report;
    m_pages = std::move(pages);
    m_page = 0;
    updateCanvasSize();
    emit pageChanged(m_page, pageCount());
}

int ReportPreview::pageCount() const
{
    return m_pages ? m_pages->pageCount() : 0;
}

void ReportPreview::showPage(int index)
{
    if (!m_pages)
        return;
    // Out-of-range requests end at the first or last page, so callers may pass the current page
    // plus or minus one unchecked.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (index == m_page)
        return;
    m_page = index;
    updateCanvasSize();
    verticalScrollBar()->setValue(0);
    m_canvas->update();
    emit pageChanged(m_page, pageCount());
}

const LaidOutPage* ReportPreview::shownPage() const
{
    if (!m_pages || pageCount() == 0)
        return nullptr;
    return &m_pages->page(m_page);
}

void ReportPreview::setZoom(int level)
{
    if (level != FitWidth && level != WholePage)
        level = std::clamp(level, 25, 400);
    m_zoom = level;
    updateCanvasSize();
    m_canvas->update();
}

double ReportPreview::scale() const
{
    const double pixelsPerPoint = logicalDpiY() / 72.0;
    if (!m_report)
        return pixelsPerPoint;
    const QSizeF page = m_report->pageSizePoints();
    // Takes off what updateCanvasSize adds: a viewport 640 wide leaves 612, so a page 612 points
    // wide gets scale 1 and its canvas is 640 again. The 0.1 floor below keeps the scale positive
    // when the viewport is smaller than the margins.
    const QSize room = viewport()->size() - QSize(2 * kSheetMargin + 4, 2 * kSheetMargin + 4);
    switch (m_zoom) {
    case FitWidth:
        return std::max(0.1, room.width() / page.width());
    case WholePage:
        return std::max(0.1, std::min(room.width() / page.width(), room.height() / page.height()));
    default:
        return pixelsPerPoint * m_zoom / 100.0;
    }
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    updateCanvasSize();
}

void ReportPreview::updateCanvasSize()
{
    if (!m_report) {
        m_canvas->resize(viewport()->size());
        return;
    }
    const QSizeF page = m_report->pageSizePoints() * scale();
    m_canvas->resize(int(page.width()) + 2 * kSheetMargin + 4, int(page.height()) + 2 * kSheetMargin + 4);
}

} // namespace orvex::report
