/*
 * Builds three English A4 invoice designs from one shared layout. Each public builder declares its
 * columns, sets a few options in InvoiceLayout and passes both to buildEnglishInvoice, which fills
 * the page header, item lines, closing totals and page footer and returns the finished design. No
 * invoice data is read here: fields, sums and lambdas are formulas, evaluated later against an
 * EvalContext. The options must agree with the declared columns, since the header picture and the
 * invoice discount percent each exist in only one of the two column sets.
 */
#include "SaleDesigns.h"

#include "DocumentParts.h"
#include "ListLayout.h"

#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// Left, top, right and bottom, in points. A4 is about 595 points wide, so 28 on either side leaves
// roughly 539 for the body.
const QMarginsF kInvoiceMargins{28, 26, 28, 24};
constexpr double kRow = 13;
constexpr double kHeadingRow = 16;

// These shorthands pair a column name with its value kind, to keep the long column lists readable.
// Names are taken as Latin-1, so they must stay plain ASCII: UTF-8 text such as Urdu would come
// out as wrong characters.
const ColumnDef n(const char* name) { return {QString::fromLatin1(name), ValueKind::WholeNumber}; }
const ColumnDef t(const char* name) { return {QString::fromLatin1(name), ValueKind::Text}; }
const ColumnDef x(const char* name) { return {QString::fromLatin1(name), ValueKind::Number}; }
const ColumnDef d(const char* name) { return {QString::fromLatin1(name), ValueKind::Date}; }
const ColumnDef p(const char* name) { return {QString::fromLatin1(name), ValueKind::Picture}; }

