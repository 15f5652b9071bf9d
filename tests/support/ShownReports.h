#pragma once

#include "platform/report/Report.h"
#include "platform/report/ShowInViewer.h"

#include <memory>
#include <vector>

namespace orvex::test {

// A report a screen handed to the viewer, with the zoom it asked for.
struct ShownReport {
    std::unique_ptr<report::Report> report;
    int zoom = 1;
    const report::Report* operator->() const { return report.get(); }
};

inline std::vector<ShownReport>& shownReportsStore()
{
    static std::vector<ShownReport> reports;
    return reports;
}

// Stands in for the viewer window: every report a screen shows is kept here
// until the test takes it.
inline void captureShownReports()
{
    shownReportsStore().clear();
    report::setReportViewerOpener([](std::unique_ptr<report::Report> report, int zoom) {
        shownReportsStore().push_back({std::move(report), zoom});
    });
}

// The reports shown since the last call, taken over by the caller.
inline std::vector<ShownReport> takeShownReports()
{
    std::vector<ShownReport> reports = std::move(shownReportsStore());
    shownReportsStore().clear();
    return reports;
}

} // namespace orvex::test
