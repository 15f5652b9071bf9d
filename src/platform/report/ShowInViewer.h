#pragma once

#include <functional>
#include <memory>

namespace orvex::report {

class Report;

// Shows a report in a new viewer window that owns it from then on. `zoom` is
// 1 for the page width, 2 for the whole page, otherwise a percentage.
using ReportViewerOpener = std::function<void(std::unique_ptr<Report> report, int zoom)>;

// The application registers its viewer window here at start, so that code
// below the shell can hand a report over without knowing the window.
void setReportViewerOpener(ReportViewerOpener opener);

// Hands the report to the registered viewer. Throws ReportError when no
// viewer is registered; the report is then released.
void showInViewer(std::unique_ptr<Report> report, int zoom = 1);

// The zoom the print procedures set: the page width on a screen at most 15000
// twips wide, else the percentage given.
int previewZoomForScreen(int widePercent);

} // namespace orvex::report
