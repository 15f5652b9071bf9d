/*
 * Builds four voucher listings over nearly the same row: voucher, account, debit, credit and a
 * remark. Each builder declares its columns and parameters, then lays out the table through
 * listWith(), which appends the debit and credit columns and returns their places. The grouped
 * listings pass those places to groupTotals(), so a group's totals stand under the columns they
 * add up; listWith() must therefore run before the groups are given footers. The formulas made
 * here are only stored in the design and read the row or parameters later, through the
 * EvalContext.
 */
#include "DailyVoucherDesigns.h"

#include "ListLayout.h"

#include "platform/report/EvalContext.h"

#include <QLocale>

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// Band heights and text boxes are derived from this: a group footer is 13 + 5 = 18 high, with its
// text box 11 high starting at 3.
constexpr double kLineHeight = 13;

const ColumnDef kVoucherId{QStringLiteral("VoucherID"), ValueKind::WholeNumber};
const ColumnDef kDate{QStringLiteral("VoucherDate"), ValueKind::Date};
const ColumnDef kNumber{QStringLiteral("VoucherNo"), ValueKind::Text};
const ColumnDef kAccount{QStringLiteral("AccountNo"), ValueKind::WholeNumber};
const ColumnDef kTitle{QStringLiteral("AccountTitle"), ValueKind::Text};
const ColumnDef kDebit{QStringLiteral("Debit"), ValueKind::Number};
const ColumnDef kCredit{QStringLiteral("Credit"), ValueKind::Number};
const ColumnDef kSide{QStringLiteral("DrOrCr"), ValueKind::Text};

QString dateText(const QVariant& value)
{
    // The locale is fixed to English so that month names do not change with the machine's
    // language: 5 March 2024 prints as 05-Mar-2024.
    return QLocale(QLocale::English).toString(value.toDate(), QStringLiteral("dd-MMM-yyyy"));
}

Formula amountOf(Formula field)
{
    // The field's raw value goes through numberOf() for each row, so that the column, its total
    // and the group sums all work on the same number.
    return [field](const EvalContext& c) { return QVariant(numberOf(field(c))); };
}

// The period of styles A and B under the title: " From: d1 To d2", or
// " Dated: d1" for one day.
Formula periodText()
{
    // Parameters count from 1, so 2 and 3 are FromDate and ToDate in the lists that styles A and B
    // declare. A new parameter put before them would shift these positions.
    return [from = parameter(2), to = parameter(3)](const EvalContext& c) {
        const QVariant first = from(c);
        const QVariant last = to(c);
        // The comparison is by calendar date: two values at 10:00 and 18:00 on the same day still
        // give the one-day text.
        if (first.toDate() == last.toDate())
            return QVariant(QStringLiteral(" Dated: ") + dateText(first));
        return QVariant(QStringLiteral(" From: ") + dateText(first) + QStringLiteral(" To ") + dateText(last));
    };
}

// The debit and credit columns: their places, and the money format.
struct Amounts {
    // Left edge of the debit column, and so also the right limit of a group's caption.
    double debitLeft = 0;
    // Left edge of the credit column, which directly follows the debit column.
    double creditLeft = 0;
    // One width for both columns; listWith() gives debit and credit the same.
    double width = 0;
    // Format of the totals. Unlike the format of the lines, it is not set to blank a zero.
    ValueFormat money;
};

// A group's footer: its caption and its totals of debit and credit.
void groupTotals(DesignBuilder& b, int level, const QString& name, Formula caption, const Amounts& at)
{
    // The sum's name is the prefix plus the side, such as "documentDebit", so two groups in one
    // design need different prefixes. The level ties the sum to this group and not to the whole
    // report.
    const Formula debit = b.sum(name + QStringLiteral("Debit"), amountOf(b.field(QStringLiteral("Debit"))), level);
    const Formula credit = b.sum(name + QStringLiteral("Credit"), amountOf(b.field(QStringLiteral("Credit"))), level);
    BandBuilder foot = b.groupFooter(level);
    foot.height(kLineHeight + 5);
    foot.line(at.debitLeft, 1, at.creditLeft + at.width, 0.5);
    // The caption fills the room left of the debit column, 2 clear on each side, and is
    // right-aligned to end next to the figures.
    foot.text(QRectF(2, 3, at.debitLeft - 4, kLineHeight - 2), caption, bold(8, Align::Right));
    foot.text(QRectF(at.debitLeft + 2, 3, at.width - 4, kLineHeight - 2), debit, bold(8, Align::Right), at.money);
    foot.last().format = at.money;
    foot.text(QRectF(at.creditLeft + 2, 3, at.width - 4, kLineHeight - 2), credit, bold(8, Align::Right), at.money);
    foot.last().format = at.money;
}

