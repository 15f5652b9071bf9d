#pragma once

#include "DesignCatalogue.h"

#include "platform/report/Report.h"

#include <memory>

namespace orvex::reportlib {

// The report library: one method per design, in the library's order, each
// making a new report object that the caller owns. Keeps no state.
class Cls_Orvex {
public:
#define ORVEX_DECLARE_DESIGN(name) std::unique_ptr<report::Report> name() const;
    ORVEX_REPORT_DESIGNS(ORVEX_DECLARE_DESIGN)
#undef ORVEX_DECLARE_DESIGN

    // The same, by the design's name.
    std::unique_ptr<report::Report> make(const QString& designName) const;
};

// The program's one instance, made on first use and kept for the whole run.
Cls_Orvex& gReports();

} // namespace orvex::reportlib
