/*
 * Builds the designs that carry a running balance: account ledgers, cash books and a transaction
 * book. Each one declares its columns and parameters and describes its differences in a
 * LedgerParts, from which buildLedger makes the rows, the opening line and the closing line. The
 * cash books and the transaction book go through cashBookLayout, which swaps the roles of Debit
 * and Credit and also finishes the design, so anything extra must be added to the builder before
 * that call. Two of the cash books add income and expense sub-reports made by cashPart.
 */
#include "LedgerDesigns.h"

#include "ListLayout.h"

#include "platform/report/EvalContext.h"

#include <cmath>

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

constexpr double kLineHeight = 13;

// The side of a balance: a debit balance is positive.
Formula sideOf(Formula balance)
{
    return [balance](const EvalContext& c) {
        const double value = numberOf(balance(c));
        // Sums of doubles can leave a tiny remainder, as 0.1 + 0.2 - 0.3 does, and a settled
        // balance would then be marked Dr or Cr. Anything below the limit counts as zero and gets
        // no side: 12.5 gives Dr, -12.5 gives Cr, 0.00001 gives an empty text.
        if (std::abs(value) < 0.00005)
            return QVariant(QString());
        return QVariant(value > 0 ? QStringLiteral("Dr") : QStringLiteral("Cr"));
    };
}

// Drops the sign, because the side printed next to the amount already tells it: -250 appears as
// 250 with Cr.
Formula magnitude(Formula value)
{
    return [value](const EvalContext& c) { return QVariant(std::abs(numberOf(value(c)))); };
}

// What one ledger style tells buildLedger. The parameter numbers are one-based positions in that
// design's own b.parameters list, and since the designs order their parameters differently, they
// have to be set for each style.
struct LedgerParts {
    int openingParameter = 0;
    int decimalsParameter = 0;
    int companyParameter = 0;
    int captionParameter = 0;
    int footerParameter = 0;
    // Item columns of "Ledger B".
    bool items = false;
    // The column that raises the balance and the one that lowers it, with
    // their headings, and the line's text.
    QString inColumn = QStringLiteral("Debit");
    QString outColumn = QStringLiteral("Credit");
    // Headings are kept apart from column names so that a cash book can read the Credit column and
    // print Receipt above it.
    QString inHeading = QStringLiteral("Debit");
    QString outHeading = QStringLiteral("Credit");
    // Has no default; each caller sets it before buildLedger, which puts it straight into the
    // Description column.
    Formula description;
};

