/*
 * Builds summaries with one entry per document in three forms: a plain table with totals, a
 * dispatch list whose figure headings come from the data source, and a narrow slip drawn band by
 * band. The two table forms declare columns and parameters, collect ListColumns and leave the
 * drawing to buildListReport(). The dispatch list then adds its own headings and totals to the
 * page header and report footer, at positions that must match the table's columns. All of them use
 * the same three parameters in the same order.
 */
#include "DocumentSummaryDesigns.h"

#include "ListLayout.h"

#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"

#include <QHash>

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// Where the list layout puts its column headings (company, title and caption
// above them).
constexpr double kHeadingTop = 60;
// Used for the dispatch list's own bands; the slip has smaller lines with fixed heights.
constexpr double kLineHeight = 13;

// An 80 mm roll, cut after the length of an A4 sheet, as the sale slips.
const QSizeF kSlipPaper{227, 842};
// Left, top, right and bottom: 8 off each side of 227 leaves 211 to print on.
const QMarginsF kSlipMargins{8, 10, 8, 10};

void standardParameters(DesignBuilder& b)
{
    // The order is fixed by its readers: documentTexts() and the slip both take the company as 1,
    // the caption as 2 and the footer as 3.
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text}});
}

ListTexts documentTexts()
{
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    // This caption goes with the list's count of documents; the dispatch list clears it again.
    texts.countCaption = QStringLiteral("Total Invoices: ");
    return texts;
}

// 1 for an invoice row, empty for a return row (its number of a return
// kind): what "Total Invoices" counts where returns are listed beside the
// invoices.
Formula invoiceOnly(const DesignBuilder& b)
{
    const Formula number = b.field(QStringLiteral("VoucherNo"));
    return [number](const EvalContext& c) {
        // The number is trimmed and compared without regard to case, so " sr-15" is a return as
        // much as "SR-15". A row with no number has neither prefix and counts as an invoice.
        const QString text = number(c).toString().trimmed();
        const bool isReturn = text.startsWith(QLatin1String("SR-"), Qt::CaseInsensitive) ||
                              text.startsWith(QLatin1String("PR-"), Qt::CaseInsensitive);
        // A return yields an empty value and not 0, since what matters to the count is whether
        // there is a value, not how large it is.
        return isReturn ? QVariant() : QVariant(1);
    };
}

ValueFormat money(bool blankWhenZero = false)
{
    // Only the blanking of zeros is set; decimals and separators stay at the defaults of
    // ValueFormat.
    ValueFormat f;
    f.blankWhenZero = blankWhenZero;
    return f;
}

Formula amount(const DesignBuilder& b, const char* column)
{
    // The column name is copied into a QString at once, so the pointer need not outlive the call.
    const Formula value = b.field(QString::fromLatin1(column));
    return [value](const EvalContext& c) { return QVariant(numberOf(value(c))); };
}

ListColumn moneyColumn(const DesignBuilder& b, const QString& caption, const char* column, double width,
                       bool blankWhenZero = false)
{
    const Formula value = amount(b, column);
    // The value is given once for printing and once for the total; a caller that wants no total
    // must clear that member afterwards, as buildDispatch() does.
    return {caption, width, value, Align::Right, money(blankWhenZero), value};
}

// The date, number and party of a document.
std::vector<ListColumn> documentColumns(const DesignBuilder& b, double nameWidth)
{
    // The widths 52 and 45 appear again in each caller's sum for nameWidth, so a change here has
    // to be made there too.
    return {
        {QStringLiteral("Date"), 52, b.field(QStringLiteral("VoucherDate"))},
        {QStringLiteral("Inv #"), 45, b.field(QStringLiteral("VoucherNo"))},
        {QStringLiteral("Customer Name"), nameWidth, b.field(QStringLiteral("CustomerName")), Align::Left, {}, {}, {},
         true},
    };
}