// The order is a contract, because the layout refers to parameters by position counted from 1:
// parameter(1) is the heading, parameter(2) the dated caption, 3 goes to the page footer and 4 to
// quantityShown. Inserting one in the middle shifts all the later numbers.
void invoiceParameters(DesignBuilder& b)
{
    b.parameters({{QStringLiteral("Heading"), ValueKind::Text},
                  {QStringLiteral("DatedCaption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("QuantityMode"), ValueKind::WholeNumber}});
}

// How the English invoices differ.
struct InvoiceLayout {
    bool headerImage = false;             // B: the header picture in place of logo and heading
    bool invoiceDiscountPercent = false;  // A and D: the percent beside the invoice discount
    // These three change only the printed captions; the values still come from BookedByName,
    // DeliveredByName and BankAccountTitle.
    QString bookedCaption = QStringLiteral("Booked By:");
    QString deliveredCaption = QStringLiteral("Delivered By:");
    QString partyCaption = QStringLiteral("Customer:");
};

// One column of the item table. The heading and the cell below it are placed from the same width,
// so they cannot drift apart. The width is that of the whole column, padding included.
struct LineColumn {
    QString caption;
    double width;
    Formula value;
    Align align;
    ValueFormat format;
    // A growing cell is added without its format, so set this for text columns, not for amounts.
    bool grows = false;
};

// Fills two bands in one pass, with left running along as the sum of the widths so far. Each cell
// is inset by 2 points on both sides: after S# (18 wide), Code covers 18 to 50 and its text 20 to
// 48. Reordering the list therefore moves headings and values together.
void lineColumns(BandBuilder& heading, double headingTop, BandBuilder& detail, const std::vector<LineColumn>& columns)
{
    double left = 0;
    for (const LineColumn& column : columns) {
        heading.label(QRectF(left + 2, headingTop + 3, column.width - 4, kHeadingRow - 5), column.caption,
                      bold(7.5, column.align));
        const QRectF cell(left + 2, 2, column.width - 4, kRow - 3);
        if (column.grows)
            detail.growingText(cell, column.value, plain(8, column.align));
        else
            detail.text(cell, column.value, plain(8, column.align), column.format);
        left += column.width;
    }
}

// The columns must already be declared on b, because the fields are looked up by name from here
// on. The vertical position is carried down the page header in y, and down the totals in ty, so
// inserting a row means moving everything after it.
std::shared_ptr<const ReportDesign> buildEnglishInvoice(DesignBuilder& b, const InvoiceLayout& layout)
{
    b.paper(QPageSize::A4);
    b.margins(kInvoiceMargins);
    invoiceParameters(b);
    // Asked for after the paper and margins are set, as these decide it. The positions below are
    // measured from this width.
    const double w = b.bodyWidth();

    const Formula logo = b.field(QStringLiteral("CompanyLogo"));
    const Formula qty = b.field(QStringLiteral("Qty"));
    const Formula amount = b.field(QStringLiteral("Amount"));
    const Formula net = b.field(QStringLiteral("NetAmount"));
    const Formula saleTax = b.field(QStringLiteral("SaleTax"));
    const Formula expense = b.field(QStringLiteral("Expense"));
    const Formula discount = b.field(QStringLiteral("Discount"));
    const Formula invDiscount = b.field(QStringLiteral("InvDiscount"));
    const Formula addLess = b.field(QStringLiteral("AddLess"));
    const Formula previous = b.field(QStringLiteral("PrvBalance"));
    const Formula cash = b.field(QStringLiteral("Cash"));
    const Formula inUnit = b.field(QStringLiteral("InUnit"));

    // Page header: company, title, party block, line headings.
    BandBuilder header = b.pageHeader();
    double y = 0;
    if (layout.headerImage) {
        // Looked up inside this branch because only the column set of the header picture has this
        // field.
        const Formula headerImage = b.field(QStringLiteral("HeaderImage"));
        header.picture(QRectF(0, 0, w, 66), headerImage);
        // Without the picture (or with the company hidden) the heading stands in its place.
        header.text(QRectF(0, 18, w, 24), parameter(1), bold(17, Align::Center));
        // last() is the element just added, so this has to follow the heading text directly; with
        // another element in between, the condition would land on that one.
        header.last().suppress = [headerImage](const EvalContext& c) { return !isEmpty(headerImage)(c); };
        y = 68;
        header.text(QRectF(0, y, w, 16), reportTitle(), bold(12, Align::Center));
        header.text(QRectF(0, y + 16, w, 12), parameter(2), plain(8.5, Align::Center));
        // Title and dated caption take 68 to 96, so this branch leaves y at 100, against 60 in the
        // other. What follows is placed relative to y and fits both.
        y += 32;
    } else {
        header.picture(QRectF(0, 0, 72, 54), logo);
        // Starting at 78 and 156 narrower than the body, the text keeps equal space on both sides
        // and so is centred on the page, not on the room beside the logo.
        header.text(QRectF(78, 2, w - 156, 24), parameter(1), bold(17, Align::Center));
        header.text(QRectF(78, 28, w - 156, 16), reportTitle(), bold(12, Align::Center));
        header.text(QRectF(78, 45, w - 156, 12), parameter(2), plain(8.5, Align::Center));
        y = 60;
    }
    header.line(0, y, w, 0.8);
    y += 4;
    // The party gets the left 58 percent. With a body of 539 that is about 313, and the invoice
    // details start 8 points further right.
    const double partyWidth = w * 0.58;
    header.label(QRectF(0, y, 58, 12), layout.partyCaption, bold(8.5));
    header.growingText(QRectF(60, y, partyWidth - 60, 13), b.field(QStringLiteral("BankAccountTitle")), bold(10));
    // The address is given room for four lines, so the boxes beside it stay where they are.
    header.growingText(QRectF(60, y + 15, partyWidth - 60, 44), b.field(QStringLiteral("PartyAddress")), plain(8.5));
    const double infoLeft = partyWidth + 8;
    const double infoCaption = 66;
    const double infoValue = w - infoLeft - infoCaption;
    // Captures by reference, which is fine only because it runs while this function does. The
    // formulas stored in the design capture by value instead, since they are evaluated after the
    // locals are gone.
    auto info = [&](double top, const QString& caption, Formula value, TextStyle style = plain(8.5)) {
        header.label(QRectF(infoLeft, top, infoCaption, 12), caption, bold(8.5));
        header.text(QRectF(infoLeft + infoCaption, top, infoValue, 12), std::move(value), style);
    };
    info(y, QStringLiteral("Invoice No:"), b.field(QStringLiteral("VoucherNo")), bold(9));
    info(y + 14, QStringLiteral("Date:"), b.field(QStringLiteral("VoucherDate")));
    info(y + 28, layout.bookedCaption, b.field(QStringLiteral("BookedByName")));
    info(y + 42, layout.deliveredCaption, b.field(QStringLiteral("DeliveredByName")));
    // Clears both blocks: the address room ends at y + 59 and the last detail row at y + 54.
    y += 62;

    // The lines.
    const Formula quantity = quantityShown(qty, inUnit, 4);
    // A count placed in the detail band serves as the running line number. The total for the
    // footer is a separate count under its own name.
    const Formula serial = b.count(QStringLiteral("serial"));
    // The fixed widths add up to 477 and Net Amount takes the rest, about 62 of 539. When a width
    // changes or a column is added, 477 must change by the same amount, or the table no longer
    // ends at the right edge of its heading box.
    const std::vector<LineColumn> columns = {
        {QStringLiteral("S#"), 18, serial, Align::Center, {}},
        {QStringLiteral("Code"), 32, b.field(QStringLiteral("ItemCode")), Align::Center, {}},
        {QStringLiteral("Item Description"), 150, b.field(QStringLiteral("ItemName")), Align::Left, {}, true},
        {QStringLiteral("Batch#"), 48, b.field(QStringLiteral("BatchNo")), Align::Left, {}},
        {QStringLiteral("Qty"), 38, quantity, Align::Center, {}},
        {QStringLiteral("Bonus"), 32, shortValue(b.field(QStringLiteral("Bonus"))), Align::Center, countFormat()},
        {QStringLiteral("Rate"), 44, b.field(QStringLiteral("Rate")), Align::Right, moneyFormat()},
        {QStringLiteral("Amount"), 55, amount, Align::Right, moneyFormat()},
        {QStringLiteral("Tax %"), 30, shortValue(b.field(QStringLiteral("STaxPercent"))), Align::Center, countFormat()},
        {QStringLiteral("Disc %"), 30, shortValue(b.field(QStringLiteral("DiscPercent"))), Align::Center, countFormat()},
        {QStringLiteral("Net Amount"), w - 477, net, Align::Right, moneyFormat()},
    };
    header.box(QRectF(0, y, w, kHeadingRow), 0.8);
    BandBuilder detail = b.detail();
    detail.height(kRow);
    // Needs the final y, as the headings go into the box just drawn at that height.
    lineColumns(header, y, detail, columns);
    detail.line(0, kRow, w, 0.2);
    // Set once y is settled: the heading row and 1 point of space before the first line.
    header.height(y + kHeadingRow + 1);

    // Totals, once at the end.
    const Formula gross = b.sum(QStringLiteral("gross"), amount);
    const Formula totalQty = b.sum(QStringLiteral("totalQty"), qty);
    const Formula items = b.count(QStringLiteral("items"));
    // Only the gross amount is summed over the lines. Tax, expense, both discounts and Add/Less
    // are read as single values, so they have to hold the figure of the whole invoice and not a
    // share per line. Add/Less carries its own sign. Gross 1000, tax 50, expense 20, discounts 30
    // and 10 and Add/Less -5 give 1025.
    const Formula netBill = [=](const EvalContext& c) {
        return QVariant(numberOf(gross(c)) + numberOf(saleTax(c)) + numberOf(expense(c)) - numberOf(discount(c))
                        - numberOf(invDiscount(c)) + numberOf(addLess(c)));
    };
    // Continues from the net bill: 1025 with a previous balance of 200 is 1225 due, and cash of
    // 500 leaves a balance of 725. A negative balance means more was received than due.
    const Formula totalDue = [=](const EvalContext& c) { return QVariant(numberOf(netBill(c)) + numberOf(previous(c))); };
    const Formula balance = [=](const EvalContext& c) { return QVariant(numberOf(totalDue(c)) - numberOf(cash(c))); };

    BandBuilder footer = b.reportFooter();
    footer.line(0, 1, w, 0.8);
    footer.text(QRectF(0, 6, w * 0.45, 12), [items](const EvalContext& c) {
        return QVariant(QStringLiteral("Total Items: %1").arg(items(c).toLongLong()));
    }, bold(8.5));
    footer.text(QRectF(0, 20, w * 0.45, 12), [totalQty](const EvalContext& c) {
        return QVariant(QStringLiteral("Total Qty: %1").arg(shortNumber(numberOf(totalQty(c)))));
    }, plain(8.5));
    footer.growingText(QRectF(0, 40, w * 0.5, 40), b.field(QStringLiteral("Warranty")), plain(8));

    const double right = w;
    const double captionWidth = 100;
    const double valueWidth = 80;
    // Steps down the totals on the right: 13 points for a plain row, 15 where a rule or a strong
    // row needs more room.
    double ty = 6;
    totalsLine(footer, right, ty, captionWidth, valueWidth, QStringLiteral("Gross Amount"), gross);
    totalsLine(footer, right, ty += 13, captionWidth, valueWidth, QStringLiteral("Sales Tax"), numeric(saleTax));
    totalsLine(footer, right, ty += 13, captionWidth, valueWidth, QStringLiteral("Expense"), numeric(expense));
    totalsLine(footer, right, ty += 13, captionWidth, valueWidth, QStringLiteral("Item Discount"), numeric(discount));
    QString invDiscCaption = QStringLiteral("Invoice Discount");
    totalsLine(footer, right, ty += 13, captionWidth, valueWidth, invDiscCaption, numeric(invDiscount));
    // Only the column sets of A and D have InvDiscPercent, so the field is looked up behind the
    // option. The text ends 2 points left of the totals captions and uses the ty of the invoice
    // discount row, so it must stay directly after that row.
    if (layout.invoiceDiscountPercent) {
        const Formula percent = b.field(QStringLiteral("InvDiscPercent"));
        footer.text(QRectF(right - valueWidth - captionWidth - 40, ty, 38, 12),
                    [percent](const EvalContext& c) {
                        const double value = numberOf(percent(c));
                        // Zero returns an empty value and prints nothing. In the pattern only %1
                        // is replaced; the second percent sign is printed, so 5 reads (5%).
                        return value == 0 ? QVariant() : QVariant(QStringLiteral("(%1%)").arg(shortNumber(value)));
                    },
                    plain(8, Align::Right));
    }
    totalsLine(footer, right, ty += 13, captionWidth, valueWidth, QStringLiteral("Add/Less"), numeric(addLess));
    ty += 15;
    footer.line(right - captionWidth - valueWidth, ty - 1, right, 0.6);
    totalsLine(footer, right, ty, captionWidth, valueWidth, QStringLiteral("Net Bill"), netBill, true);
    totalsLine(footer, right, ty += 15, captionWidth, valueWidth, QStringLiteral("Previous Balance"), numeric(previous));
    totalsLine(footer, right, ty += 13, captionWidth, valueWidth, QStringLiteral("Total Due"), totalDue);
    totalsLine(footer, right, ty += 13, captionWidth, valueWidth, QStringLiteral("Cash Received"), numeric(cash));
    ty += 15;
    footer.line(right - captionWidth - valueWidth, ty - 1, right, 0.6);
    totalsLine(footer, right, ty, captionWidth, valueWidth, QStringLiteral("Balance"), balance, true);
    // A double rule closes the balance, under the value column only.
    footer.line(right - valueWidth, ty + 15, right, 0.6);
    footer.line(right - valueWidth, ty + 17, right, 0.6);

    // Measured from the last total, so the signature lines move down with the block when rows are
    // added.
    const double signTop = ty + 46;
    footer.line(0, signTop, 140, 0.5);
    footer.label(QRectF(0, signTop + 2, 140, 12), QStringLiteral("Received By"), plain(8, Align::Center));
    footer.line(w - 140, signTop, w, 0.5);
    footer.label(QRectF(w - 140, signTop + 2, 140, 12), QStringLiteral("Authorised Signature"), plain(8, Align::Center));
    footer.height(signTop + 16);

    // 3 is the position of Footer in invoiceParameters.
    documentPageFooter(b.pageFooter(), w, 3);
    return b.build();
}

// Declares the columns of either set. The fields are found by name, so the differing order does
// not affect the layout; the differing names do. The set with the header picture has HeaderImage
// and no InvDiscPercent, the other the reverse.
DesignBuilder englishInvoiceColumns(const QString& name, bool headerImage)
{
    DesignBuilder b(name);
    if (headerImage)
        b.columns({n("VoucherID"), d("VoucherDate"), t("VoucherNo"), t("BankAccountTitle"), t("PartyAddress"),
                   x("Expense"), x("Discount"), t("BookedByName"), t("DeliveredByName"), n("ItemID"), n("ItemCode"),
                   t("ItemName"), t("BatchNo"), x("Qty"), x("Bonus"), x("Rate"), x("Amount"), x("STaxPercent"),
                   x("SaleTax"), x("DiscPercent"), x("InvDiscount"), x("NetAmount"), p("CompanyLogo"), t("Warranty"),
                   t("InUnit"), p("HeaderImage"), x("AddLess"), x("PrvBalance"), x("Cash")});
    else
        b.columns({n("VoucherID"), d("VoucherDate"), t("VoucherNo"), t("BankAccountTitle"), t("PartyAddress"),
                   x("Expense"), x("Discount"), t("BookedByName"), t("DeliveredByName"), n("ItemID"), n("ItemCode"),
                   t("ItemName"), t("BatchNo"), x("Qty"), x("Bonus"), x("Rate"), x("Amount"), x("STaxPercent"),
                   x("SaleTax"), x("DiscPercent"), x("InvDiscount"), x("NetAmount"), p("CompanyLogo"), t("Warranty"),
                   x("AddLess"), x("PrvBalance"), t("InUnit"), x("Cash"), x("InvDiscPercent")});
    return b;
}

} // namespace

// The column set without the header picture is the one that has InvDiscPercent, so this option may
// be switched on here.
std::shared_ptr<const ReportDesign> buildSaleA()
{
    DesignBuilder b = englishInvoiceColumns(QStringLiteral("rpt_SaleA"), false);
    InvoiceLayout layout;
    layout.invoiceDiscountPercent = true;
    return buildEnglishInvoice(b, layout);
}

// The true passed for the columns and layout.headerImage belong together: the option without the
// column would look up a field that was never declared.
std::shared_ptr<const ReportDesign> buildSaleB()
{
    DesignBuilder b = englishInvoiceColumns(QStringLiteral("rpt_SaleB"), true);
    InvoiceLayout layout;
    layout.headerImage = true;
    return buildEnglishInvoice(b, layout);
}

// Laid out as A, with other captions over the same fields: what prints beside Ref. No: is
// BookedByName, and beside Category: DeliveredByName.
std::shared_ptr<const ReportDesign> buildSaleD()
{
    DesignBuilder b = englishInvoiceColumns(QStringLiteral("rpt_SaleD"), false);
    InvoiceLayout layout;
    layout.invoiceDiscountPercent = true;
    layout.bookedCaption = QStringLiteral("Ref. No:");
    layout.deliveredCaption = QStringLiteral("Category:");
    layout.partyCaption = QStringLiteral("Party:");
    return buildEnglishInvoice(b, layout);
}

} // namespace orvex::reportlib
