/*
 * Builds a plain three-column list with a heading, a record count and a footer. The columns and
 * parameters are declared first, then buildListReport lays them out on the same builder, and
 * build() comes last to return the finished design.
 */
#include "SmsDesigns.h"

#include "ListLayout.h"

namespace orvex::reportlib {

using namespace orvex::report;

std::shared_ptr<const ReportDesign> buildSmsList()
{
    DesignBuilder b(QStringLiteral("rpt_SMSList"));
    b.columns({{QStringLiteral("AttendanceID"), ValueKind::WholeNumber},
               {QStringLiteral("AttendanceVNo"), ValueKind::WholeNumber},
               {QStringLiteral("AttendanceDate"), ValueKind::Date},
               {QStringLiteral("RollNo"), ValueKind::Text},
               {QStringLiteral("StudentName"), ValueKind::Text},
               {QStringLiteral("LeaveType"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text}});
    // The Cell No column prints the LeaveType field. The three attendance columns are declared but
    // not shown.
    std::vector<ListColumn> columns = {
        {QStringLiteral("R.No"), 80, b.field(QStringLiteral("RollNo")), Align::Left},
        {QStringLiteral("Name - Father Name"), 300, b.field(QStringLiteral("StudentName")), Align::Left, {}, {}, {},
         true},
        {QStringLiteral("Cell No"), 120, b.field(QStringLiteral("LeaveType")), Align::Left},
    };
    // These numbers are positions in the parameter list above, counted from 1.
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    texts.countCaption = QStringLiteral("Total Records: ");
    buildListReport(b, columns, texts);
    return b.build();
}

} // namespace orvex::reportlib