// The summary's own layout: bill, charges, gross, discount and net, totals
// and the count of documents.
std::shared_ptr<const ReportDesign> buildSummary(const QString& name, const QString& chargesColumn)
{
    // Only the name of the charges column varies; its heading stays "Service Charges" whatever the
    // column is called.
    DesignBuilder b(name);
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("CustomerName"), ValueKind::Text},
               {QStringLiteral("BillAmount"), ValueKind::Number},
               {chargesColumn, ValueKind::Number},
               {QStringLiteral("GrossAmount"), ValueKind::Number},
               {QStringLiteral("Discount"), ValueKind::Number},
               {QStringLiteral("NetBill"), ValueKind::Number}});
    standardParameters(b);
    // The name takes what the others leave: 52 for the date, 45 for the number and 300 for the
    // figures, which is 60 + 60 + 60 + 55 + 65.
    std::vector<ListColumn> columns = documentColumns(b, b.bodyWidth() - 52 - 45 - 300);
    // Kept in a variable so that the bytes behind constData() exist while the column is made. The
    // column's name must fit Latin-1, or the lookup would use a different name than the one
    // declared above.
    const QByteArray charges = chargesColumn.toLatin1();
    columns.push_back(moneyColumn(b, QStringLiteral("Bill Amount"), "BillAmount", 60));
    columns.push_back(moneyColumn(b, QStringLiteral("Service Charges"), charges.constData(), 60));
    columns.push_back(moneyColumn(b, QStringLiteral("Gross Amount"), "GrossAmount", 60));
    columns.push_back(moneyColumn(b, QStringLiteral("Discount"), "Discount", 55));
    columns.push_back(moneyColumn(b, QStringLiteral("Net Bill"), "NetBill", 65));
    buildListReport(b, columns, documentTexts());
    return b.build();
}

void fullSummaryColumns(DesignBuilder& b)
{
    // Shared by the wide table and the slip, which print different choices from the same row. The
    // slip leaves out the father's name, the category and the amounts other than net and cash.
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("CustomerName"), ValueKind::Text},
               {QStringLiteral("BillAmount"), ValueKind::Number},
               {QStringLiteral("Expense"), ValueKind::Number},
               {QStringLiteral("GrossAmount"), ValueKind::Number},
               {QStringLiteral("Discount"), ValueKind::Number},
               {QStringLiteral("NetBill"), ValueKind::Number},
               {QStringLiteral("BillNo"), ValueKind::Text},
               {QStringLiteral("FatherName"), ValueKind::Text},
               {QStringLiteral("ComboName"), ValueKind::Text},
               {QStringLiteral("CashPaid"), ValueKind::Number}});
    standardParameters(b);
}

// The heading of a dispatch column from the name the caller gives it: the
// dispatch lists leave the four columns after the bill at 0 and unheaded.
QString headingOf(const QString& sourceName, const QString& designName)
{
    static const QHash<QString, QString> headings = {
        {QStringLiteral("BillAmount"), QStringLiteral("Bill Amount")},
        {QStringLiteral("Sale"), QStringLiteral("Sale")},
        {QStringLiteral("SReturn"), QStringLiteral("S.Return")},
        {QStringLiteral("Recovery"), QStringLiteral("Recovery")},
        {QStringLiteral("PrvBalance"), QStringLiteral("Prv. Balance")},
        {QStringLiteral("FinalBalance"), QStringLiteral("Final Balance")},
    };
    // A figure column that arrives under its design name is one the caller did not rename, so it
    // stays unheaded: "Expense" in the Expense column gives nothing. BillAmount is the exception
    // and is headed "Bill Amount" even then.
    if (sourceName.isEmpty() || (sourceName == designName && designName != QLatin1String("BillAmount")))
        return {};
    // In the GrossAmount column a source name of "SReturn" prints "S.Return"; a name not in the
    // table, such as "Freight", prints as it is.
    return headings.value(sourceName, sourceName);
}