// A group's header: one line of text in bold.
void groupHeading(DesignBuilder& b, int level, Formula text)
{
    BandBuilder head = b.groupHeader(level);
    head.height(kLineHeight + 3);
    head.text(QRectF(2, 3, b.bodyWidth() - 4, kLineHeight - 2), std::move(text), bold(8));
}

// The list columns with the debit and credit last; returns their places.
Amounts listWith(DesignBuilder& b, std::vector<ListColumn> columns, const ListTexts& texts, const ValueFormat& money,
                 double amountWidth)
{
    const Formula debit = amountOf(b.field(QStringLiteral("Debit")));
    const Formula credit = amountOf(b.field(QStringLiteral("Credit")));
    // A voucher line may have an amount on one side only, so the lines blank a zero. The change is
    // made on a copy because the totals keep the format as it was passed in.
    ValueFormat shown = money;
    shown.blankWhenZero = true;
    // The same formula is given twice: first as the value printed on the line, then as the value
    // the list adds up for its total.
    columns.push_back({QStringLiteral("Debit"), amountWidth, debit, Align::Right, shown, debit});
    columns.push_back({QStringLiteral("Credit"), amountWidth, credit, Align::Right, shown, credit});
    buildListReport(b, columns, texts);
    Amounts at;
    // The places are counted back from the right edge, so they fit only if debit and credit are
    // the last two columns and the widths fill the body. In the first listing 55 + 160 + 158 + 75
    // + 75 = 523; at that body width credit starts at 448 and debit at 373, just where the first
    // three columns end.
    at.width = amountWidth;
    at.creditLeft = b.bodyWidth() - amountWidth;
    at.debitLeft = at.creditLeft - amountWidth;
    at.money = money;
    return at;
}

Formula joined(Formula first, Formula second, const QString& between)
{
    // An empty second part drops the separator too: "1001" and "Cash" give "1001 - Cash", but
    // "1001" alone stays "1001". An empty first part does not drop it.
    return [first, second, between](const EvalContext& c) {
        const QString a = first(c).toString();
        const QString z = second(c).toString();
        return QVariant(z.isEmpty() ? a : a + between + z);
    };
}

} // namespace