// The ledger layout shared by both styles: an "Opening Balance" line from the
// opening parameter, one line per row with the running balance
// (opening + debits - credits so far), the closing balance and the totals.
void buildLedger(DesignBuilder& b, const LedgerParts& parts)
{
    // From here on, debit means the column that raises the balance and credit the one that lowers
    // it, whatever their names in the data. For a cash book, debit reads the Credit column.
    const Formula debit = b.field(parts.inColumn);
    const Formula credit = b.field(parts.outColumn);
    const Formula opening = parameter(parts.openingParameter);
    const Formula net = [debit, credit](const EvalContext& c) {
        return QVariant(numberOf(debit(c)) - numberOf(credit(c)));
    };
    // The sum grows row by row, so in a detail line it covers the rows up to and including that
    // one. With an opening of 100, a debit of 50 and then a credit of 30 give balances of 150 and
    // 120; a further credit of 200 gives -80, shown as 80 Cr.
    const Formula moved = b.sum(QStringLiteral("runningNet"), net);
    const Formula balance = [opening, moved](const EvalContext& c) {
        return QVariant(numberOf(opening(c)) + numberOf(moved(c)));
    };
    // One formula serves both as the cell's value and as the value to total, so the total always
    // matches what the rows print.
    const Formula debitAmount = [debit](const EvalContext& c) { return QVariant(numberOf(debit(c))); };
    const Formula creditAmount = [credit](const EvalContext& c) { return QVariant(numberOf(credit(c))); };
    // Item rows below a document's first row carry no figures.
    const Condition noFigures = [debit, credit](const EvalContext& c) {
        // Used only when parts.items is set. In the plain ledger a row with two zero amounts still
        // shows its balance.
        return numberOf(debit(c)) == 0 && numberOf(credit(c)) == 0;
    };
    // A row without figures adds 0 to the running sum, so leaving its balance blank hides nothing:
    // the next row with figures continues from the same amount. The flag is copied into the
    // closure because parts is a local of the caller and is gone when the report is evaluated.
    const Formula balanceShown = [balance, noFigures, items = parts.items](const EvalContext& c) {
        if (items && noFigures(c))
            return QVariant();
        return QVariant(std::abs(numberOf(balance(c))));
    };
    // The side has to go blank under the same condition as the balance, or Dr or Cr would stand
    // beside an empty cell.
    const Formula sideShown = [side = sideOf(balance), noFigures, items = parts.items](const EvalContext& c) {
        if (items && noFigures(c))
            return QVariant(QString());
        return side(c);
    };

    ValueFormat money;
    money.decimalsParameter = parts.decimalsParameter;
    // A row usually fills only one of the two amount columns; the other stays empty instead of
    // showing a zero.
    money.blankWhenZero = true;
    // Copied after the decimals are set, so both formats round alike. Balances use this one, since
    // a balance of zero is a result the reader needs to see.
    ValueFormat shownMoney = money;
    shownMoney.blankWhenZero = false;

    // The order is fixed: the opening and closing lines find their place through columns[2] to
    // columns[5]. Both styles add up to the same width of 523; the item style takes 5 from the
    // description and 3 from each amount and gives those 11 to the balance.
    std::vector<ListColumn> columns;
    columns.push_back({QStringLiteral("Date"), 55, b.field(QStringLiteral("VoucherDate"))});
    columns.push_back({QStringLiteral("V.No"), 50, b.field(QStringLiteral("VoucherNo"))});
    columns.push_back({QStringLiteral("Description"), parts.items ? 183.0 : 188.0, parts.description, Align::Left, {},
                       {}, {}, true});
    columns.push_back({parts.inHeading, parts.items ? 62.0 : 65.0, debitAmount, Align::Right, money, debitAmount});
    columns.push_back({parts.outHeading, parts.items ? 62.0 : 65.0, creditAmount, Align::Right, money, creditAmount});
    // No total formula here: adding up running balances would give a meaningless number. The
    // closing line shows the final balance instead.
    columns.push_back({QStringLiteral("Balance"), parts.items ? 86.0 : 75.0, balanceShown, Align::Right, shownMoney});
    columns.push_back({QString(), 25, sideShown, Align::Center});

    ListTexts texts;
    texts.companyParameter = parts.companyParameter;
    texts.captionParameter = parts.captionParameter;
    texts.footerParameter = parts.footerParameter;
    buildListReport(b, columns, texts);

    // One group over the whole report: the opening above the first line, the
    // closing below the last.
    const int all = b.group(constant(1));
    // The left edge of the Balance column, so the opening and closing amounts line up with the
    // balances between them. It is 412 with items and 423 without. The 55 and 50 repeat the widths
    // of the Date and V.No columns and must change with them.
    const double balanceLeft = 55 + 50 + columns[2].width + columns[3].width + columns[4].width;
    const double balanceWidth = columns[5].width;
    BandBuilder head = b.groupHeader(all);
    head.height(kLineHeight + 2);
    head.label(QRectF(2, 2, 200, kLineHeight - 2), QStringLiteral("Opening Balance"), bold(8));
    // The opening comes from the parameter alone and not from the running sum, so no row can alter
    // this line.
    head.text(QRectF(balanceLeft + 2, 2, balanceWidth - 4, kLineHeight - 2), magnitude(opening), bold(8, Align::Right),
              shownMoney);
    head.last().format = shownMoney;
    head.text(QRectF(balanceLeft + balanceWidth, 2, 25, kLineHeight - 2), sideOf(opening), bold(8, Align::Center));
    // The same arithmetic as the row balance, but evaluated in the group footer after the last
    // row, when the running sum holds the whole report's movement.
    const Formula closing = [opening, moved](const EvalContext& c) {
        return QVariant(numberOf(opening(c)) + numberOf(moved(c)));
    };
    BandBuilder foot = b.groupFooter(all);
    foot.height(kLineHeight + 4);
    foot.line(0, 1, b.bodyWidth(), 0.5);
    foot.label(QRectF(2, 3, 200, kLineHeight - 2), QStringLiteral("Closing Balance"), bold(8));
    foot.text(QRectF(balanceLeft + 2, 3, balanceWidth - 4, kLineHeight - 2), magnitude(closing), bold(8, Align::Right),
              shownMoney);
    foot.last().format = shownMoney;
    foot.text(QRectF(balanceLeft + balanceWidth, 3, 25, kLineHeight - 2), sideOf(closing), bold(8, Align::Center));
}

} // namespace

