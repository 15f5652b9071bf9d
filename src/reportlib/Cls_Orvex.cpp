/*
 * Every design method hands its own name, turned into text by the macro, to make(), which builds
 * that design anew and wraps it in a report.
 */
#include "Cls_Orvex.h"

namespace orvex::reportlib {

std::unique_ptr<report::Report> Cls_Orvex::make(const QString& designName) const
{
    return std::make_unique<report::Report>(buildDesign(designName));
}

#define ORVEX_DEFINE_DESIGN(name) \
    std::unique_ptr<report::Report> Cls_Orvex::name() const { return make(QStringLiteral(#name)); }
ORVEX_REPORT_DESIGNS(ORVEX_DEFINE_DESIGN)
#undef ORVEX_DEFINE_DESIGN

Cls_Orvex& gReports()
{
    static Cls_Orvex instance;
    return instance;
}

} // namespace orvex::reportlib