std::shared_ptr<const ReportDesign> buildDailyVouchers()
{
    DesignBuilder b(QStringLiteral("rpt_DailyVouchersReports"));
    // The first eight columns are shared by all four designs; the remark columns after them
    // differ.
    b.columns({kVoucherId, kDate, kNumber, kAccount, kTitle, kDebit, kCredit, kSide,
               {QStringLiteral("Description"), ValueKind::Text}});
    // The order here is a contract: texts takes 1 and 4 from it, and periodText() takes 2 and 3.
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("FromDate"), ValueKind::Date},
                  {QStringLiteral("ToDate"), ValueKind::Date},
                  {QStringLiteral("Footer"), ValueKind::Text}});
    ListTexts texts;
    texts.companyParameter = 1;
    texts.footerParameter = 4;
    texts.captionValue = periodText();
    const Amounts at = listWith(b,
                                {{QStringLiteral("A/c No"), 55, b.field(QStringLiteral("AccountNo"))},
                                 {QStringLiteral("Account Title"), 160, b.field(QStringLiteral("AccountTitle"))},
                                 {QStringLiteral("Description"), 158, b.field(QStringLiteral("Description")),
                                  Align::Left, {}, {}, {}, true}},
                                texts, {}, 75);
    const Formula date = b.field(QStringLiteral("VoucherDate"));
    // The date is grouped before the document, so that documents fall under their day. This group
    // gets a heading but no totals.
    const int day = b.group(date);
    groupHeading(b, day, [date](const EvalContext& c) { return QVariant(QStringLiteral("Date: ") + dateText(date(c))); });
    const Formula number = b.field(QStringLiteral("VoucherNo"));
    // Documents are told apart by VoucherID although the heading prints VoucherNo, so two vouchers
    // that share a printed number keep separate totals.
    const int document = b.group(b.field(QStringLiteral("VoucherID")));
    groupHeading(b, document, [number](const EvalContext& c) {
        return QVariant(QStringLiteral("V.No: ") + number(c).toString());
    });
    groupTotals(b, document, QStringLiteral("document"), constant(QStringLiteral("Voucher Total")), at);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildDailyVoucher()
{
    DesignBuilder b(QStringLiteral("rpt_DailyVoucherReport"));
    b.columns({kVoucherId, kDate, kNumber, kAccount, kTitle, kDebit, kCredit, kSide,
               {QStringLiteral("Description"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("FromDate"), ValueKind::Date},
                  {QStringLiteral("ToDate"), ValueKind::Date},
                  {QStringLiteral("Footer"), ValueKind::Text}});
    ListTexts texts;
    texts.companyParameter = 1;
    texts.footerParameter = 4;
    texts.captionValue = periodText();
    // The returned places are not needed, as this listing has no groups; its date and number are
    // columns on each line instead.
    listWith(b,
             {{QStringLiteral("Date"), 55, b.field(QStringLiteral("VoucherDate"))},
              {QStringLiteral("V.No"), 50, b.field(QStringLiteral("VoucherNo"))},
              {QStringLiteral("A/c No"), 50, b.field(QStringLiteral("AccountNo"))},
              {QStringLiteral("Account Title"), 130, b.field(QStringLiteral("AccountTitle"))},
              {QStringLiteral("Description"), 118, b.field(QStringLiteral("Description")), Align::Left, {}, {}, {},
               true}},
             texts, {}, 60);
    return b.build();
}

namespace {

// Styles C and D: the filter caption and the decimals by parameter.
void numberedParts(DesignBuilder& b, ListTexts& texts, ValueFormat& money)
{
    // Fills all three arguments, so it must run before listWith(), which reads the fields, the
    // texts and the money format.
    b.columns({kVoucherId, kDate, kNumber, kAccount, kTitle, kDebit, kCredit, kSide,
               {QStringLiteral("Remarks"), ValueKind::Text},
               {QStringLiteral("SalesVNo"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Decimals"), ValueKind::WholeNumber}});
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    // The decimals come from the fourth parameter at run time. listWith() copies this format for
    // both the lines and the totals, so the two show the same number of decimals.
    money.decimalsParameter = 4;
}

} // namespace

std::shared_ptr<const ReportDesign> buildDailyVoucher3()
{
    DesignBuilder b(QStringLiteral("rpt_DailyVoucherReport3"));
    ListTexts texts;
    ValueFormat money;
    numberedParts(b, texts, money);
    const Amounts at = listWith(b,
                                {{QStringLiteral("A/c No"), 55, b.field(QStringLiteral("AccountNo"))},
                                 {QStringLiteral("Account Title"), 150, b.field(QStringLiteral("AccountTitle"))},
                                 {QStringLiteral("Remarks"), 143, b.field(QStringLiteral("Remarks")), Align::Left, {},
                                  {}, {}, true},
                                 {QStringLiteral("Sale No"), 45, b.field(QStringLiteral("SalesVNo"))}},
                                texts, money, 65);
    const Formula date = b.field(QStringLiteral("VoucherDate"));
    const Formula number = b.field(QStringLiteral("VoucherNo"));
    const int document = b.group(b.field(QStringLiteral("VoucherID")));
    // There is no date group here, so the document's heading carries the date itself, as in
    // "05-Mar-2024   V.No: 12".
    groupHeading(b, document, [date, number](const EvalContext& c) {
        return QVariant(dateText(date(c)) + QStringLiteral("   V.No: ") + number(c).toString());
    });
    groupTotals(b, document, QStringLiteral("document"), constant(QStringLiteral("Voucher Total")), at);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildDailyVoucher4()
{
    DesignBuilder b(QStringLiteral("rpt_DailyVoucherReport4"));
    ListTexts texts;
    ValueFormat money;
    numberedParts(b, texts, money);
    const Amounts at = listWith(b,
                                {{QStringLiteral("Date"), 55, b.field(QStringLiteral("VoucherDate"))},
                                 {QStringLiteral("V.No"), 50, b.field(QStringLiteral("VoucherNo"))},
                                 {QStringLiteral("Remarks"), 243, b.field(QStringLiteral("Remarks")), Align::Left, {},
                                  {}, {}, true},
                                 {QStringLiteral("Sale No"), 45, b.field(QStringLiteral("SalesVNo"))}},
                                texts, money, 65);
    const Formula account = b.field(QStringLiteral("AccountNo"));
    const Formula title = b.field(QStringLiteral("AccountTitle"));
    // The account number alone is the key; the title only appears in the heading, joined by " - "
    // when there is one.
    const int byAccount = b.group(account);
    groupHeading(b, byAccount, joined(account, title, QStringLiteral(" - ")));
    groupTotals(b, byAccount, QStringLiteral("account"), constant(QStringLiteral("Account Total")), at);
    return b.build();
}

} // namespace orvex::reportlib
