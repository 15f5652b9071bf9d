/*
 * Builds three voucher prints, a journal voucher and two cash vouchers, from two shared routines.
 * Each builder declares its data columns and parameters, makes a list of VoucherColumn and passes
 * it first to voucherHeading and then to voucherBody. Both walk the list from the left edge by
 * adding up widths, so captions, cells and totals line up as long as both get the same list.
 * Amounts remain formulas, evaluated per line or summed when the report runs.
 */
#include "VoucherDesigns.h"

#include "ListLayout.h"

#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"

#include <QLocale>

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

constexpr double kRowHeight = 14;
constexpr double kHeadingHeight = 16;

// Positional parameters of the three voucher designs.
constexpr int kCompany = 1;
constexpr int kCaption = 2;
constexpr int kFooter = 3;

// Filled by position in braces, so the order of the members is part of its use; a new member
// belongs at the end, with a default.
struct VoucherColumn {
    QString caption;
    double width = 50;
    Formula value;
    Align align = Align::Left;
    ValueFormat format = {};
    // Adds a total of the column to the report footer.
    bool summed = false;
    // Lets a long text take more height. Such a cell is printed without its format.
    bool grows = false;
};

// Meant for account numbers: 10250 prints as 10250, without a thousands separator or decimals.
ValueFormat plainWholeNumber()
{
    ValueFormat f;
    f.decimals = 0;
    f.thousands = false;
    return f;
}

// Blanking zero is what empties the other side of a journal line, for which onSide() yields 0.
ValueFormat money()
{
    ValueFormat f;
    f.decimals = 2;
    f.blankWhenZero = true;
    return f;
}

// The amount of the line when it lies on the side, else nothing.
Formula onSide(const DesignBuilder& b, const QString& side)
{
    const Formula drOrCr = b.field(QStringLiteral("DrOrCr"));
    const Formula amount = b.field(QStringLiteral("Amount"));
    // Giving 0 for the other side lets the same formula be both printed and summed. Letter case
    // and outer spaces are ignored: a line of 500 marked "cr" gives 0 under Debit and 500 under
    // Credit. A mark that is neither Dr nor Cr gives 0 in both.
    return [drOrCr, amount, side](const EvalContext& c) {
        return drOrCr(c).toString().trimmed().compare(side, Qt::CaseInsensitive) == 0 ? QVariant(numberOf(amount(c)))
                                                                                       : QVariant(0.0);
    };
}

Formula labelled(const QString& label, Formula value, const QString& dateFormat = {})
{
    return [label, value, dateFormat](const EvalContext& c) {
        const QVariant v = value(c);
        QString text = v.toString();
        // The text is replaced only if the caller passes a date format and the value is a valid
        // date; otherwise the value's own text follows the label, and a null value leaves the
        // label alone. The C locale gives English month names whatever the machine's settings,
        // such as Mar for MMM.
        if (!dateFormat.isEmpty() && v.canConvert<QDate>() && v.toDate().isValid())
            text = QLocale::c().toString(v.toDate(), dateFormat);
        return QVariant(label + text);
    };
}