std::shared_ptr<const ReportDesign> buildAccountLedger()
{
    DesignBuilder b(QStringLiteral("rpt_AccountLedgerReport"));
    // The Opening column does not feed the balance; the ledger starts from the Opening parameter.
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("Opening"), ValueKind::Number},
               {QStringLiteral("Debit"), ValueKind::Number},
               {QStringLiteral("Credit"), ValueKind::Number},
               {QStringLiteral("DrOrCr"), ValueKind::Text},
               {QStringLiteral("Description"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Opening"), ValueKind::Number},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Decimals"), ValueKind::Number}});
    // Footer stands second and Caption fourth in this design, unlike the other ledgers, so these
    // numbers cannot be copied from one design to another.
    LedgerParts parts;
    parts.companyParameter = 1;
    parts.footerParameter = 2;
    parts.openingParameter = 3;
    parts.captionParameter = 4;
    parts.decimalsParameter = 5;
    parts.description = b.field(QStringLiteral("Description"));
    buildLedger(b, parts);
    return b.build();
}

std::shared_ptr<const ReportDesign> buildAccountLedgerB()
{
    DesignBuilder b(QStringLiteral("rpt_AccountLedgerReportB"));
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("Opening"), ValueKind::Number},
               {QStringLiteral("Debit"), ValueKind::Number},
               {QStringLiteral("Credit"), ValueKind::Number},
               {QStringLiteral("DrOrCr"), ValueKind::Text},
               {QStringLiteral("Remarks"), ValueKind::Text},
               {QStringLiteral("ProductTitle"), ValueKind::Text},
               {QStringLiteral("Quantity"), ValueKind::Number},
               {QStringLiteral("UnitRate"), ValueKind::Number},
               {QStringLiteral("DetailRemarks"), ValueKind::Text},
               {QStringLiteral("Weight"), ValueKind::Number},
               {QStringLiteral("VoucherDetailID"), ValueKind::WholeNumber}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Opening"), ValueKind::Number},
                  {QStringLiteral("Decimals"), ValueKind::Number}});
    LedgerParts parts;
    parts.companyParameter = 1;
    parts.captionParameter = 2;
    parts.footerParameter = 3;
    parts.openingParameter = 4;
    parts.decimalsParameter = 5;
    // Rows may now be item lines of a document: those with neither debit nor credit print no
    // balance, and the columns take the item widths.
    parts.items = true;
    // The line's text comes from DetailRemarks here, not from the Remarks column of the same row.
    parts.description = b.field(QStringLiteral("DetailRemarks"));
    buildLedger(b, parts);
    return b.build();
}

