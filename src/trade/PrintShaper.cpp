/*
 * Turns the stored lines of one document into a finished print job and the job into a report. The
 * rows are fetched by the screen's own fetcher or the voucher query, put in print order, and
 * shaped one by one as slip or invoice; then the screen's shaper and the option to print no rates
 * change the values by column name. Heading, footer, page and zoom are settled once for the job.
 * Shaping needs no database, so it can run on a record set from elsewhere, and the report is built
 * last from the job alone.
 */
#include "PrintShaper.h"

#include "StoreValues.h"

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/NumberText.h"
#include "reportlib/Cls_Orvex.h"
#include "settings/AppSettings.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

namespace orvex::trade {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The columns the prints read; the company's pictures come from its one row.
const QString kPrintRowsSql = QStringLiteral(
    "SELECT VW_Vouchers.VoucherID, VW_Vouchers.VoucherDate, VW_Vouchers.VoucherNo, VW_Vouchers.VoucherDetailID,"
    " VW_Vouchers.MasterRemarks, VW_Vouchers.BillNo, VW_Vouchers.CustomerName, VW_Vouchers.FatherName,"
    " VW_Vouchers.Expense, VW_Vouchers.SaleTax, VW_Vouchers.Discount, VW_Vouchers.InvDiscPercent,"
    " VW_Vouchers.InvDiscount, VW_Vouchers.Cash, VW_Vouchers.AddLess, VW_Vouchers.PrvBalance,"
    " VW_Vouchers.BankAccountID, VW_Vouchers.BankAccountTitle, VW_Vouchers.BankAccountTitleUrdu,"
    " VW_Vouchers.BankAccountAddress, VW_Vouchers.BankAccountContactNo, VW_Vouchers.LiscNo, VW_Vouchers.LiscDate,"
    " VW_Vouchers.AreaID, VW_Vouchers.AreaName,"
    " VW_Vouchers.BookedByName, VW_Vouchers.BookedByNameUrdu, VW_Vouchers.BookedByCellNo,"
    " VW_Vouchers.DeliveredByName, VW_Vouchers.DeliveredByNameUrdu, VW_Vouchers.DeliveredByCellNo,"
    " VW_Vouchers.TransName, VW_Vouchers.TransNameUrdu, VW_Vouchers.ComboName,"
    " VW_Vouchers.ItemID, VW_Vouchers.ItemCode, VW_Vouchers.ItemName, VW_Vouchers.ItemNameUrdu, VW_Vouchers.InUnit,"
    " VW_Vouchers.BatchNo, VW_Vouchers.Qty, VW_Vouchers.Bonus, VW_Vouchers.Rate, VW_Vouchers.ActualAmount,"
    " VW_Vouchers.STaxPercent, VW_Vouchers.STaxAmount, VW_Vouchers.DiscPercent, VW_Vouchers.DiscAmount,"
    " VW_Vouchers.NetAmount, VW_Vouchers.PackRate, CompanyInfo.CompanyLogo, CompanyInfo.HeaderImage"
    " FROM VW_Vouchers CROSS JOIN CompanyInfo"
    " WHERE VW_Vouchers.VoucherID = ? AND VW_Vouchers.ItemID IS NOT NULL"
    " ORDER BY VW_Vouchers.VoucherDetailID");

// The money columns a print without rates shows as 0.
const QStringList kMoneyColumns = {
    QStringLiteral("Expense"),    QStringLiteral("Discount"),  QStringLiteral("Rate"),
    QStringLiteral("ActualAmount"), QStringLiteral("Amount"),  QStringLiteral("SaleTax"),
    QStringLiteral("STaxAmount"), QStringLiteral("InvDiscount"), QStringLiteral("DiscAmount"),
    QStringLiteral("NetAmount"),  QStringLiteral("AddLess"),   QStringLiteral("PrvBalance"),
    QStringLiteral("Cash")};

// Parts of blanks only are dropped; the others are joined as they came, untrimmed.
QString joinNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept << part;
    return kept.join(separator);
}

QString numberText(double value) { return ui::plainNumber(value); }