// The heading of every page: the logo (when the design has one), the
// company, the title, the caption, the voucher's own lines and the column
// headings.
void voucherHeading(DesignBuilder& b, const std::vector<VoucherColumn>& columns, bool logo, bool journalForm)
{
    // The two flags depend on the declared columns: logo reads CompanyLogo, and journalForm reads
    // SessionTitle, BusinessUnitTitle and Remarks. A design that does not declare them has to pass
    // false.
    const double width = b.bodyWidth();
    BandBuilder header = b.pageHeader();
    if (logo)
        header.picture(QRectF(0, 0, 64, 48), b.field(QStringLiteral("CompanyLogo")));
    // Starts at 70 with or without a logo and leaves 70 on the right too, so the heading stays
    // centred on the page.
    header.text(QRectF(70, 0, width - 140, 20), parameter(kCompany), bold(15, Align::Center));
    header.text(QRectF(70, 22, width - 140, 16), reportTitle(), bold(12, Align::Center));
    header.text(QRectF(70, 39, width - 140, 13), parameter(kCaption), plain(9, Align::Center));
    // Moves down with the rows that are printed, so the column headings follow whatever was
    // included: their box starts at 104 in journal form and at 75 otherwise.
    double y = 58;
    const QString date = QStringLiteral("dd-MMM-yyyy");
    header.text(QRectF(0, y, width / 2, 13), labelled(QStringLiteral("Voucher No: "), b.field(QStringLiteral("VoucherNo"))),
                bold(9));
    header.text(QRectF(width / 2, y, width / 2, 13),
                labelled(QStringLiteral("Voucher Date: "), b.field(QStringLiteral("VoucherDate")), date),
                bold(9, Align::Right));
    y += 14;
    if (journalForm) {
        header.text(QRectF(0, y, width / 2, 13),
                    labelled(QStringLiteral("Session: "), b.field(QStringLiteral("SessionTitle"))), plain(9));
        header.text(QRectF(width / 2, y, width / 2, 13),
                    labelled(QStringLiteral("Business Unit: "), b.field(QStringLiteral("BusinessUnitTitle"))),
                    plain(9, Align::Right));
        y += 14;
        // Gets the whole width and may grow, as remarks have no fixed length.
        header.growingText(QRectF(0, y, width, 13),
                           labelled(QStringLiteral("Remarks: "), b.field(QStringLiteral("Remarks"))), plain(9));
        y += 15;
    }
    y += 3;
    header.box(QRectF(0, y, width, kHeadingHeight), 0.8);
    double x = 0;
    for (const VoucherColumn& column : columns) {
        // Inset by 2 on each side like the cells in voucherBody, so caption and value share their
        // edges.
        header.label(QRectF(x + 2, y + 3, column.width - 4, kHeadingHeight - 4), column.caption, bold(8, column.align));
        x += column.width;
    }
    // Depends on the final y: 104 + 16 + 2 = 122 in journal form, 93 without it.
    header.height(y + kHeadingHeight + 2);
}

// Lines, totals, signatures and the page foot.
void voucherBody(DesignBuilder& b, const std::vector<VoucherColumn>& columns)
{
    // Expects at least two columns, the first two not summed, because the word Total is printed
    // across them in the footer.
    const double width = b.bodyWidth();
    BandBuilder detail = b.detail();
    detail.height(kRowHeight);
    double x = 0;
    for (const VoucherColumn& column : columns) {
        const QRectF rect(x + 2, 2, column.width - 4, kRowHeight - 3);
        if (column.grows)
            detail.growingText(rect, column.value, plain(8, column.align));
        else
            detail.text(rect, column.value, plain(8, column.align), column.format);
        x += column.width;
    }

    BandBuilder footer = b.reportFooter();
    footer.line(0, 2, width, 0.8);
    x = 0;
    // Counts summed and other columns alike, so each sum gets a name of its own: total3 and total4
    // for Debit and Credit of the journal voucher.
    int index = 0;
    for (const VoucherColumn& column : columns) {
        if (column.summed) {
            const Formula total = b.sum(QStringLiteral("total%1").arg(index), column.value);
            // A copy of the column's format, so that a total of zero is printed although zero
            // cells stay blank.
            ValueFormat shown = column.format;
            shown.blankWhenZero = false;
            footer.text(QRectF(x + 2, 5, column.width - 4, kRowHeight), total, bold(8, column.align), shown);
        }
        x += column.width;
        ++index;
    }
    // Reads columns[1] without a check, so a list with a single column would go out of bounds. For
    // the journal voucher the label is 60 + 170 - 4 = 226 wide.
    footer.label(QRectF(2, 5, columns.front().width + columns[1].width - 4, kRowHeight), QStringLiteral("Total"),
                 bold(8));
    footer.line(0, 5 + kRowHeight + 1, width, 0.8);
    // Room to sign under each title.
    const QStringList signatures{QStringLiteral("Prepared By"), QStringLiteral("Checked By"),
                                 QStringLiteral("Approved By"), QStringLiteral("Received By")};
    // Four equal slots, with each line stopping 10 short of its slot at both ends. On a width of
    // 520 a slot is 130 and the first line runs from 10 to 120.
    const double slot = width / signatures.size();
    // 5 + 14 + 50 = 69 leaves space to sign below the totals; the section then ends at 85, under
    // the signature titles.
    const double signY = 5 + kRowHeight + 50;
    for (int i = 0; i < signatures.size(); ++i) {
        footer.line(i * slot + 10, signY, (i + 1) * slot - 10, 0.5);
        footer.label(QRectF(i * slot, signY + 2, slot, 12), signatures.at(i), plain(8, Align::Center));
    }
    footer.height(signY + 16);

    BandBuilder pageFooter = b.pageFooter();
    pageFooter.height(26);
    pageFooter.line(0, 2, width, 0.5);
    // The footer text gets half the width, print date and page number a quarter each.
    pageFooter.text(QRectF(0, 5, width * 0.5, 11), parameter(kFooter), plain(7.5));
    pageFooter.text(QRectF(width * 0.5, 5, width * 0.25, 11), printDateText(), plain(7.5, Align::Center));
    pageFooter.text(QRectF(width * 0.75, 5, width * 0.25, 11), pageNumberText(), plain(7.5, Align::Right));
}