namespace {

// The cash book layouts: the opening cash, each line with the account and
// its remarks, receipts (Credit) and payments (Debit), the cash after it.
std::shared_ptr<const ReportDesign> cashBookLayout(DesignBuilder& b)
{
    // Expects a builder whose columns are already declared, among them AccountNo, AccountTitle,
    // Remarks, Credit and Debit, which are looked up by name below.
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Opening"), ValueKind::Number},
                  {QStringLiteral("Decimals"), ValueKind::Number}});
    LedgerParts parts;
    parts.companyParameter = 1;
    parts.captionParameter = 2;
    parts.footerParameter = 3;
    parts.openingParameter = 4;
    parts.decimalsParameter = 5;
    // Money received is in Credit and must raise the cash balance, so the two columns trade
    // places. An opening of 500, a Credit of 200 and a Debit of 50 leave 650, marked Dr because it
    // is positive.
    parts.inColumn = QStringLiteral("Credit");
    parts.outColumn = QStringLiteral("Debit");
    parts.inHeading = QStringLiteral("Receipt");
    parts.outHeading = QStringLiteral("Payment");
    const Formula number = b.field(QStringLiteral("AccountNo"));
    const Formula title = b.field(QStringLiteral("AccountTitle"));
    const Formula remarks = b.field(QStringLiteral("Remarks"));
    // Gives for example "1001 - Rent (June)", or "1001 - Rent" when there are no remarks. Trimming
    // first prevents empty brackets after remarks made of spaces only.
    parts.description = [number, title, remarks](const EvalContext& c) {
        QString text = number(c).toString() + QStringLiteral(" - ") + title(c).toString();
        const QString more = remarks(c).toString().trimmed();
        if (!more.isEmpty())
            text += QStringLiteral(" (") + more + QStringLiteral(")");
        return QVariant(text);
    };
    buildLedger(b, parts);
    return b.build();
}

// The columns of the cash book's parts, money in `Credit` before `Debit`
// or after it, with the sale number column or without.
void cashColumns(DesignBuilder& b, bool creditFirst, bool saleNumber)
{
    const ColumnDef id{QStringLiteral("VoucherID"), ValueKind::WholeNumber};
    const ColumnDef date{QStringLiteral("VoucherDate"), ValueKind::Date};
    const ColumnDef number{QStringLiteral("VoucherNo"), ValueKind::Text};
    const ColumnDef account{QStringLiteral("AccountNo"), ValueKind::WholeNumber};
    const ColumnDef title{QStringLiteral("AccountTitle"), ValueKind::Text};
    // Only the order of the two money columns changes. The formulas ask for them by name, so the
    // layouts work with either order.
    const ColumnDef first{creditFirst ? QStringLiteral("Credit") : QStringLiteral("Debit"), ValueKind::Number};
    const ColumnDef second{creditFirst ? QStringLiteral("Debit") : QStringLiteral("Credit"), ValueKind::Number};
    const ColumnDef side{QStringLiteral("DrOrCr"), ValueKind::Text};
    const ColumnDef remarks{QStringLiteral("Remarks"), ValueKind::Text};
    // The sale number goes last, which leaves the positions of the other columns as they are.
    if (saleNumber)
        b.columns({id, date, number, account, title, first, second, side, remarks,
                   {QStringLiteral("SalesVNo"), ValueKind::Text}});
    else
        b.columns({id, date, number, account, title, first, second, side, remarks});
}

// The income (money in `Credit`) or expense (money out, in `Debit`) lines
// under the cash book, with their total.
std::shared_ptr<const ReportDesign> cashPart(const QString& name, bool income, bool saleNumber)
{
    DesignBuilder b(name);
    // The parts take Debit before Credit, while the two cash books that contain them pass true and
    // take Credit first.
    cashColumns(b, false, saleNumber);
    b.parameters({{QStringLiteral("Decimals"), ValueKind::Number}});
    const Formula amount = b.field(income ? QStringLiteral("Credit") : QStringLiteral("Debit"));
    const Formula value = [amount](const EvalContext& c) { return QVariant(numberOf(amount(c))); };
    const Formula total = b.sum(QStringLiteral("partTotal"), value);
    ValueFormat money;
    // A part has its own parameter list, in which Decimals is first; in the cash book around it,
    // Decimals is fifth.
    money.decimalsParameter = 1;
    const double width = b.bodyWidth();
    BandBuilder head = b.reportHeader();
    head.height(20);
    head.label(QRectF(0, 6, width, 13), income ? QStringLiteral("Income") : QStringLiteral("Expense"), bold(10));
    BandBuilder detail = b.detail();
    detail.height(kLineHeight);
    // Date and number end at 55 and 105, the widths of the ledger's first two columns, so a part
    // lines up with the book above it. The title takes what remains before the 90 kept for the
    // amount.
    detail.text(QRectF(2, 1, 53, kLineHeight - 2), b.field(QStringLiteral("VoucherDate")), plain(8));
    detail.text(QRectF(57, 1, 48, kLineHeight - 2), b.field(QStringLiteral("VoucherNo")), plain(8));
    detail.text(QRectF(107, 1, width - 107 - 90, kLineHeight - 2), b.field(QStringLiteral("AccountTitle")), plain(8));
    detail.text(QRectF(width - 88, 1, 86, kLineHeight - 2), value, plain(8, Align::Right), money);
    BandBuilder foot = b.reportFooter();
    foot.height(kLineHeight + 4);
    foot.line(0, 1, width, 0.5);
    foot.label(QRectF(2, 3, 200, kLineHeight - 2),
               income ? QStringLiteral("Total Income") : QStringLiteral("Total Expense"), bold(8));
    // The total uses the same left edge and width as the amounts, and stands in the report footer,
    // where the sum covers all rows.
    foot.text(QRectF(width - 88, 3, 86, kLineHeight - 2), total, bold(8, Align::Right), money);
    return b.build();
}

} // namespace