// "Ali Traders - 130002", with the text before it and the remarks after it.
QString partyTitle(const QString& prefix, const QString& title, qint64 number, const QString& remarks = {})
{
    // The prefix stays outside the join, so no separator follows it and it is printed even when
    // title and number are both missing. A number of 0 or less is left out: "Ali Traders" with 0
    // gives just "Ali Traders".
    QString text = prefix + joinNonEmpty({title, number > 0 ? QString::number(number) : QString()},
                                         QStringLiteral(" - "));
    if (!remarks.isEmpty())
        text += QStringLiteral(" - ") + remarks;
    return text;
}

// A person with a cell number: "Saleem, 0300-1"; either part may be missing.
QString personText(const QString& name, const QString& cell)
{
    return joinNonEmpty({name, cell}, QStringLiteral(", "));
}

// The text in Urdu when there is one, else the English.
QString urduOr(const PrintSourceRow& row, const QString& urduColumn, const QString& englishColumn)
{
    // text() trims, so an Urdu name of blanks counts as missing and falls back to English too.
    const QString urdu = row.text(urduColumn);
    return urdu.isEmpty() ? row.text(englishColumn) : urdu;
}

// The party's address block: address, contact number, a licence line when
// the party has a licence number, then the transporter and the bill number;
// a missing part leaves no empty line, a missing licence date no date.
QString partyAddress(const PrintSourceRow& row, bool urdu, bool longLicence)
{
    QString licence;
    const QString liscNo = row.text(QStringLiteral("LiscNo"));
    // A licence number of one character, such as "-", counts as none and leaves out the whole
    // licence line, its date included.
    if (liscNo.size() > 1) {
        const QDate expiry = store::dateOf(row.value(QStringLiteral("LiscDate")));
        const QString date = expiry.isValid() ? expiry.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        // Number 45-B without a date reads "Lisc.No: 45-B" in the long form and "Lisc. 45-B" in
        // the short one; a valid date adds its own label and the day in front of month and year.
        if (longLicence)
            licence = QStringLiteral("Lisc.No: ") + liscNo
                      + (date.isEmpty() ? QString() : QStringLiteral(", Lisc.Exp.Date: ") + date);
        else
            licence = QStringLiteral("Lisc. ") + liscNo + (date.isEmpty() ? QString() : QStringLiteral(", Exp.DT: ") + date);
    }
    const QString transporter = urdu ? urduOr(row, QStringLiteral("TransNameUrdu"), QStringLiteral("TransName"))
                                     : row.text(QStringLiteral("TransName"));
    // Transporter and bill number share the last line, so either alone still prints, and the line
    // vanishes only when both are empty.
    const QString carriage = joinNonEmpty({transporter, row.text(QStringLiteral("BillNo"))}, QStringLiteral(" "));
    return joinNonEmpty({row.text(QStringLiteral("BankAccountAddress")), row.text(QStringLiteral("BankAccountContactNo")),
                         licence, carriage},
                        kLineBreak);
}

// A hidden, null or empty picture becomes a null value of byte array type, not an untyped one, so
// the column keeps its type whether or not there is a picture to show.
QVariant picture(const PrintSourceRow& row, const QString& column, bool hidden)
{
    const QVariant value = row.value(column);
    if (hidden || value.isNull() || value.toByteArray().isEmpty())
        return QVariant(QMetaType(QMetaType::QByteArray));
    return QVariant(value.toByteArray());
}

// What the row shapers read besides the row itself. All but the index are references, so the
// context must not outlive the shapePrint call that builds it.
struct ShapeContext {
    const DocKind& kind;
    const PrintConfig& config;
    const PrintOptions& options;
    const settings::AppSettings& settings;
    const PrintStyle& style;
    int styleIndex;
};

