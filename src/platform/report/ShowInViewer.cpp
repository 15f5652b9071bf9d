/*
 * Passes reports to the viewer window opener that the application registers, and picks a starting
 * zoom by screen width; the opener sits in a function-local static, ready on first use.
 */
#include "ShowInViewer.h"

#include "Report.h"
#include "ReportError.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvex::report {

namespace {

ReportViewerOpener& registeredOpener()
{
    static ReportViewerOpener opener;
    return opener;
}

} // namespace

void setReportViewerOpener(ReportViewerOpener opener)
{
    registeredOpener() = std::move(opener);
}

void showInViewer(std::unique_ptr<Report> report, int zoom)
{
    if (!report)
        throw ReportError(QStringLiteral("There is no report to show."));
    if (!registeredOpener())
        throw ReportError(QStringLiteral("No report viewer is available to show the report %1.")
                              .arg(report->designName()));
    registeredOpener()(std::move(report), zoom);
}

int previewZoomForScreen(int widePercent)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At 15 twips a pixel, 1000 pixels is the limit: 1024 give 15360 and so widePercent. No screen
    // counts as 0 and gives 1.
    const int widthTwips = screen ? screen->size().width() * 15 : 0;
    return widthTwips <= 15000 ? 1 : widePercent;
}

} // namespace orvex::report
