/*
 * Builds the two counter slips, English and Urdu, from one layout for a narrow roll. Each public
 * builder declares its columns and calls buildSlip, whose flag switches captions, fonts, row
 * heights, the item name field and the side from which the columns are counted. The company and
 * party block goes in the report header, the column headings in the page header and the totals in
 * the report footer. Values are formulas evaluated at print time, so those defined here capture
 * what they need by value.
 */
#include "SlipDesigns.h"

#include "DocumentParts.h"
#include "ListLayout.h"

#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// An 80 mm roll, cut after the length of an A4 sheet.
const QSizeF kSlipPaper{227, 842};
// Left, top, right and bottom in points; 8 on each side of the 227 leaves 211 for the body.
const QMarginsF kSlipMargins{8, 10, 8, 10};

// For the Urdu captions, whose bytes in this source are UTF-8. Going through Latin-1 would garble
// them.
QString u(const char* text) { return QString::fromUtf8(text); }

// The columns must be declared on b beforehand, with the item name field that urduNames selects.
std::shared_ptr<const ReportDesign> buildSlip(DesignBuilder& b, bool urduNames)
{
    // Used by position, counted from 1: parameter(1) is the heading, parameter(2) the footer text,
    // and the 3 given to quantityShown is QuantityMode. The invoices have another order, so the
    // numbers cannot be copied from there.
    b.parameters({{QStringLiteral("Heading"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("QuantityMode"), ValueKind::WholeNumber}});
    b.paper(kSlipPaper);
    b.margins(kSlipMargins);
    const double w = b.bodyWidth();
    // ItemNameUrdu is declared only by slip B and ItemName only by slip A, so the flag has to
    // match the builder's columns.
    const QString nameColumn = urduNames ? QStringLiteral("ItemNameUrdu") : QStringLiteral("ItemName");
    const Formula qty = b.field(QStringLiteral("Qty"));
    const Formula amount = b.field(QStringLiteral("ActualAmount"));
    const Formula expense = b.field(QStringLiteral("Expense"));
    const Formula discount = b.field(QStringLiteral("Discount"));
    // The document's sales tax and Add/Less follow the columns every caller
    // gives; a caller without them leaves them empty.
    const Formula saleTax = b.field(QStringLiteral("SaleTax"));
    const Formula addLess = b.field(QStringLiteral("AddLess"));

    // First page: company, title, number and date, party.
    BandBuilder top = b.reportHeader();
    top.picture(QRectF(0, 0, 40, 36), b.field(QStringLiteral("CompanyLogo")));
    top.growingText(QRectF(42, 0, w - 42, 15), parameter(1), bold(10.5, Align::Center));
    top.text(QRectF(42, 17, w - 42, 12), reportTitle(), bold(8.5, Align::Center));
    top.text(QRectF(0, 40, w * 0.5, 11), b.field(QStringLiteral("VoucherNo")), bold(8));
    // Applies to the element just added, so it must stay directly below the voucher number.
    top.last().format.prefix = QStringLiteral("No: ");
    top.text(QRectF(w * 0.5, 40, w * 0.5, 11), b.field(QStringLiteral("VoucherDate")), plain(8, Align::Right));
    top.growingText(QRectF(0, 53, w, 11), b.field(QStringLiteral("BankAccountTitle")), bold(8));
    top.height(66);

    // Every page: the line headings.
    struct Column {
        QString caption;
        double width;
        Formula value;
        Align align;
        ValueFormat format;
    };
    // Quantity, rate and amount take 34, 40 and 48, together 122; the name gets what is left, 89
    // of 211. A change to one of the three has to be carried into that 122.
    const std::vector<Column> columns = {
        {urduNames ? u("تفصیل") : QStringLiteral("Item"), w - 122, b.field(nameColumn),
         urduNames ? Align::Right : Align::Left, {}},
        {urduNames ? u("تعداد") : QStringLiteral("Qty"), 34,
         quantityShown(qty, b.field(QStringLiteral("InUnit")), 3), Align::Center, {}},
        {urduNames ? u("ریٹ") : QStringLiteral("Rate"), 40, b.field(QStringLiteral("Rate")), Align::Right,
         moneyFormat()},
        {urduNames ? u("رقم") : QStringLiteral("Amount"), 48, amount, Align::Right, moneyFormat()},
    };
    // Urdu rows and headings are taller to make room for the larger script.
    const double rowHeight = urduNames ? 18 : 12;
    const double headingHeight = urduNames ? 24 : 14;
    BandBuilder heading = b.pageHeader();
    heading.line(0, 0, w, 0.6);
    BandBuilder detail = b.detail();
    detail.height(rowHeight);
    // The name column stands first in reading order: on the left, or on the right in Urdu.
    double edge = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        // Columns are laid from the left edge, or from the right edge in Urdu. With w at 211 the
        // English ones start at 0, 89, 123 and 163; the Urdu ones at 122, 88, 48 and 0, so the
        // same list gives the mirrored table.
        const double left = urduNames ? w - edge - column.width : edge;
        // In Urdu the number cells start at 4 instead of 1, placing the small figures lower in the
        // taller row.
        const QRectF cell(left + 1, urduNames && i > 0 ? 4 : 1, column.width - 2, urduNames ? rowHeight - 2 : 10);
        TextStyle captionStyle = urduNames ? urdu(7.5, column.align) : bold(7.5, column.align);
        heading.label(QRectF(left + 1, urduNames ? 5 : 2, column.width - 2, headingHeight - 6), column.caption,
                      captionStyle);
        // The name is the one cell that may wrap, so it must remain first in the list; the others
        // keep one fixed line.
        if (i == 0) {
            const TextStyle nameStyle = urduNames ? urdu(8.5, Align::Right) : plain(7.5);
            // The shift brings the cell from 1 to 4, the top of the number cells, and then raises
            // it by the lift between the Urdu and the plain font, so that name and figures line
            // up.
            const QRectF nameCell = urduNames ? cell.translated(0, 3 - urduLift(nameStyle, plain(7.5))) : cell;
            detail.growingText(nameCell, column.value, nameStyle);
        } else {
            // Figures keep the plain font and a height of 10 in both languages.
            detail.text(QRectF(cell.left(), cell.top(), cell.width(), 10), column.value, plain(7.5, column.align),
                        column.format);
        }
        edge += column.width;
    }
    heading.line(0, headingHeight, w, 0.6);
    heading.height(headingHeight + 1);

    // The totals at the end.
    const Formula total = b.sum(QStringLiteral("total"), amount);
    const Formula items = b.count(QStringLiteral("items"));
    // Only the amounts are summed; the other four are read once as figures of the whole document.
    // Lines of 300 and 200 with expense 20, discount 50 and Add/Less -5, without tax, give 465.
    const Formula netTotal = [=](const EvalContext& c) {
        return QVariant(numberOf(total(c)) + numberOf(saleTax(c)) + numberOf(expense(c)) - numberOf(discount(c))
                        + numberOf(addLess(c)));
    };
    BandBuilder footer = b.reportFooter();
    footer.line(0, 1, w, 0.6);
    const double captionWidth = 70;
    const double valueWidth = 60;
    double y = 4;
    const double step = urduNames ? 16 : 12;
    // Each call prints at y and then moves y down by one step, so the order of the calls is the
    // order on paper. In English the five rows stand at 4, 16, 28, 40 and 52 and the rule at 64;
    // in Urdu, with a step of 16, the rule comes at 84.
    auto line = [&](const QString& caption, Formula value, bool strong = false) {
        totalsLine(footer, w, y, captionWidth, valueWidth, caption, std::move(value), strong, urduNames);
        y += step;
    };
    // Shares the height of the first total and stops 4 points short of its caption.
    footer.text(QRectF(0, 4, w - captionWidth - valueWidth - 4, 11), [items, urduNames](const EvalContext& c) {
        const QString count = QString::number(items(c).toLongLong());
        return QVariant(urduNames ? QString::fromUtf8("اشیاء: ") + count : QStringLiteral("Items: ") + count);
    }, urduNames ? urdu(8, Align::Left) : plain(8));
    line(urduNames ? u("کل رقم") : QStringLiteral("Total"), total);
    line(urduNames ? u("سیلز ٹیکس") : QStringLiteral("Sales Tax"), numeric(saleTax));
    line(urduNames ? u("اخراجات") : QStringLiteral("Expense"), numeric(expense));
    line(urduNames ? u("رعایت") : QStringLiteral("Discount"), numeric(discount));
    line(urduNames ? u("کمی بیشی") : QStringLiteral("Add/Less"), numeric(addLess));
    footer.line(w - captionWidth - valueWidth, y, w, 0.6);
    y += 2;
    line(urduNames ? u("صافی رقم") : QStringLiteral("Net Total"), netTotal, true);
    footer.line(w - valueWidth, y, w, 0.6);
    y += 4;
    footer.growingText(QRectF(0, y, w, 10), b.field(QStringLiteral("Warranty")), plain(7, Align::Center));
    footer.growingText(QRectF(0, y + 12, w, 10), parameter(2), plain(7, Align::Center));
    // The footer text ends at y + 22, which leaves 2 points below it. Set last, because y depends
    // on the language.
    footer.height(y + 24);

    BandBuilder pageFooter = b.pageFooter();
    pageFooter.height(11);
    pageFooter.text(QRectF(0, 1, w, 9), pageNumberText(), plain(6.5, Align::Center));
    return b.build();
}

} // namespace