// Adds the slip's columns in the order they will have in the record set. Which columns are added
// depends on style, configuration and options but never on the row's values, so that all rows of a
// print have the same columns; shapePrint relies on this when it takes the names from the first
// row.
void shapeSlip(const PrintSourceRow& row, const ShapeContext& c, ShapedRow& out)
{
    const bool sales = c.config.family == PrintFamily::Sales7;
    out.add(QStringLiteral("VoucherID"), row.value(QStringLiteral("VoucherID")).toLongLong());
    out.add(QStringLiteral("VoucherDate"), store::dateOf(row.value(QStringLiteral("VoucherDate"))));
    out.add(QStringLiteral("VoucherNo"), row.text(QStringLiteral("VoucherNo")));
    out.add(QStringLiteral("BankAccountTitle"),
            partyTitle(c.config.slipPartyPrefix, row.text(QStringLiteral("BankAccountTitle")),
                       row.value(QStringLiteral("BankAccountID")).toLongLong(),
                       c.config.slipRemarks ? row.text(QStringLiteral("MasterRemarks")) : QString()));
    out.add(QStringLiteral("Expense"), row.number(QStringLiteral("Expense")));
    // The slip has one discount figure: an item discount of 20 and an invoice discount of 5 print
    // as 25.
    out.add(QStringLiteral("Discount"), row.number(QStringLiteral("Discount")) + row.number(QStringLiteral("InvDiscount")));
    out.add(QStringLiteral("ItemID"), row.value(QStringLiteral("ItemID")).toLongLong());
    // Not only the value but the column's name changes with the language, so a screen's shaper has
    // to address the one its style uses.
    if (c.style.urduNames)
        out.add(QStringLiteral("ItemNameUrdu"), urduOr(row, QStringLiteral("ItemNameUrdu"), QStringLiteral("ItemName")));
    else
        out.add(QStringLiteral("ItemName"), row.text(QStringLiteral("ItemName")));
    out.add(QStringLiteral("Qty"), row.number(QStringLiteral("Qty")));
    // Under Hide Rate the column is Rate even on screens that print the pack rate, because the
    // zeroing at the end looks for Rate and would pass PackRate by.
    if (c.config.slipPackRate && !c.options.hideRate)
        out.add(QStringLiteral("PackRate"), row.number(QStringLiteral("PackRate")));
    else
        out.add(QStringLiteral("Rate"), row.number(QStringLiteral("Rate")));
    out.add(QStringLiteral("ActualAmount"), row.number(QStringLiteral("ActualAmount")));
    out.add(QStringLiteral("CompanyLogo"), picture(row, QStringLiteral("CompanyLogo"), c.options.hideCompany));
    const QString inUnit = numberText(row.number(QStringLiteral("InUnit")));
    out.add(QStringLiteral("InUnit"), inUnit);
    if (sales) {
        // The Urdu slip carries the same unit text twice, under two names.
        if (c.style.urduNames)
            out.add(QStringLiteral("InUnit2"), inUnit);
        out.add(QStringLiteral("Warranty"), c.settings.gWarranty);
        // Beyond the slip's own columns: what makes its total the document's net.
        out.add(QStringLiteral("SaleTax"), row.number(QStringLiteral("SaleTax")));
        out.add(QStringLiteral("AddLess"), row.number(QStringLiteral("AddLess")));
    }
    // This runs after the columns were added since set() ignores a column the row does not have
    // yet. Only the values become 0; the columns stay, so the layout of the record set is the same
    // with and without rates.
    if (c.options.hideRate) {
        out.set(QStringLiteral("Rate"), 0.0);
        out.set(QStringLiteral("ActualAmount"), 0.0);
        out.set(QStringLiteral("Discount"), 0.0);
    }
}