// The dispatch list: one line per document, the five figures headed by the
// caller's names; with the area column, grouped by area with area totals.
std::shared_ptr<const ReportDesign> buildDispatch(const QString& name, bool byArea)
{
    DesignBuilder b(name);
    if (byArea) {
        // The area is added after the nine columns of the plain list, so the figures keep the same
        // positions in both forms.
        b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
                   {QStringLiteral("VoucherDate"), ValueKind::Date},
                   {QStringLiteral("VoucherNo"), ValueKind::Text},
                   {QStringLiteral("CustomerName"), ValueKind::Text},
                   {QStringLiteral("BillAmount"), ValueKind::Number},
                   {QStringLiteral("Expense"), ValueKind::Number},
                   {QStringLiteral("GrossAmount"), ValueKind::Number},
                   {QStringLiteral("Discount"), ValueKind::Number},
                   {QStringLiteral("NetBill"), ValueKind::Number},
                   {QStringLiteral("AreaName"), ValueKind::Text}});
    } else {
        b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
                   {QStringLiteral("VoucherDate"), ValueKind::Date},
                   {QStringLiteral("VoucherNo"), ValueKind::Text},
                   {QStringLiteral("CustomerName"), ValueKind::Text},
                   {QStringLiteral("BillAmount"), ValueKind::Number},
                   {QStringLiteral("Expense"), ValueKind::Number},
                   {QStringLiteral("GrossAmount"), ValueKind::Number},
                   {QStringLiteral("Discount"), ValueKind::Number},
                   {QStringLiteral("NetBill"), ValueKind::Number}});
    }
    standardParameters(b);
    // Five figures of 59 take 295; with 52 and 45 for date and number, the name gets the body
    // width less 392.
    const double moneyWidth = 59;
    const char* figures[] = {"BillAmount", "Expense", "GrossAmount", "Discount", "NetBill"};
    std::vector<ListColumn> columns = documentColumns(b, b.bodyWidth() - 52 - 45 - 5 * moneyWidth);
    // The left edge of the first figure, where the list's own columns reach it because the name
    // column takes up all the remaining width. The headings and totals below depend on this.
    const double figuresLeft = b.bodyWidth() - 5 * moneyWidth;
    // The list gets empty headings, because the real ones are known only when the data source is
    // there.
    for (const char* column : figures)
        columns.push_back(moneyColumn(b, QString(), column, moneyWidth, true));
    // The five figures are totalled below, their zeros blank.
    for (ListColumn& column : columns)
        column.total = {};
    ListTexts texts = documentTexts();
    texts.countCaption.clear();
    buildListReport(b, columns, texts);

    // The list has been built by now; these texts are added to its page header, in the row it left
    // empty at kHeadingTop.
    BandBuilder header = b.pageHeader();
    BandBuilder footer = b.reportFooter();
    // The height is 5 + 13 + 4 = 22, which leaves 3 below the closing rule at 19.
    footer.height(5 + kLineHeight + 4);
    footer.line(0, 5 + kLineHeight + 1, b.bodyWidth(), 0.8);
    footer.label(QRectF(2, 5, 150, kLineHeight - 2), QStringLiteral("Total"), bold(8));
    for (int i = 0; i < 5; ++i) {
        const QString designName = QString::fromLatin1(figures[i]);
        // The position is looked up once while building, but the source's name for it is asked for
        // at print time, so the headings follow the data and not the design.
        const int position = b.columnPosition(designName);
        // Each box is 2 narrower than its column on both sides, so the third one starts at
        // figuresLeft + 118 + 2 and is 55 wide.
        const QRectF at(figuresLeft + i * moneyWidth + 2, kHeadingTop, moneyWidth - 4, kLineHeight - 1);
        header.text(at,
                    [position, designName](const EvalContext& c) {
                        return QVariant(headingOf(c.sourceColumnName(position), designName));
                    },
                    bold(8, Align::Right));
        // The sums are named figure0 to figure4 here and area0 to area4 below, so the report's
        // totals and the area totals do not share a name. No level is given, as these run over the
        // whole report.
        const Formula total = b.sum(QStringLiteral("figure%1").arg(i), amount(b, figures[i]));
        footer.text(QRectF(figuresLeft + i * moneyWidth + 2, 5, moneyWidth - 4, kLineHeight), total,
                    bold(8, Align::Right), money(true));
    }

    if (byArea) {
        // One group per area whatever its letter case or blanks; the
        // documents of parties without an area under a heading that says so.
        const Formula areaName = b.field(QStringLiteral("AreaName"));
        // Only the key is trimmed and put in capitals, so "North" and " NORTH" form one group; the
        // heading prints the name in its stored case.
        const int area = b.group([areaName](const EvalContext& c) {
            return QVariant(areaName(c).toString().trimmed().toUpper());
        });
        BandBuilder head = b.groupHeader(area);
        head.height(kLineHeight + 3);
        head.text(QRectF(2, 2, b.bodyWidth() - 4, kLineHeight - 1),
                  [areaName](const EvalContext& c) {
                      const QString name = areaName(c).toString().trimmed();
                      return QVariant(name.isEmpty() ? QStringLiteral("No Area") : QStringLiteral("Area: ") + name);
                  },
                  bold(9));
        BandBuilder foot = b.groupFooter(area);
        foot.height(kLineHeight + 5);
        foot.line(figuresLeft, 1, b.bodyWidth(), 0.5);
        foot.label(QRectF(2, 3, 200, kLineHeight - 1), QStringLiteral("Area Total"), bold(8));
        for (int i = 0; i < 5; ++i) {
            // The group's level makes this sum a total of one area, while the same amount feeds
            // the report's total above.
            const Formula total = b.sum(QStringLiteral("area%1").arg(i), amount(b, figures[i]), area);
            foot.text(QRectF(figuresLeft + i * moneyWidth + 2, 3, moneyWidth - 4, kLineHeight), total,
                      bold(8, Align::Right), money(true));
        }
    }
    return b.build();
}

} // namespace

