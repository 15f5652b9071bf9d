/*
 * Builds a quotation for sized goods: a heading with the customer and subject, a table of items
 * with their measures, and closing lines for discount, sales tax and net amount. The heading goes
 * into the report header, while the table and the closing lines go through the shared list layout.
 * Document figures such as discount and tax are read as plain fields and not summed, because they
 * repeat on every row. The design declares no parameters, so its business name and customer come
 * from the data.
 */
#include "QuotationDesign.h"

#include "ListLayout.h"

#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

// One run must hold the rows of one quotation: the heading is printed once, and the net takes a
// single discount and tax against the sum of all amounts.
std::shared_ptr<const ReportDesign> buildSizedQuotation()
{
    DesignBuilder b(QStringLiteral("rpt_CPV_Stlyle2_Report"));
    b.columns({{QStringLiteral("SessionTitle"), ValueKind::Text},
               {QStringLiteral("BusinessUnitTitle"), ValueKind::Text},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("Remarks"), ValueKind::Text},
               {QStringLiteral("VoucherDetailID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemCode"), ValueKind::WholeNumber},
               {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("DetailRemarks"), ValueKind::Text},
               {QStringLiteral("Nature"), ValueKind::Text},
               {QStringLiteral("Quantity"), ValueKind::Number},
               {QStringLiteral("Width"), ValueKind::Number},
               {QStringLiteral("Height"), ValueKind::Number},
               {QStringLiteral("TotalSqFt"), ValueKind::Number},
               {QStringLiteral("RatePerSqFt"), ValueKind::Number},
               {QStringLiteral("Amount"), ValueKind::Number},
               {QStringLiteral("CompanyLogo"), ValueKind::Picture},
               {QStringLiteral("CustomerName"), ValueKind::Text},
               {QStringLiteral("Subject"), ValueKind::Text},
               {QStringLiteral("SubjectBody"), ValueKind::Text},
               {QStringLiteral("Discount"), ValueKind::Number},
               {QStringLiteral("SalesTax"), ValueKind::Number},
               {QStringLiteral("STNNo"), ValueKind::Text},
               {QStringLiteral("NTNNo"), ValueKind::Text}});
    const double width = b.bodyWidth();

    // Heading from the first row: logo, business, number and date, customer,
    // subject and its text.
    BandBuilder header = b.reportHeader();
    // The calls chain on one band, with positions measured from its top. The subject text stands
    // last because it can grow; its first line ends at 112, inside the band's height of 116.
    header.picture(QRectF(0, 0, 72, 54), b.field(QStringLiteral("CompanyLogo")))
        .text(QRectF(80, 0, width - 160, 20), b.field(QStringLiteral("BusinessUnitTitle")), bold(15, Align::Center))
        .text(QRectF(80, 22, width - 160, 16), reportTitle(), bold(12, Align::Center))
        .label(QRectF(width - 150, 40, 60, 12), QStringLiteral("No."), bold(8))
        .text(QRectF(width - 90, 40, 90, 12), b.field(QStringLiteral("VoucherNo")), plain(8))
        .label(QRectF(width - 150, 53, 60, 12), QStringLiteral("Date"), bold(8))
        .text(QRectF(width - 90, 53, 90, 12), b.field(QStringLiteral("VoucherDate")), plain(8))
        .label(QRectF(0, 70, 60, 12), QStringLiteral("To"), bold(8))
        .text(QRectF(60, 70, width - 60, 12), b.field(QStringLiteral("CustomerName")), plain(9))
        .label(QRectF(0, 84, 60, 12), QStringLiteral("Subject"), bold(8))
        .text(QRectF(60, 84, width - 60, 12), b.field(QStringLiteral("Subject")), bold(9))
        .growingText(QRectF(0, 100, width, 12), b.field(QStringLiteral("SubjectBody")), plain(8.5))
        .height(116);

    ValueFormat money;
    ValueFormat size;
    // Quantities and measures print without thousands separators, while rates and amounts keep the
    // default format.
    size.thousands = false;
    // The columns before Amount take 150 + 105 + 3 * 40 + 2 * 50 = 475, and Amount gets the rest
    // of the body. A new or wider column must be taken off that remainder too, or the list layout
    // will narrow the whole table. Square feet and amount carry a total formula; quantity and the
    // single measures do not.
    const std::vector<ListColumn> columns = {
        {QStringLiteral("Item"), 150, b.field(QStringLiteral("ItemName")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Remarks"), 105, b.field(QStringLiteral("DetailRemarks")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Qty"), 40, b.field(QStringLiteral("Quantity")), Align::Right, size},
        {QStringLiteral("Width"), 40, b.field(QStringLiteral("Width")), Align::Right, size},
        {QStringLiteral("Height"), 40, b.field(QStringLiteral("Height")), Align::Right, size},
        {QStringLiteral("Sq. Ft."), 50, b.field(QStringLiteral("TotalSqFt")), Align::Right, size,
         b.field(QStringLiteral("TotalSqFt"))},
        {QStringLiteral("Rate/Sq. Ft."), 50, b.field(QStringLiteral("RatePerSqFt")), Align::Right, money},
        {QStringLiteral("Amount"), width - 475, b.field(QStringLiteral("Amount")), Align::Right, money,
         b.field(QStringLiteral("Amount"))},
    };
    // The document's discount and tax stand on every row: the first row's
    // figures close the quotation.
    const Formula amount = b.sum(QStringLiteral("goods"), b.field(QStringLiteral("Amount")));
    const Formula discount = b.field(QStringLiteral("Discount"));
    const Formula tax = b.field(QStringLiteral("SalesTax"));
    // Goods of 10000 with a discount of 500 and a tax of 1700 give 10000 - 500 + 1700 = 11200. An
    // empty discount or tax counts as 0 through numberOf and leaves the sum unchanged.
    const Formula net = [amount, discount, tax](const EvalContext& c) {
        return QVariant(numberOf(amount(c)) - numberOf(discount(c)) + numberOf(tax(c)));
    };
    const Formula taxNumbers = [stn = b.field(QStringLiteral("STNNo")),
                                ntn = b.field(QStringLiteral("NTNNo"))](const EvalContext& c) {
        // Both labels print even when a number is empty.
        return QVariant(QStringLiteral("STN: ") + stn(c).toString() + QStringLiteral("   NTN: ") + ntn(c).toString());
    };
    // The parameter positions stay at 0, so the list layout prints no company, caption or footer
    // text and its page header holds the title and the column headings.
    ListTexts texts;
    // Printed in this order below the column totals, with the figures under Amount. The discount
    // shows as it is stored, without a minus sign, though the net subtracts it. The tax numbers
    // use the caption side of a summary line, which saves a separate band for them.
    texts.summaries = {
        {constant(QStringLiteral("Discount")), discount, money},
        {constant(QStringLiteral("Sales Tax")), tax, money},
        {constant(QStringLiteral("Net Amount")), net, money},
        {taxNumbers, constant(QString())},
    };
    buildListReport(b, columns, texts);
    return b.build();
}

} // namespace orvex::reportlib