// Shapes both the plain and the Urdu invoice. As in shapeSlip, the set and order of the columns
// follow from style and configuration alone, never from the row, so every row of a print matches
// the first one.
void shapeInvoice(const PrintSourceRow& row, const ShapeContext& c, ShapedRow& out)
{
    const bool urdu = c.style.shape == PrintShape::UrduInvoice;
    const bool sales = c.config.family == PrintFamily::Sales7;
    const qint64 party = row.value(QStringLiteral("BankAccountID")).toLongLong();
    out.add(QStringLiteral("VoucherID"), row.value(QStringLiteral("VoucherID")).toLongLong());
    out.add(QStringLiteral("VoucherDate"), store::dateOf(row.value(QStringLiteral("VoucherDate"))));
    out.add(QStringLiteral("VoucherNo"), row.text(QStringLiteral("VoucherNo")));
    if (urdu)
        out.add(QStringLiteral("BankAccountTitle"),
                partyTitle(urduHonorific(), urduOr(row, QStringLiteral("BankAccountTitleUrdu"),
                                                   QStringLiteral("BankAccountTitle")),
                           party));
    else
        out.add(QStringLiteral("BankAccountTitle"),
                partyTitle(c.config.invoicePartyPrefix, row.text(QStringLiteral("BankAccountTitle")), party));
    // The Urdu invoice has the long licence wording whatever the screen configures; on the other
    // invoices longLicenceLine decides.
    out.add(QStringLiteral("PartyAddress"), partyAddress(row, urdu, urdu || c.config.longLicenceLine));
    out.add(QStringLiteral("Expense"), row.number(QStringLiteral("Expense")));
    const double discount = row.number(QStringLiteral("Discount"));
    // Here an item discount of 20 and an invoice discount of 5 print as 25, otherwise as 20.
    // InvDiscount may still be added as a column of its own further down, depending on taxColumns.
    const bool withInvDisc = urdu || c.config.invoiceDiscountWithInvDisc;
    out.add(QStringLiteral("Discount"), withInvDisc ? discount + row.number(QStringLiteral("InvDiscount")) : discount);
    if (urdu) {
        out.add(QStringLiteral("BookedByName"),
                personText(urduOr(row, QStringLiteral("BookedByNameUrdu"), QStringLiteral("BookedByName")),
                           row.text(QStringLiteral("BookedByCellNo"))));
        out.add(QStringLiteral("DeliveredByName"),
                personText(urduOr(row, QStringLiteral("DeliveredByNameUrdu"), QStringLiteral("DeliveredByName")),
                           row.text(QStringLiteral("DeliveredByCellNo"))));
    } else {
        out.add(QStringLiteral("BookedByName"),
                personText(row.text(QStringLiteral("BookedByName")), row.text(QStringLiteral("BookedByCellNo"))));
        out.add(QStringLiteral("DeliveredByName"),
                personText(row.text(QStringLiteral("DeliveredByName")), row.text(QStringLiteral("DeliveredByCellNo"))));
    }
    out.add(QStringLiteral("ItemID"), row.value(QStringLiteral("ItemID")).toLongLong());
    out.add(QStringLiteral("ItemCode"), row.value(QStringLiteral("ItemCode")));
    if (urdu)
        out.add(QStringLiteral("ItemNameUrdu"), urduOr(row, QStringLiteral("ItemNameUrdu"), QStringLiteral("ItemName")));
    else
        out.add(QStringLiteral("ItemName"), row.text(QStringLiteral("ItemName")));
    out.add(QStringLiteral("BatchNo"), c.style.realBatch ? row.text(QStringLiteral("BatchNo")) : QStringLiteral("."));
    out.add(QStringLiteral("Qty"), row.number(QStringLiteral("Qty")));
    out.add(QStringLiteral("Bonus"), row.number(QStringLiteral("Bonus")));
    out.add(QStringLiteral("Rate"), row.number(QStringLiteral("Rate")));
    // The source's ActualAmount is named Amount on an invoice but keeps its name on a slip, which
    // is why kMoneyColumns lists both.
    out.add(QStringLiteral("Amount"), row.number(QStringLiteral("ActualAmount")));
    out.add(QStringLiteral("STaxPercent"), row.number(QStringLiteral("STaxPercent")));
    // The two choices differ in column names as well as values: SaleTax and InvDiscount repeat the
    // document's figures on every row, STaxAmount and DiscAmount belong to the line. DiscPercent
    // is the line's in both.
    if (c.config.taxColumns == PrintTaxColumns::DocumentTotals) {
        out.add(QStringLiteral("SaleTax"), row.number(QStringLiteral("SaleTax")));
        out.add(QStringLiteral("DiscPercent"), row.number(QStringLiteral("DiscPercent")));
        out.add(QStringLiteral("InvDiscount"), row.number(QStringLiteral("InvDiscount")));
    } else {
        out.add(QStringLiteral("STaxAmount"), row.number(QStringLiteral("STaxAmount")));
        out.add(QStringLiteral("DiscPercent"), row.number(QStringLiteral("DiscPercent")));
        out.add(QStringLiteral("DiscAmount"), row.number(QStringLiteral("DiscAmount")));
    }
    out.add(QStringLiteral("NetAmount"), row.number(QStringLiteral("NetAmount")));
    out.add(QStringLiteral("CompanyLogo"), picture(row, QStringLiteral("CompanyLogo"), c.options.hideCompany));
    // A style without warranty text still gets the column, only empty.
    out.add(QStringLiteral("Warranty"), c.style.warranty ? c.settings.gWarranty : QString());
    // Purchase and stock prints show a previous balance of 0 whatever the option says; sales
    // prints show it unless it is hidden.
    const bool showPrevious = sales && !c.options.hidePrvsBalance;
    const double previous = showPrevious ? row.number(QStringLiteral("PrvBalance")) : 0.0;
    const QString inUnit = numberText(row.number(QStringLiteral("InUnit")));
    // Both branches add the same unit, Add/Less, balance and cash columns, but InUnit comes first
    // with a header picture and just before Cash without one. Keep both in step when a column is
    // added.
    if (c.style.headerImage) {
        out.add(QStringLiteral("InUnit"), inUnit);
        out.add(QStringLiteral("HeaderImage"), picture(row, QStringLiteral("HeaderImage"), c.options.hideCompany));
        out.add(QStringLiteral("AddLess"), row.number(QStringLiteral("AddLess")));
        out.add(QStringLiteral("PrvBalance"), previous);
        out.add(QStringLiteral("Cash"), row.number(QStringLiteral("Cash")));
    } else {
        out.add(QStringLiteral("AddLess"), row.number(QStringLiteral("AddLess")));
        out.add(QStringLiteral("PrvBalance"), previous);
        out.add(QStringLiteral("InUnit"), inUnit);
        out.add(QStringLiteral("Cash"), row.number(QStringLiteral("Cash")));
    }
}