std::shared_ptr<const ReportDesign> buildInvoiceAA()
{
    return buildSummary(QStringLiteral("rpt_InvoiceAA"), QStringLiteral("ServiceCharges"));
}

std::shared_ptr<const ReportDesign> buildInvoiceAAA()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceAAA"));
    // The paper must be set before bodyWidth() is read. The fixed columns alone take 630, more
    // than the 595 points of an upright A4 page.
    b.paper(QPageSize::A4, true);
    fullSummaryColumns(b);
    // The numbers subtracted are the widths of all the other columns, in their order: date and
    // number, then the nine added below. A column added or widened there must be entered here as
    // well, or the table no longer fits the body.
    std::vector<ListColumn> columns = documentColumns(b, b.bodyWidth() - 52 - 45 - 45 - 85 - 70 - 58 - 50 - 58 - 52 - 60 - 55);
    columns.push_back({QStringLiteral("Ref. No"), 45, b.field(QStringLiteral("BillNo"))});
    columns.push_back({QStringLiteral("Father Name"), 85, b.field(QStringLiteral("FatherName"))});
    columns.push_back({QStringLiteral("Category"), 70, b.field(QStringLiteral("ComboName"))});
    columns.push_back(moneyColumn(b, QStringLiteral("Bill Amount"), "BillAmount", 58));
    columns.push_back(moneyColumn(b, QStringLiteral("Expense"), "Expense", 50));
    columns.push_back(moneyColumn(b, QStringLiteral("Gross Amount"), "GrossAmount", 58));
    columns.push_back(moneyColumn(b, QStringLiteral("Discount"), "Discount", 52));
    columns.push_back(moneyColumn(b, QStringLiteral("Net Bill"), "NetBill", 60));
    columns.push_back(moneyColumn(b, QStringLiteral("Cash"), "CashPaid", 55));
    ListTexts texts = documentTexts();
    // Returns are listed and added up like other rows, but are left out of the count of invoices.
    texts.countedValue = invoiceOnly(b);
    buildListReport(b, columns, texts);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildInvoiceAAASlip()
{
    DesignBuilder b(QStringLiteral("rpt_InvoiceAAASlip"));
    // Paper and margins come first because every position below is a share of the body width read
    // after them.
    b.paper(kSlipPaper);
    b.margins(kSlipMargins);
    fullSummaryColumns(b);
    const double w = b.bodyWidth();
    // The same two formulas serve the lines and the totals in the footer, so both work on the same
    // numbers.
    const Formula net = amount(b, "NetBill");
    const Formula cash = amount(b, "CashPaid");
    const Formula date = b.field(QStringLiteral("VoucherDate"));
    const Formula name = b.field(QStringLiteral("CustomerName"));

    BandBuilder header = b.pageHeader();
    header.text(QRectF(0, 0, w, 16), parameter(1), bold(11, Align::Center));
    header.text(QRectF(0, 17, w, 13), reportTitle(), bold(9, Align::Center));
    header.growingText(QRectF(0, 31, w, 11), parameter(2), plain(7, Align::Center));
    header.line(0, 45, w, 0.8);
    header.label(QRectF(0, 47, w * 0.5, 11), QStringLiteral("Inv # / Customer"), bold(7));
    // The figures have the quarters from 0.5 and 0.75 in the heading, the lines and the totals
    // alike; moving one means moving all three.
    header.label(QRectF(w * 0.5, 47, w * 0.25, 11), QStringLiteral("Net Bill"), bold(7, Align::Right));
    header.label(QRectF(w * 0.75, 47, w * 0.25, 11), QStringLiteral("Cash"), bold(7, Align::Right));
    header.line(0, 59, w, 0.8);
    // Ends 2 below the second rule at 59, so the first document does not touch it.
    header.height(61);

    // Two lines per document: number, date and Ref. No; then the party and
    // the figures.
    BandBuilder detail = b.detail();
    // Holds two rows 10 high, at 1 and at 12, with 2 left below them.
    detail.height(24);
    detail.text(QRectF(0, 1, w * 0.3, 10), b.field(QStringLiteral("VoucherNo")), bold(7));
    detail.text(QRectF(w * 0.3, 1, w * 0.4, 10), date, plain(7));
    detail.text(QRectF(w * 0.7, 1, w * 0.3, 10), b.field(QStringLiteral("BillNo")), plain(7, Align::Right));
    detail.text(QRectF(0, 12, w * 0.5, 10), name, plain(7));
    detail.text(QRectF(w * 0.5, 12, w * 0.25, 10), net, plain(7, Align::Right), money());
    detail.text(QRectF(w * 0.75, 12, w * 0.25, 10), cash, plain(7, Align::Right), money());

    BandBuilder footer = b.reportFooter();
    footer.height(30);
    footer.line(0, 1, w, 0.8);
    // Three invoices and one "SR-" row give a count of 3, although the sums of net and cash below
    // take in all four rows.
    const Formula count = b.summary(QStringLiteral("rowCount"), SummaryKind::Count, invoiceOnly(b));
    footer.text(QRectF(0, 4, w * 0.5, 11),
                [count](const EvalContext& c) {
                    // The count is turned into a whole number before printing, so it shows no
                    // decimals; an empty result would print as 0.
                    return QVariant(QStringLiteral("Total Invoices: ") + QString::number(count(c).toLongLong()));
                },
                bold(7));
    footer.text(QRectF(w * 0.5, 4, w * 0.25, 11), b.sum(QStringLiteral("totalNet"), net), bold(7, Align::Right),
                money());
    footer.text(QRectF(w * 0.75, 4, w * 0.25, 11), b.sum(QStringLiteral("totalCash"), cash), bold(7, Align::Right),
                money());
    // The footer text stands centred on its own row below the totals, in the smallest type on the
    // slip.
    footer.text(QRectF(0, 17, w, 10), parameter(3), plain(6.5, Align::Center));
    return b.build();
}

std::shared_ptr<const ReportDesign> buildInvoiceA()
{
    // Without the area the rows need no AreaName column, and the list has only the report's
    // totals.
    return buildDispatch(QStringLiteral("rpt_InvoiceA"), false);
}

std::shared_ptr<const ReportDesign> buildInvoiceH()
{
    // The same list with AreaName as a tenth column, which brings in the area headings and area
    // totals.
    return buildDispatch(QStringLiteral("rpt_InvoiceH"), true);
}

} // namespace orvex::reportlib
