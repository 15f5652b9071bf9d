/*
 * Reads document summaries from the database and shapes them into the named columns of the report
 * designs. One statement first sums the goods lines per document, under the screen's conditions,
 * and then joins the header, party, area and category. Each result row becomes a DocumentRow, and
 * the query's shape decides whether it turns into a summary row or a dispatch row; the final
 * dispatch is handed on to its own function. Which name is printed for a cash sale is decided in
 * one place for both kinds of row. A last helper renames columns without touching the data.
 */
#include "DocumentReports.h"

#include "FinalDispatch.h"

#include "platform/db/Connection.h"
#include "platform/db/SerialPlans.h"
#include "settings/AppSettings.h"
#include "settings/NewDatabaseSeed.h"

namespace orvex::reports {

namespace {

// The goods lines of the documents under the names the conditions use. A
// looked-up key (the item's group, the party's area and region) is read only
// when a condition names it; the lines are grouped by document first and the
// headers joined after.
const QString kLines = QStringLiteral(
    "(SELECT d.VoucherID, d.ItemID, d.Amount AS ActualAmount, d.BatchNo, h.VoucherNo,"
    " SUBSTR(h.VoucherNo, 1, 3) AS VoucherKind, h.VoucherDate, h.SessionID,"
    " h.BankAccountID, h.BookedByID, h.DeliveredByID, h.TransID, h.BillNo,"
    " (SELECT i.GroupID FROM Items i WHERE i.ItemID = d.ItemID) AS GroupID,"
    " (SELECT pa.AreaID FROM Accounts pa WHERE pa.AccountNo = h.BankAccountID) AS AreaID,"
    " (SELECT ar.RegionID FROM Accounts pr INNER JOIN Area ar ON ar.AreaID = pr.AreaID"
    " WHERE pr.AccountNo = h.BankAccountID) AS RegionID"
    " FROM VoucherDetails d INNER JOIN Voucher h ON h.VoucherID = d.VoucherID) l");

// The same lines without their documents, for filters on the lines' own
// columns: every line carries its document's kind, date and session, so the
// sums come from the lines' index alone.
const QString kLinesAlone = QStringLiteral(
    "(SELECT d.VoucherID, d.ItemID, d.Amount AS ActualAmount, d.BatchNo, d.VoucherKind, d.VoucherDate, d.SessionID,"
    " (SELECT i.GroupID FROM Items i WHERE i.ItemID = d.ItemID) AS GroupID"
    " FROM VoucherDetails d) l");

// Null and empty text both come out as an empty string, so later tests need only look for blanks.
QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// The cash account's documents and the cash-sale parties' with a typed name
// show that name.
bool typedNameShown(const DocumentRow& row, qint64 cashAccount)
{
    // A document without a party falls back to the party title.
    if (!row.party)
        return false;
    if (*row.party == cashAccount)
        return true;
    // These two parties need a typed name that is not blank, whereas the cash account above shows
    // its typed name even when it is empty.
    const bool cashSaleParty =
        *row.party == settings::CashSaleCustomerNo || *row.party == settings::CashPurchasePartyNo;
    return cashSaleParty && !row.customerName.trimmed().isEmpty();
}

// The four leading columns shared by summary and dispatch rows; the caller chooses the name and
// appends its own figures.
NamedRow documentStart(const DocumentRow& row, const QString& name)
{
    NamedRow shaped;
    shaped.add(QStringLiteral("VoucherID"), row.voucherId)
        .add(QStringLiteral("VoucherDate"), row.voucherDate)
        .add(QStringLiteral("VoucherNo"), row.voucherNo)
        .add(QStringLiteral("CustomerName"), name);
    return shaped;
}

// A summary row: bill, expense, gross, discount and net, every amount times
// the sign (-1 on the returns a sales summary nets).
NamedRow summaryRow(const DocumentRow& row, DocumentShape shape, qint64 cashAccount, double sign)
{
    // Purchases leave Add/Less out of the bill, and so out of gross and net as well.
    const bool withAddLess = shape != DocumentShape::PurchaseSummary;
    const bool storedName = shape == DocumentShape::SaleSummary || shape == DocumentShape::SaleSummaryFull;
    // With goods 1000, Add/Less 50, expense 30 and discounts of 20 and 10, the bill is 1050, the
    // gross 1080, the discount 30 and the net 1050. For a purchase summary the bill would be 1000,
    // the gross 1030 and the net 1000.
    const double bill = row.goods + (withAddLess ? row.addLess : 0);
    const double discount = row.discount + row.invDiscount;
    NamedRow shaped = documentStart(row, storedName ? row.customerName : cashSaleName(row, cashAccount));
    shaped.add(QStringLiteral("BillAmount"), sign * bill)
        .add(shape == DocumentShape::SaleSummaryFull ? QStringLiteral("Expense") : QStringLiteral("ServiceCharges"),
             sign * row.expense)
        .add(QStringLiteral("GrossAmount"), sign * (bill + row.expense))
        .add(QStringLiteral("Discount"), sign * discount)
        .add(QStringLiteral("NetBill"), sign * (bill + row.expense - discount));
    // CashPaid takes the sign like the other amounts, so cash on a return lowers the total.
    if (shape == DocumentShape::SaleSummaryFull) {
        shaped.add(QStringLiteral("BillNo"), row.billNo)
            .add(QStringLiteral("FatherName"), row.fatherName)
            .add(QStringLiteral("ComboName"), row.comboName)
            .add(QStringLiteral("CashPaid"), sign * row.cash);
    }
    return shaped;
}

// The zero figures are still added so that the row has the same amount columns as a summary row.
NamedRow dispatchRow(const DocumentRow& row, bool areaColumn, qint64 cashAccount)
{
    NamedRow shaped = documentStart(row, dispatchText(row, cashAccount));
    shaped.add(QStringLiteral("BillAmount"), row.dispatchBill())
        .add(QStringLiteral("Expense"), 0.0)
        .add(QStringLiteral("GrossAmount"), 0.0)
        .add(QStringLiteral("Discount"), 0.0)
        .add(QStringLiteral("NetBill"), 0.0);
    if (areaColumn)
        shaped.add(QStringLiteral("AreaName"), row.areaName);
    return shaped;
}

// Works on its own copy, so the query's conditions still hold the number range afterwards.
std::vector<Condition> withoutNumberRange(std::vector<Condition> conditions)
{
    std::erase(conditions, Condition::NumberRange);
    return conditions;
}

} // namespace

// The conditions act on lines inside the grouped part. With an item filter, Goods is therefore the
// sum of that item's lines only, while expense, discounts and cash still come whole from the
// header. A document with no matching item line does not appear at all.
Statement documentStatement(const QString& kind, const std::vector<Condition>& conditions, const FilterValues& values,
                            bool byArea)
{
    Statement s;
    s.add(QStringLiteral("SELECT v.VoucherID, v.VoucherDate, v.VoucherNo, v.CustomerName, v.BankAccountID,"
                         " p.AccountTitle AS BankAccountTitle, p.Remarks AS BankAccountAddress, a.AreaName, v.BillNo,"
                         " v.FatherName, c.ComboName, v.Expense, v.AddLess, v.Discount, v.InvDiscount, v.Cash,"
                         " g.Goods FROM (SELECT VoucherID, SUM(ActualAmount) AS Goods FROM "));
    // Lines alone suffice for, say, an item and a date range; a chosen party needs kLines, since
    // kLinesAlone has no BankAccountID. "1 = 1" gives the conditions that follow a WHERE to attach
    // to with AND.
    s.add((filtersDocumentColumns(conditions, values) ? kLines : kLinesAlone) + QStringLiteral(" WHERE 1 = 1"));
    addLineKinds(s, {kind});
    addItemLines(s);
    addConditions(s, conditions, values);
    // The left joins keep documents whose party, area or category is missing. No placeholders
    // follow here, so the bound values are those of the grouped part.
    s.add(QStringLiteral(" GROUP BY VoucherID) g"
                         " INNER JOIN Voucher v ON v.VoucherID = g.VoucherID"
                         " LEFT OUTER JOIN Accounts p ON p.AccountNo = v.BankAccountID"
                         " LEFT OUTER JOIN Area a ON a.AreaID = p.AreaID"
                         " LEFT OUTER JOIN Combos c ON c.ComboID = v.TransID ORDER BY "));
    // Areas sort without regard to letter case, and a missing area sorts together with an empty
    // name.
    if (byArea)
        s.add(QStringLiteral("UPPER(COALESCE(a.AreaName, '')), "));
    // VoucherID settles the order of documents with equal dates, so repeated runs list them alike.
    s.add(QStringLiteral("v.VoucherDate, v.VoucherID"));
    return s;
}

std::vector<DocumentRow> documentRows(db::Connection& connection, const QString& kind,
                                      const std::vector<Condition>& conditions, const FilterValues& values,
                                      bool byArea)
{
    const Statement s = documentStatement(kind, conditions, values, byArea);
    // PostgreSQL's parallel plan sums the lines per document once in every worker.
    const db::SerialPlans serial(connection);
    const db::RecordSet found = connection.query(s.sql, s.values);
    std::vector<DocumentRow> rows;
    rows.reserve(std::size_t(found.recordCount()));
    // Fields are read by position and must follow the SELECT list of documentStatement, from 0 for
    // VoucherID to 16 for Goods. A column inserted there shifts every later index here.
    for (int r = 0; r < found.recordCount(); ++r) {
        const QVariantList& f = found.row(r);
        DocumentRow row;
        row.voucherId = f.at(0).toLongLong();
        row.voucherDate = f.at(1);
        row.voucherNo = textOf(f.at(2));
        row.customerName = textOf(f.at(3));
        // A null party stays unset instead of becoming account 0, which the name rules and the
        // dispatch text depend on.
        if (!f.at(4).isNull())
            row.party = f.at(4).toLongLong();
        row.partyTitle = textOf(f.at(5));
        row.partyAddress = textOf(f.at(6));
        row.areaName = textOf(f.at(7));
        row.billNo = textOf(f.at(8));
        row.fatherName = textOf(f.at(9));
        row.comboName = textOf(f.at(10));
        // A null amount converts to 0, so it drops out of the sums.
        row.expense = f.at(11).toDouble();
        row.addLess = f.at(12).toDouble();
        row.discount = f.at(13).toDouble();
        row.invDiscount = f.at(14).toDouble();
        row.cash = f.at(15).toDouble();
        row.goods = f.at(16).toDouble();
        rows.push_back(std::move(row));
    }
    return rows;
}

QString cashSaleName(const DocumentRow& row, qint64 cashAccount)
{
    return typedNameShown(row, cashAccount) ? row.customerName : row.partyTitle;
}

// Apart from typed names, the text joins account number, title and address: "1205 - City Store -
// Main Road". Blank parts are skipped, so without an address it ends after the title and no stray
// dash remains.
QString dispatchText(const DocumentRow& row, qint64 cashAccount)
{
    if (typedNameShown(row, cashAccount))
        return row.customerName;
    QStringList parts;
    if (row.party)
        parts << QString::number(*row.party);
    for (const QString& part : {row.partyTitle, row.partyAddress}) {
        if (!part.trimmed().isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" - "));
}

// The shape alone selects the branch. DocumentShape::None gives no rows, and withReturns matters
// only to the summary shapes.
ShapedRows documentSummary(db::Connection& connection, const DocumentQuery& query, const FilterValues& values,
                           const settings::AppSettings& s)
{
    ShapedRows shaped;
    switch (query.shape) {
    case DocumentShape::None:
        break;
    case DocumentShape::SaleSummary:
    case DocumentShape::SaleSummaryFull:
    case DocumentShape::ReturnSummary:
    case DocumentShape::PurchaseSummary:
        for (const DocumentRow& row : documentRows(connection, query.kind, query.conditions, values, false))
            shaped.rows.push_back(summaryRow(row, query.shape, s.gCash, 1));
        // Returns form a second block after all the invoices, each block in its own date order;
        // the two are not merged by date.
        if (query.withReturns) {
            // The invoice-number range limits the invoices only.
            for (const DocumentRow& row : documentRows(connection, QStringLiteral("SR-"),
                                                       withoutNumberRange(query.conditions), values, false))
                shaped.rows.push_back(summaryRow(row, query.shape, s.gCash, -1));
        }
        break;
    // Rows are sorted by area even when the style has no area column.
    case DocumentShape::Dispatch:
        for (const DocumentRow& row : documentRows(connection, query.kind, query.conditions, values, true))
            shaped.rows.push_back(dispatchRow(row, query.areaColumn, s.gCash));
        break;
    case DocumentShape::FinalDispatch:
        return finalDispatch(connection, query, values, s);
    }
    return shaped;
}

// The map goes from a column's present name to the name wanted; a column not in it keeps its own.
// Order and values stay the same, and an empty map returns the rows as they are without rebuilding
// them.
db::RecordSet withSourceNames(const db::RecordSet& rows, const QHash<QString, QString>& sourceNames)
{
    if (sourceNames.isEmpty())
        return rows;
    QStringList columns;
    for (int c = 0; c < rows.fieldCount(); ++c)
        columns << sourceNames.value(rows.fieldName(c), rows.fieldName(c));
    std::vector<QVariantList> data;
    data.reserve(std::size_t(rows.recordCount()));
    for (int r = 0; r < rows.recordCount(); ++r)
        data.push_back(rows.row(r));
    return db::RecordSet::fromRows(columns, std::move(data));
}

} // namespace orvex::reports