// The order of the rows to print: by item name (case aside), else as fetched.
std::vector<int> printOrder(const db::RecordSet& source, const PrintConfig& config, const PrintStyle& style)
{
    // Holds row indexes into the source, which itself is not rearranged.
    std::vector<int> order(static_cast<std::size_t>(source.recordCount()));
    std::iota(order.begin(), order.end(), 0);
    if (config.order == PrintOrder::ItemName) {
        // The Urdu invoice sorts by the stored Urdu name, not by the English one printed in its
        // place when it is missing; such rows compare as empty and come first.
        const QString column = style.shape == PrintShape::UrduInvoice ? QStringLiteral("ItemNameUrdu")
                                                                      : QStringLiteral("ItemName");
        std::vector<QString> names;
        names.reserve(order.size());
        for (int r = 0; r < source.recordCount(); ++r) {
            const QVariant v = source.value(r, column);
            names.push_back(v.isNull() ? QString() : v.toString());
        }
        // The sort has to be stable so that lines with equal names keep their order of entry. Rows
        // 0 "Tea", 1 "milk" and 2 "tea" come out as 1, 0, 2.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return QString::compare(names[std::size_t(a)], names[std::size_t(b)], Qt::CaseInsensitive) < 0;
        });
    }
    return order;
}

} // namespace

QString urduHonorific()
{
    // جناب and a colon.
    return QString::fromUtf8("\u062C\u0646\u0627\u0628: ");
}

// Gives one row per item line of the voucher, each repeating the header and the company's
// pictures; lines without an item are left out. The cross join expects exactly one CompanyInfo
// row: none would return no lines at all, and two would return each line twice.
db::RecordSet fetchPrintRows(db::Connection& connection, qint64 voucherId)
{
    return connection.query(kPrintRowsSql, {voucherId});
}

