/*
 * Declares columns and parameters on a DesignBuilder, pairs four fields with headings and widths,
 * and leaves laying out the bands to buildListReport.
 */
#include "ItemToolDesigns.h"

#include "ListLayout.h"

#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

std::shared_ptr<const ReportDesign> buildItemList()
{
    DesignBuilder b(QStringLiteral("rpt_ItemList"));
    // Read by position: callers deliver the code, the name, then the
    // purchase and the sale rate.
    b.columns({{QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("Qty"), ValueKind::Number},
               {QStringLiteral("Amount"), ValueKind::Number}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text}});

    // Item codes are identifiers, so digit grouping is switched off: 12345 prints as 12345, not
    // 12,345. The two rates keep the default ValueFormat.
    ValueFormat plainNumber;
    plainNumber.thousands = false;
    ValueFormat rate;
    std::vector<ListColumn> columns = {
        {QStringLiteral("Code"), 60, b.field(QStringLiteral("ItemID")), Align::Left, plainNumber},
        {QStringLiteral("Item Name"), 260, b.field(QStringLiteral("ItemName")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Purchase Rate"), 100, b.field(QStringLiteral("Qty")), Align::Right, rate},
        {QStringLiteral("Sale Rate"), 100, b.field(QStringLiteral("Amount")), Align::Right, rate},
    };
    // These numbers are one-based positions in the b.parameters list above. Reordering that list
    // without changing them would put the wrong text in the heading or the footer.
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    texts.countCaption = QStringLiteral("Total Items: ");
    buildListReport(b, columns, texts);
    return b.build();
}

} // namespace orvex::reportlib