std::shared_ptr<const ReportDesign> buildCashBook()
{
    DesignBuilder b(QStringLiteral("rpt_CashBookReport"));
    cashColumns(b, true, false);
    // The name given here is the one the report footer uses below to place the part, so the two
    // must match exactly.
    b.subReport(QStringLiteral("Sub_Income.rpt"), cashPart(QStringLiteral("Sub_Income.rpt"), true, false));
    b.subReport(QStringLiteral("Sub_Expense.rpt"), cashPart(QStringLiteral("Sub_Expense.rpt"), false, false));
    b.reportFooter().subReport(QStringLiteral("Sub_Income.rpt")).subReport(QStringLiteral("Sub_Expense.rpt"));
    // Comes last because cashBookLayout calls build(); the sub-reports have to be on the builder
    // by then.
    return cashBookLayout(b);
}

std::shared_ptr<const ReportDesign> buildCashBookB()
{
    DesignBuilder b(QStringLiteral("rpt_CashBookReportB"));
    // Same design as buildCashBook, but with the sale number column in the book and in both parts.
    cashColumns(b, true, true);
    b.subReport(QStringLiteral("Sub_Income.rpt"), cashPart(QStringLiteral("Sub_Income.rpt"), true, true));
    b.subReport(QStringLiteral("Sub_Expense.rpt"), cashPart(QStringLiteral("Sub_Expense.rpt"), false, true));
    b.reportFooter().subReport(QStringLiteral("Sub_Income.rpt")).subReport(QStringLiteral("Sub_Expense.rpt"));
    return cashBookLayout(b);
}

std::shared_ptr<const ReportDesign> buildTransactionBook()
{
    DesignBuilder b(QStringLiteral("rpt_TransactionBookReport"));
    // The same columns in the same order as cashColumns(b, true, false), with no income or expense
    // parts below.
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("Credit"), ValueKind::Number},
               {QStringLiteral("Debit"), ValueKind::Number},
               {QStringLiteral("DrOrCr"), ValueKind::Text},
               {QStringLiteral("Remarks"), ValueKind::Text}});
    return cashBookLayout(b);
}

std::shared_ptr<const ReportDesign> buildCashBookA()
{
    DesignBuilder b(QStringLiteral("rpt_CashBookReportA"));
    // Debit comes before Credit here, yet Receipt still shows Credit, because cashBookLayout picks
    // the columns by name.
    b.columns({{QStringLiteral("VoucherID"), ValueKind::WholeNumber},
               {QStringLiteral("VoucherDate"), ValueKind::Date},
               {QStringLiteral("VoucherNo"), ValueKind::Text},
               {QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("Debit"), ValueKind::Number},
               {QStringLiteral("Credit"), ValueKind::Number},
               {QStringLiteral("DrOrCr"), ValueKind::Text},
               {QStringLiteral("Remarks"), ValueKind::Text},
               {QStringLiteral("SalesVNo"), ValueKind::Text}});
    return cashBookLayout(b);
}

} // namespace orvex::reportlib
