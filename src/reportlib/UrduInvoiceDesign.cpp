/*
 * Builds the design of a sale invoice that reads from right to left, with Urdu captions and both
 * Urdu and Latin values. The single builder works down the page: party and voucher data in the
 * page header, one detail row per line, then totals and signature lines in the report footer.
 * Running positions tie the steps together: y in the header, right across the columns and ty down
 * the totals. Each is moved on after something is placed, so the order of the statements decides
 * the order on paper. Header and footer heights are set from these positions once they are final.
 */
#include "SaleDesigns.h"

#include "DocumentParts.h"
#include "ListLayout.h"

#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// Nastaliq needs taller lines than Latin text of the same size.
constexpr double kUrduRow = 19;
// Leaves 20 for the caption itself, which is set 1 inside the heading box at top and bottom.
constexpr double kUrduHeading = 22;

// Urdu captions.
const char* const kInvoiceNo = "بل نمبر";
const char* const kDate = "تاریخ";
const char* const kBookedBy = "سیلز مین";
const char* const kDeliveredBy = "ترسیل کنندہ";

// The literals are read as UTF-8 bytes, so the file has to stay in that encoding for the captions
// to come out right.
QString u(const char* text) { return QString::fromUtf8(text); }

} // namespace

std::shared_ptr<const ReportDesign> buildSaleC()
{
    DesignBuilder b(QStringLiteral("rpt_SaleC"));
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber}, {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text}, {QStringLiteral("BankAccountTitle"), ValueKind::Text},
               {QStringLiteral("PartyAddress"), ValueKind::Text}, {QStringLiteral("Expense"), ValueKind::Number},
               {QStringLiteral("Discount"), ValueKind::Number}, {QStringLiteral("BookedBy"), ValueKind::Text},
               {QStringLiteral("DeliveredBy"), ValueKind::Text}, {QStringLiteral("ItemID"), ValueKind::WholeNumber},
               {QStringLiteral("ItemCode"), ValueKind::WholeNumber}, {QStringLiteral("ItemName"), ValueKind::Text},
               {QStringLiteral("BatchNo"), ValueKind::Text}, {QStringLiteral("Qty"), ValueKind::Number},
               {QStringLiteral("Bonus"), ValueKind::Number}, {QStringLiteral("Rate"), ValueKind::Number},
               {QStringLiteral("Amount"), ValueKind::Number}, {QStringLiteral("STaxPercent"), ValueKind::Number},
               {QStringLiteral("STaxAmount"), ValueKind::Number}, {QStringLiteral("DiscPercent"), ValueKind::Number},
               {QStringLiteral("DiscAmount"), ValueKind::Number}, {QStringLiteral("NetAmount"), ValueKind::Number},
               {QStringLiteral("CompanyLogo"), ValueKind::Picture}, {QStringLiteral("Warranty"), ValueKind::Text},
               {QStringLiteral("AddLess"), ValueKind::Number}, {QStringLiteral("PrvBalance"), ValueKind::Number},
               {QStringLiteral("InUnit"), ValueKind::Text}, {QStringLiteral("Cash"), ValueKind::Number}});
    // Read by position: 1 and 2 in the page header, 3 by the page footer and 4 by quantityShown().
    b.parameters({{QStringLiteral("Heading"), ValueKind::Text},
                  {QStringLiteral("DatedCaption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("QuantityMode"), ValueKind::WholeNumber}});
    b.paper(QPageSize::A4);
    b.margins(QMarginsF(28, 26, 28, 24));
    // The horizontal positions below derive from this width, so paper and margins are set before
    // it is read.
    const double w = b.bodyWidth();

    const Formula qty = b.field(QStringLiteral("Qty"));
    const Formula amount = b.field(QStringLiteral("Amount"));
    const Formula net = b.field(QStringLiteral("NetAmount"));
    // This value and those down to cash are read once in the footer and not summed over the lines,
    // so a row has to carry the figure for the whole invoice.
    const Formula saleTax = b.field(QStringLiteral("STaxAmount"));
    const Formula expense = b.field(QStringLiteral("Expense"));
    const Formula discount = b.field(QStringLiteral("Discount"));   // item and invoice discount
    const Formula addLess = b.field(QStringLiteral("AddLess"));
    const Formula previous = b.field(QStringLiteral("PrvBalance"));
    const Formula cash = b.field(QStringLiteral("Cash"));

    // Page header, mirrored: the logo on the right, the party on the right,
    // the document's numbers on the left.
    BandBuilder header = b.pageHeader();
    header.picture(QRectF(w - 72, 0, 72, 54), b.field(QStringLiteral("CompanyLogo")));
    // Leaving 78 free on both sides clears the logo by 6 and keeps the text centred on the page.
    header.text(QRectF(78, 2, w - 156, 24), parameter(1), bold(17, Align::Center));
    header.text(QRectF(78, 28, w - 156, 16), reportTitle(), bold(12, Align::Center));
    header.text(QRectF(78, 45, w - 156, 12), parameter(2), plain(8.5, Align::Center));
    double y = 60;
    header.line(0, y, w, 0.8);
    y += 3;
    // The party gets the right 58 % of the width; the voucher data gets the left 42 % less a gap
    // of 10.
    const double partyLeft = w * 0.42;
    header.growingText(QRectF(partyLeft, y, w - partyLeft, 24), b.field(QStringLiteral("BankAccountTitle")),
                       urdu(12, Align::Right));
    // urdu() is given only a size and an alignment, so bold is set on the item just added.
    header.last().style.bold = true;
    header.growingText(QRectF(partyLeft, y + 26, w - partyLeft, 48), b.field(QStringLiteral("PartyAddress")),
                       plain(8.5, Align::Right));
    const double captionWidth = 62;
    const double infoRight = partyLeft - 10;
    // Captions and Urdu values are set higher, so that every text of a row stands on one baseline.
    const TextStyle latin = plain(8.5, Align::Right);
    // Places one caption with its value to the left of it. Latin text starts 6 below the top of
    // the row; Urdu text is raised from there by urduLift() and given the full row height. The
    // value ends 6 short of the caption: with infoRight at 200 it runs from 0 to 132.
    auto info = [&](double top, const char* caption, Formula value, TextStyle style) {
        const TextStyle captionStyle = urdu(9, Align::Right);
        const double captionTop = top + 6 - urduLift(captionStyle, latin);
        header.label(QRectF(infoRight - captionWidth, captionTop, captionWidth, kUrduRow), u(caption), captionStyle);
        const double valueTop = style.urdu ? top + 6 - urduLift(style, latin) : top + 6;
        header.text(QRectF(0, valueTop, infoRight - captionWidth - 6, style.urdu ? kUrduRow : 12), std::move(value),
                    style);
    };
    info(y, kInvoiceNo, b.field(QStringLiteral("VoucherNo")), bold(9, Align::Right));
    info(y + kUrduRow, kDate, b.field(QStringLiteral("VoucherDate")), plain(8.5, Align::Right));
    // The two names use the Urdu style and so take the raised, taller box; number and date above
    // take the Latin one.
    info(y + 2 * kUrduRow, kBookedBy, b.field(QStringLiteral("BookedBy")), urdu(8.5, Align::Right));
    info(y + 3 * kUrduRow, kDeliveredBy, b.field(QStringLiteral("DeliveredBy")), urdu(8.5, Align::Right));
    // Four rows of 19 and a gap of 4 move y by 80, from 63 to 143. That also clears the box
    // reserved for the address, which ends 26 + 48 = 74 below the old y.
    y += 4 * kUrduRow + 4;

    // The lines, from right to left.
    struct Column {
        const char* caption;
        double width;
        Formula value;
        TextStyle style;
        // Used only for columns in Latin style; the growing Urdu cells are placed without a
        // format.
        ValueFormat format;
        bool grows;
    };
    // The first entry stands at the right edge. The nine fixed widths add up to 458 and the last
    // column takes what remains, so a change to one of them has to be carried into that 458. On a
    // body 540 wide the last column gets 82.
    const std::vector<Column> columns = {
        {"نمبر", 22, b.count(QStringLiteral("serial")), plain(8, Align::Center), {}, false},
        {"تفصیل", 166, b.field(QStringLiteral("ItemName")), urdu(9, Align::Right), {}, true},
        {"کوڈ", 32, b.field(QStringLiteral("ItemCode")), plain(8, Align::Center), {}, false},
        {"تعداد", 40, quantityShown(qty, b.field(QStringLiteral("InUnit")), 4), plain(8, Align::Center), {}, false},
        {"بونس", 32, shortValue(b.field(QStringLiteral("Bonus"))), plain(8, Align::Center), countFormat(), false},
        {"ریٹ", 48, b.field(QStringLiteral("Rate")), plain(8, Align::Right), moneyFormat(), false},
        {"رقم", 58, amount, plain(8, Align::Right), moneyFormat(), false},
        {"ٹیکس %", 30, shortValue(b.field(QStringLiteral("STaxPercent"))), plain(8, Align::Center), countFormat(), false},
        {"رعایت %", 30, shortValue(b.field(QStringLiteral("DiscPercent"))), plain(8, Align::Center), countFormat(), false},
        {"کل رقم", w - 458, net, plain(8, Align::Right), moneyFormat(), false},
    };
    header.box(QRectF(0, y, w, kUrduHeading), 0.8);
    BandBuilder detail = b.detail();
    detail.height(kUrduRow);
    // Heading and cell of a column are placed in the same pass, so they stay aligned. On a body
    // 540 wide the first column spans 518 to 540 and the second 352 to 518.
    double right = w;
    for (const Column& column : columns) {
        const double left = right - column.width;
        header.label(QRectF(left + 2, y + 1, column.width - 4, kUrduHeading - 2), u(column.caption),
                     urdu(8, Align::Center));
        // Urdu cells are raised to match the Latin cells of size 8 beside them and may grow; Latin
        // cells keep a fixed height of 11.
        if (column.style.urdu)
            detail.growingText(QRectF(left + 2, 4 - urduLift(column.style, plain(8)), column.width - 4, kUrduRow - 1),
                               column.value, column.style);
        else
            detail.text(QRectF(left + 2, 4, column.width - 4, 11), column.value, column.style, column.format);
        right = left;
    }
    detail.line(0, kUrduRow, w, 0.2);
    // Set only now that y is final: 143 + 22 + 1 = 166, just under the heading box, so the lines
    // follow directly.
    header.height(y + kUrduHeading + 1);

    // Totals, once at the end, on the left.
    const Formula gross = b.sum(QStringLiteral("gross"), amount);
    const Formula items = b.count(QStringLiteral("items"));
    // The formulas are copied into the closure, since it is evaluated after this function returns.
    // AddLess is added with its own sign: 1000 gross + 50 tax + 20 expense - 70 discount and an
    // AddLess of -5 give 995.
    const Formula netBill = [=](const EvalContext& c) {
        return QVariant(numberOf(gross(c)) + numberOf(saleTax(c)) + numberOf(expense(c)) - numberOf(discount(c))
                        + numberOf(addLess(c)));
    };
    // Continues from the bill: 995 and a previous balance of 200 make 1195 due.
    const Formula totalDue = [=](const EvalContext& c) { return QVariant(numberOf(netBill(c)) + numberOf(previous(c))); };
    // Of those 1195, cash of 500 leaves 695; the result goes below zero when the cash exceeds what
    // is due.
    const Formula balance = [=](const EvalContext& c) { return QVariant(numberOf(totalDue(c)) - numberOf(cash(c))); };

    BandBuilder footer = b.reportFooter();
    footer.line(0, 1, w, 0.8);
    // Counts the lines, not the quantities sold, and stands on the right beside the totals block.
    footer.text(QRectF(w * 0.55, 4 - urduLift(urdu(9), plain(8.5)), w * 0.45, kUrduRow), [items](const EvalContext& c) {
        return QVariant(QString::fromUtf8("کل اشیاء: ") + QString::number(items(c).toLongLong()));
    }, urdu(9, Align::Right));
    footer.growingText(QRectF(w * 0.5, 4 + kUrduRow, w * 0.5, 40), b.field(QStringLiteral("Warranty")),
                       plain(8, Align::Right));

    // The block takes the left 176 of the body, mirrored like the rest: values from 0 to 80,
    // captions to the right of them.
    const double labelWidth = 96;
    const double valueWidth = 80;
    const double blockRight = labelWidth + valueWidth;
    double ty = 4;
    // Prints one row and moves ty down by a row, so the calls below fix the order. The rules
    // between them use the ty reached so far: after the first five rows it is 4 + 5 * 19 = 99 and
    // the rule lies at 98.
    auto total = [&](const char* caption, Formula value, bool strong = false) {
        totalsLine(footer, blockRight, ty, labelWidth, valueWidth, u(caption), std::move(value), strong, true);
        ty += kUrduRow;
    };
    total("مجموعی رقم", gross);
    total("سیلز ٹیکس", numeric(saleTax));
    total("اخراجات", numeric(expense));
    total("رعایت", numeric(discount));
    total("کمی بیشی", numeric(addLess));
    footer.line(0, ty - 1, blockRight, 0.6);
    total("بل کی رقم", netBill, true);
    total("سابقہ بقایا", numeric(previous));
    total("کل واجب الادا", totalDue);
    total("وصول شدہ رقم", numeric(cash));
    footer.line(0, ty - 1, blockRight, 0.6);
    total("بقایا", balance, true);
    // A double rule under the value alone closes the block below the final balance.
    footer.line(0, ty, valueWidth, 0.6);
    footer.line(0, ty + 2, valueWidth, 0.6);

    // After ten rows ty is 194, which puts the signature lines at 228 with 34 left to sign.
    const double signTop = ty + 34;
    footer.line(w - 140, signTop, w, 0.5);
    footer.label(QRectF(w - 140, signTop + 1, 140, kUrduRow), QString::fromUtf8("وصول کنندہ"), urdu(8.5, Align::Center));
    footer.line(0, signTop, 140, 0.5);
    footer.label(QRectF(0, signTop + 1, 140, kUrduRow), QString::fromUtf8("دستخط"), urdu(8.5, Align::Center));
    // Has to cover the signature captions, the lowest items: 228 + 19 + 2 = 249. Another total row
    // raises it by itself through ty.
    footer.height(signTop + kUrduRow + 2);

    documentPageFooter(b.pageFooter(), w, 3);
    return b.build();
}

} // namespace orvex::reportlib