// Passes false, matching the ItemName column declared here.
std::shared_ptr<const ReportDesign> buildSlipA()
{
    DesignBuilder b(QStringLiteral("rpt_SlipA"));
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber}, {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text}, {QStringLiteral("BankAccountTitle"), ValueKind::Text},
               {QStringLiteral("Expense"), ValueKind::Number}, {QStringLiteral("Discount"), ValueKind::Number},
               {QStringLiteral("ItemID"), ValueKind::WholeNumber}, {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("Qty"), ValueKind::Number}, {QStringLiteral("Rate"), ValueKind::Number},
               {QStringLiteral("ActualAmount"), ValueKind::Number}, {QStringLiteral("CompanyLogo"), ValueKind::Picture},
               {QStringLiteral("InUnit"), ValueKind::Text}, {QStringLiteral("Warranty"), ValueKind::Text},
               {QStringLiteral("SaleTax"), ValueKind::Number}, {QStringLiteral("AddLess"), ValueKind::Number}});
    return buildSlip(b, false);
}

// Passes true, matching ItemNameUrdu in place of ItemName.
std::shared_ptr<const ReportDesign> buildSlipB()
{
    DesignBuilder b(QStringLiteral("rpt_SlipB"));
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber}, {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text}, {QStringLiteral("BankAccountTitle"), ValueKind::Text},
               {QStringLiteral("Expense"), ValueKind::Number}, {QStringLiteral("Discount"), ValueKind::Number},
               {QStringLiteral("ItemID"), ValueKind::WholeNumber}, {QStringLiteral("ItemNameUrdu"), ValueKind::Text},
               {QStringLiteral("Qty"), ValueKind::Number}, {QStringLiteral("Rate"), ValueKind::Number},
               {QStringLiteral("ActualAmount"), ValueKind::Number}, {QStringLiteral("CompanyLogo"), ValueKind::Picture},
               {QStringLiteral("InUnit"), ValueKind::Text}, {QStringLiteral("InUnit"), ValueKind::Text},
               {QStringLiteral("Warranty"), ValueKind::Text}, {QStringLiteral("SaleTax"), ValueKind::Number},
               {QStringLiteral("AddLess"), ValueKind::Number}});
    return buildSlip(b, true);
}

} // namespace orvex::reportlib