// Names the voucher query's columns in the order of its select list, so a column added there
// belongs here at the same place. The list is split at single spaces, so each continued string has
// to begin with one.
const QStringList& printRowColumns()
{
    static const QStringList columns = QStringLiteral(
        "VoucherID VoucherDate VoucherNo VoucherDetailID MasterRemarks BillNo CustomerName FatherName Expense SaleTax"
        " Discount InvDiscPercent InvDiscount Cash AddLess PrvBalance BankAccountID BankAccountTitle"
        " BankAccountTitleUrdu BankAccountAddress BankAccountContactNo LiscNo LiscDate AreaID AreaName BookedByName"
        " BookedByNameUrdu BookedByCellNo DeliveredByName DeliveredByNameUrdu DeliveredByCellNo TransName TransNameUrdu ComboName ItemID"
        " ItemCode ItemName ItemNameUrdu InUnit BatchNo Qty Bonus Rate ActualAmount STaxPercent STaxAmount DiscPercent"
        " DiscAmount NetAmount PackRate CompanyLogo HeaderImage")
                                          .split(QLatin1Char(' '));
    return columns;
}

// Settles style and design first, since they decide the print order and the columns, then shapes
// the rows and last the job's title, parameters and page. It accepts an empty source and then
// returns a job with columns but no rows.
PrintJob shapePrint(const db::RecordSet& source, const DocKind& kind, const PrintConfig& config,
                    const PrintOptions& requested, const settings::AppSettings& settings, int screenWidthTwips)
{
    // A screen may offer Hide Company without its print reading the box.
    PrintOptions options = requested;
    options.hideCompany = options.hideCompany && config.hideCompanyApplies;
    PrintJob job;
    // The result is always a valid index into the family's list, so the lookup below needs no
    // range check of its own. The configured default comes from a separate setting for sales and
    // for the other family.
    job.style = effectiveStyle(config.family, options.style, config.family == PrintFamily::Sales7
                                                                  ? settings.gDefaultSalePrintStyle
                                                                  : settings.gDefaultPurchasePrintStyle);
    const PrintStyle& style = printStyles(config.family)[std::size_t(job.style)];
    // A screen's own design replaces only the design's name; the row shape and the flags still
    // come from the family's style.
    const auto designed = config.designs.find(job.style);
    job.design = designed != config.designs.end() ? designed->second : style.design;

    // Where hiding the company touches only the parameters, the rows keep
    // their pictures.
    PrintOptions rowOptions = options;
    if (config.hideCompanyParametersOnly)
        rowOptions.hideCompany = false;
    const ShapeContext context{kind, config, rowOptions, settings, style, job.style};
    QStringList columns;
    std::vector<QVariantList> rows;
    rows.reserve(std::size_t(source.recordCount()));
    for (const int r : printOrder(source, config, style)) {
        // The reader refers to the source and the current index, so the row is good only within
        // this pass of the loop.
        const PrintSourceRow row([&source, r](const QString& column) { return source.value(r, column); });
        ShapedRow shaped;
        if (style.shape == PrintShape::Slip)
            shapeSlip(row, context, shaped);
        else
            shapeInvoice(row, context, shaped);
        // The screen's shaper sees the row after the family's and may set, rename or add columns.
        // It has to do so alike for every row, because only the first row's names are kept.
        if (config.shapeRow)
            config.shapeRow(row, job.style, shaped);
        // This comes after the screen's shaper so that money values set there become 0 as well.
        // Columns are found by the names they have by now, and names the row lacks are ignored.
        if (options.withoutRate)
            for (const QString& column : kMoneyColumns)
                shaped.set(column, 0.0);
        if (columns.isEmpty())
            columns = shaped.columns();
        rows.push_back(shaped.values());
    }
    if (columns.isEmpty()) {
        // No row: the columns still follow the style.
        ShapedRow empty;
        // A reader that answers null for every column is enough here: texts come out empty and
        // numbers 0, and only the column names are used.
        const PrintSourceRow none([](const QString&) { return QVariant(); });
        if (style.shape == PrintShape::Slip)
            shapeSlip(none, context, empty);
        else
            shapeInvoice(none, context, empty);
        columns = empty.columns();
    }
    job.rows = db::RecordSet::fromRows(columns, std::move(rows));

    // By default, hiding the company empties the title and footer and puts the estimate heading in
    // place of the company's name.
    job.title = options.hideCompany ? QString() : kind.printTitle;
    QString heading = options.hideCompany ? config.estimateHeading : settings.gCompanyName;
    QString footer = options.hideCompany ? QString() : settings.gLetterHeadFooter;
    if (config.hideCompanyParametersOnly) {
        // This looks at the options, not at rowOptions, where the hiding has been switched off for
        // the pictures. The title and the texts chosen above are replaced: a hidden company now
        // leaves an empty heading instead of the estimate text, and the Urdu invoice keeps its
        // heading and footer.
        const bool hide = options.hideCompany && style.shape != PrintShape::UrduInvoice;
        job.title = kind.printTitle;
        heading = hide ? QString() : settings.gCompanyName;
        footer = hide ? QString() : settings.gLetterHeadFooter;
    }
    const int quantityMode = settings.gDisplayQTYinPrints;
    // A parameter's position is its number in the design, so the order matters: a slip takes
    // three, an invoice four with the date second.
    if (style.shape == PrintShape::Slip) {
        job.parameters = {heading, footer, quantityMode};
    } else {
        // The document's date is the same on each row, so the first will do. The C locale gives
        // English month names on every machine; without rows the date is invalid and only the
        // label remains.
        const QDate date = source.isEmpty() ? QDate() : store::dateOf(source.value(0, QStringLiteral("VoucherDate")));
        const QString dated = QStringLiteral(" Dated: ") + QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
        job.parameters = {heading, dated, footer, quantityMode};
    }

    if (config.page == PageRule::PaperSize && settings.gDefaultPaperSize == 1)
        job.paperSize = report::Report::LetterPaper;
    if (config.page == PageRule::TopMargin && settings.gLabReportTopMargin > 0)
        job.topMarginTwips = settings.gLabReportTopMargin;
    // With a wideZoom of 120, a screen 16000 twips wide gets 120 and one of exactly 15000 gets 1,
    // unless fixedZoom is set.
    job.zoom = (config.fixedZoom || screenWidthTwips > 15000) ? config.wideZoom : 1;
    return job;
}