// Shared by the journal voucher and the first cash voucher, and called before their b.field()
// calls ask for these names.
void journalColumns(DesignBuilder& b)
{
    b.columns({{QStringLiteral("SessionTitle"), ValueKind::Text},
               {QStringLiteral("BusinessUnitTitle"), ValueKind::Text},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("Remarks"), ValueKind::Text},
               {QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("DrOrCr"), ValueKind::Text},
               {QStringLiteral("Amount"), ValueKind::Number},
               {QStringLiteral("DetailRemarks"), ValueKind::Text},
               {QStringLiteral("CompanyLogo"), ValueKind::Picture}});
}

// This order gives kCompany, kCaption and kFooter their values, counted from 1; a change here has
// to be made there as well.
void voucherParameters(DesignBuilder& b)
{
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text}});
}

} // namespace

std::shared_ptr<const ReportDesign> buildJournalVoucher()
{
    DesignBuilder b(QStringLiteral("rpt_JV_Stlyle1_Report"));
    journalColumns(b);
    voucherParameters(b);
    // The widths add up to 523 and nothing here scales them to the body width, so a wider column
    // has to take its space from another. Debit and Credit read the same Amount, split by
    // onSide().
    const std::vector<VoucherColumn> columns = {
        {QStringLiteral("Acc. No."), 60, b.field(QStringLiteral("AccountNo")), Align::Left, plainWholeNumber()},
        {QStringLiteral("Account Title"), 170, b.field(QStringLiteral("AccountTitle")), Align::Left, {}, false, true},
        {QStringLiteral("Remarks"), 153, b.field(QStringLiteral("DetailRemarks")), Align::Left, {}, false, true},
        {QStringLiteral("Debit"), 70, onSide(b, QStringLiteral("Dr")), Align::Right, money(), true},
        {QStringLiteral("Credit"), 70, onSide(b, QStringLiteral("Cr")), Align::Right, money(), true},
    };
    voucherHeading(b, columns, true, true);
    voucherBody(b, columns);
    return b.build();
}

namespace {

// The columns of both cash voucher prints: account, title, remarks and a
// summed amount.
std::vector<VoucherColumn> cashVoucherColumns(DesignBuilder& b)
{
    // Amount is printed whatever side the line lies on, and numberOf() makes it a number for cell
    // and total alike. The widths add up to 523, as in the journal voucher.
    const Formula amount = b.field(QStringLiteral("Amount"));
    return {
        {QStringLiteral("Acc. No."), 60, b.field(QStringLiteral("AccountNo")), Align::Left, plainWholeNumber()},
        {QStringLiteral("Account Title"), 190, b.field(QStringLiteral("AccountTitle")), Align::Left, {}, false, true},
        {QStringLiteral("Remarks"), 183, b.field(QStringLiteral("DetailRemarks")), Align::Left, {}, false, true},
        {QStringLiteral("Amount"), 90, [amount](const EvalContext& c) { return QVariant(numberOf(amount(c))); },
         Align::Right, money(), true},
    };
}

} // namespace

// Takes the same data columns and heading as the journal voucher and differs in its name and its
// single amount column.
std::shared_ptr<const ReportDesign> buildCashVoucher()
{
    DesignBuilder b(QStringLiteral("rpt_CPV_Stlyle1_Report"));
    journalColumns(b);
    voucherParameters(b);
    const std::vector<VoucherColumn> columns = cashVoucherColumns(b);
    voucherHeading(b, columns, true, true);
    voucherBody(b, columns);
    return b.build();
}

// Prints the same columns as buildCashVoucher from a smaller set of data. Logo, session, business
// unit and voucher remarks are not declared, hence the two false flags passed to voucherHeading.
std::shared_ptr<const ReportDesign> buildPlainCashVoucher()
{
    DesignBuilder b(QStringLiteral("rpt_AccPrint"));
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("Amount"), ValueKind::Number},
               {QStringLiteral("DetailRemarks"), ValueKind::Text},
               {QStringLiteral("VoucherDetailID"), ValueKind::WholeNumber}});
    voucherParameters(b);
    const std::vector<VoucherColumn> columns = cashVoucherColumns(b);
    voucherHeading(b, columns, false, false);
    voucherBody(b, columns);
    return b.build();
}

} // namespace orvex::reportlib