std::optional<PrintJob> preparePrint(db::Connection& connection, const DocKind& kind, const PrintConfig& config,
                                     const PrintOptions& options, const settings::AppSettings& settings,
                                     int screenWidthTwips)
{
    // A screen with its own fetcher receives its document's id in voucherId. Its rows must bear
    // the voucher query's column names, as the shapers look them up by those.
    const db::RecordSet source = config.fetchRows ? config.fetchRows(connection, options.voucherId)
                                                  : fetchPrintRows(connection, options.voucherId);
    // No lines means no job, so callers have to check the result before building a report.
    if (source.isEmpty())
        return std::nullopt;
    return shapePrint(source, kind, config, options, settings, screenWidthTwips);
}

// Builds a new report, owned by the caller, from the job alone; nothing is read from the settings
// or the database here.
std::unique_ptr<report::Report> makePrintReport(const PrintJob& job)
{
    auto report = reportlib::gReports().make(job.design);
    report->setDataSource(job.rows);
    report->discardSavedData();
    report->setReportTitle(job.title);
    // The report counts its parameters from 1, the list from 0.
    for (int i = 0; i < job.parameters.size(); ++i)
        report->setParameter(i + 1, job.parameters.at(i));
    // Paper size and top margin are passed on only when the job sets them; otherwise the design's
    // own values stay in force.
    if (job.paperSize != report::Report::DesignPaper)
        report->setPaperSize(job.paperSize);
    if (job.topMarginTwips > 0)
        report->setTopMargin(job.topMarginTwips);
    return report;
}

} // namespace orvex::trade
