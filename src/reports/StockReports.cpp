/*
 * Builds the rows of the stock, ledger, batch, gross profit and rate list reports. stockRows picks
 * a builder by report family; the builder assembles SQL from the filters that are set, runs it on
 * the connection it is given and turns the records into rows of named columns. The stock and batch
 * summaries count a debit line as stock coming in and a credit line as stock going out. A
 * statement's text and its bound values grow side by side, so its pieces must be added in the
 * order their placeholders stand in the finished SQL. No state is kept between calls.
 */
#include "StockReports.h"

#include "DocumentConditions.h"
#include "QueryParts.h"

#include "platform/db/Connection.h"
#include "platform/ui/NumberText.h"
#include "settings/AppSettings.h"

#include <QHash>

#include <cmath>

namespace orvex::reports {

namespace {

// Bonus units count as stock like the paid ones, and a null in either column counts as 0. The
// outer parentheses matter because callers put a minus directly before this text. It only works in
// queries that alias the lines as `d`.
const QString kQty = QStringLiteral("(COALESCE(d.Qty, 0) + COALESCE(d.Bonus, 0))");

// Summed quantities can carry tiny binary residues, so balances are rounded to four decimals
// before they are compared: 0.00004 becomes 0.
double rounded4(double value) { return std::round(value * 10000.0) / 10000.0; }

// A number column as text without needless decimals; a text as it is.
QString plainText(const QVariant& value)
{
    // A null gives an empty text rather than "0", so a missing value stays distinguishable from a
    // real zero in the report.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return ui::plainNumber(value.toDouble());
    default:
        return value.toString();
    }
}

double number(const db::RecordSet& rs, int row, const QString& column) { return rs.value(row, column).toDouble(); }

// The item filters as conditions on vw_Items' own columns.
void addItemMasterConditions(Statement& s, const FilterValues& v, const QString& prefix = {})
{
    if (v.group)
        s.andWhere(prefix + QStringLiteral("GroupID = ?"), {*v.group.key});
    if (v.company)
        s.andWhere(prefix + QStringLiteral("CompanyID = ?"), {*v.company.key});
    if (v.rack)
        s.andWhere(prefix + QStringLiteral("RackID = ?"), {*v.rack.key});
    if (v.item)
        s.andWhere(prefix + QStringLiteral("ItemID = ?"), {*v.item.key});
}

// The item filters on the lines `d`.
void addLineItemConditions(Statement& s, const FilterValues& v)
{
    // Group, company and rack are looked up through the item view, so the lines are narrowed by a
    // subquery on ItemID. One subquery serves all three, and it is left out when none is set.
    if (v.group || v.company || v.rack) {
        Statement inner;
        inner.add(QStringLiteral("d.ItemID IN (SELECT ItemID FROM vw_Items WHERE 1 = 1"));
        // Only these three filters are copied, because the item itself is tested directly on the
        // line below and need not be repeated inside the subquery.
        FilterValues narrowing;
        narrowing.group = v.group;
        narrowing.company = v.company;
        narrowing.rack = v.rack;
        addItemMasterConditions(inner, narrowing);
        // The inner text already holds its own placeholders, so its values must travel with it to
        // keep the order of the bound values right.
        s.andWhere(inner.sql + QLatin1Char(')'), inner.values);
    }
    if (v.item)
        s.andWhere(QStringLiteral("d.ItemID = ?"), {*v.item.key});
}

// The stock lines `d` of the chosen session (every session without one) and
// items; the session is the one the line carries (its document's).
void addStockLines(Statement& s, const FilterValues& v, const settings::AppSettings& settings)
{
    // A document also posts to other accounts; the stock figures come from lines on the purchase
    // and sale accounts that name an item.
    s.andWhere(QStringLiteral("d.AccountNo IN (?, ?) AND d.ItemID IS NOT NULL"),
               {settings.gPurchaseAccount, settings.gSaleAccount});
    if (v.session)
        s.andWhere(QStringLiteral("d.SessionID = ?"), {*v.session});
    addLineItemConditions(s, v);
}

// Stock figures of one item. A default-made Movement is all zeros, which stockSummary relies on
// for items without any lines. The balance uses opening, in and out alone: opening 10, in 5 and
// out 3 give 12, whatever the purchase and sale fields hold.
struct Movement {
    double opening = 0, in = 0, out = 0;
    double purchaseQty = 0, saleQty = 0, saleValue = 0;
    double balance() const { return opening + in - out; }
};

// With the sales figures, the period's purchases (purchase invoices) and
// net sales (sale invoices less sale returns) on their own accounts, read
// from the kind each line carries.
void addSalesSums(Statement& st, const FilterValues& v, const settings::AppSettings& s)
{
    // Only the start of the period is tested here; the end comes from the WHERE condition that
    // movements adds for the whole query.
    const QString inPeriod = QStringLiteral("d.VoucherDate >= ? AND ");
    st.add(QStringLiteral(", SUM(CASE WHEN ") + inPeriod +
               QStringLiteral("d.VoucherKind = 'PI-' AND d.AccountNo = ? AND d.DrOrCr = 'Dr' THEN ") + kQty +
               QStringLiteral(" ELSE 0 END) AS PurchaseQty"),
           v.from);
    // The date was bound together with the text above, so the account has to follow it here: the
    // placeholders run date, then account.
    st.values << s.gPurchaseAccount;
    st.add(QStringLiteral(", SUM(CASE WHEN ") + inPeriod +
           QStringLiteral("d.AccountNo = ? AND d.VoucherKind = 'SI-' AND d.DrOrCr = 'Cr' THEN ") + kQty +
           QStringLiteral(" WHEN ") + inPeriod +
           QStringLiteral("d.AccountNo = ? AND d.VoucherKind = 'SR-' AND d.DrOrCr = 'Dr' THEN -") + kQty +
           QStringLiteral(" ELSE 0 END) AS SaleQty"));
    // Both CASE branches have a date and an account placeholder, so the same pair is bound twice.
    // Invoices of 10 less returns of 3 give a SaleQty of 7.
    st.values << v.from << s.gSaleAccount << v.from << s.gSaleAccount;
    st.add(QStringLiteral(", SUM(CASE WHEN ") + inPeriod +
           QStringLiteral("d.AccountNo = ? AND d.VoucherKind = 'SI-' THEN d.Amount WHEN ") + inPeriod +
           QStringLiteral("d.AccountNo = ? AND d.VoucherKind = 'SR-' THEN -d.Amount ELSE 0 END) AS SaleValue"));
    // Two branches again, each with date and account. Invoices of 100 and returns of 20 give a
    // SaleValue of 80.
    st.values << v.from << s.gSaleAccount << v.from << s.gSaleAccount;
}

// Sums the lines of each item in a single query: those before the period into the opening, those
// within it into in and out. The result is keyed by ItemID and holds only items that have lines,
// so callers must cope with a missing key.
QHash<qint64, Movement> movements(db::Connection& connection, const FilterValues& v, const settings::AppSettings& s,
                                  bool sales)
{
    // The day after the last one serves as an exclusive bound, so lines with a time of day on the
    // last day still count. For a period ending 31 March, a line of 31 March 15:00 lies before 1
    // April and is included.
    const QDate end = v.to.addDays(1);
    Statement st;
    // The opening is signed: a debit adds its quantity and any other line subtracts it. Debits of
    // 30 and credits of 18 before the period open it with 12.
    st.add(QStringLiteral("SELECT d.ItemID, SUM(CASE WHEN d.VoucherDate < ? THEN (CASE WHEN d.DrOrCr = 'Dr' THEN ") +
               kQty + QStringLiteral(" ELSE -") + kQty + QStringLiteral(" END) ELSE 0 END) AS Opening,"),
           v.from);
    st.add(QStringLiteral(" SUM(CASE WHEN d.VoucherDate >= ? AND d.DrOrCr = 'Dr' THEN ") + kQty +
               QStringLiteral(" ELSE 0 END) AS InQty,"),
           v.from);
    st.add(QStringLiteral(" SUM(CASE WHEN d.VoucherDate >= ? AND d.DrOrCr = 'Cr' THEN ") + kQty +
               QStringLiteral(" ELSE 0 END) AS OutQty"),
           v.from);
    if (sales)
        addSalesSums(st, v, s);
    st.add(QStringLiteral(" FROM VoucherDetails d WHERE 1 = 1"));
    // There is no lower date bound, because the opening needs all the earlier lines. The CASE
    // expressions separate them from the period's.
    st.andWhere(QStringLiteral("d.VoucherDate < ?"), {end});
    addStockLines(st, v, s);
    st.add(QStringLiteral(" GROUP BY d.ItemID"));
    const db::RecordSet rs = connection.query(st.sql, st.values);
    const int item = rs.fieldIndex(QStringLiteral("ItemID"));
    const int opening = rs.fieldIndex(QStringLiteral("Opening"));
    const int in = rs.fieldIndex(QStringLiteral("InQty"));
    const int out = rs.fieldIndex(QStringLiteral("OutQty"));
    // The sales columns exist only when they were asked for. The -1 is never used as an index,
    // since the same flag guards the reads in the loop.
    const int purchaseQty = sales ? rs.fieldIndex(QStringLiteral("PurchaseQty")) : -1;
    const int saleQty = sales ? rs.fieldIndex(QStringLiteral("SaleQty")) : -1;
    const int saleValue = sales ? rs.fieldIndex(QStringLiteral("SaleValue")) : -1;
    QHash<qint64, Movement> byItem;
    byItem.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        Movement m;
        m.opening = rs.value(r, opening).toDouble();
        m.in = rs.value(r, in).toDouble();
        m.out = rs.value(r, out).toDouble();
        if (sales) {
            m.purchaseQty = rs.value(r, purchaseQty).toDouble();
            m.saleQty = rs.value(r, saleQty).toDouble();
            m.saleValue = rs.value(r, saleValue).toDouble();
        }
        // The query groups by ItemID, so an item comes up once and no insert overwrites an earlier
        // one.
        byItem.insert(rs.value(r, item).toLongLong(), m);
    }
    return byItem;
}

// The plain average of the purchase invoice lines' rates, at any date.
QHash<qint64, double> averagePurchaseRates(db::Connection& connection, const FilterValues& v,
                                           const settings::AppSettings& s)
{
    Statement st;
    st.add(QStringLiteral("SELECT d.ItemID, AVG(d.Rate) AS AvgRate FROM Voucher v CROSS JOIN VoucherDetails d"
                          " WHERE SUBSTR(v.VoucherNo, 1, 3) = ? AND d.VoucherID = v.VoucherID"),
           QStringLiteral("PI-"));
    if (v.session)
        st.andWhere(QStringLiteral("v.SessionID = ?"), {*v.session});
    // The session has already been tested on the document, so it is cleared in a copy to keep
    // addStockLines from testing the line's session as well. The caller's filters stay unchanged.
    FilterValues lines = v;
    lines.session.reset();
    addStockLines(st, lines, s);
    st.add(QStringLiteral(" GROUP BY d.ItemID"));
    const db::RecordSet rs = connection.query(st.sql, st.values);
    QHash<qint64, double> rates;
    for (int r = 0; r < rs.recordCount(); ++r)
        rates.insert(rs.value(r, QStringLiteral("ItemID")).toLongLong(), number(rs, r, QStringLiteral("AvgRate")));
    return rates;
}

// Reads the item master and not the lines, so items that never moved are returned too. The name is
// compared without regard to case, and ItemID settles equal names so that the order is stable.
db::RecordSet items(db::Connection& connection, const FilterValues& v)
{
    Statement st;
    st.add(QStringLiteral("SELECT ItemID, ItemCode, ItemName, InUnit, ReOrder, PRate, PRate2, SRate, SRate2"
                          " FROM vw_Items WHERE 1 = 1"));
    addItemMasterConditions(st, v);
    st.add(QStringLiteral(" ORDER BY UPPER(COALESCE(ItemName, '')), ItemID"));
    return connection.query(st.sql, st.values);
}

QString nameWithCode(const db::RecordSet& rs, int r)
{
    return rs.value(r, QStringLiteral("ItemName")).toString() + QStringLiteral(" - (") +
           plainText(rs.value(r, QStringLiteral("ItemCode"))) + QLatin1Char(')');
}

// Goes through the item list and looks up each item's movement and, where needed, its rate. The
// row order is therefore that of items(), and the filters on group, company, rack and item apply
// to both the list and the sums.
std::vector<NamedRow> stockSummary(db::Connection& connection, Family family, const FilterValues& v,
                                   const settings::AppSettings& s)
{
    const bool sales = family == Family::StockSales;
    const QHash<qint64, Movement> moved = movements(connection, v, s, sales);
    const bool valued = family == Family::StockAmount || family == Family::StockReOrder;
    // The rates cost a further query, so they are read only for the families whose rows fall to
    // the default case below and show an amount.
    const QHash<qint64, double> rates = valued ? averagePurchaseRates(connection, v, s) : QHash<qint64, double>{};
    const db::RecordSet rs = items(connection, v);
    std::vector<NamedRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const qint64 id = rs.value(r, QStringLiteral("ItemID")).toLongLong();
        // An item without lines is not in the hash and gets zeros here. Whether it is listed then
        // depends on the stock filter or its reorder level.
        const Movement m = moved.value(id);
        const double balance = m.balance();
        if (family == Family::StockReOrder) {
            // Whatever the stock filter says; an item without a level is not listed.
            const QVariant level = rs.value(r, QStringLiteral("ReOrder"));
            // A balance equal to the level is still listed. With a level of 10, a balance of
            // 10.00003 rounds to 10 and stays, while 10.1 is skipped.
            if (level.isNull() || rounded4(balance) > level.toDouble())
                continue;
        } else if (!passesStockFilter(v.stockFilter, balance)) {
            continue;
        }
        const QVariant inUnit = plainText(rs.value(r, QStringLiteral("InUnit")));
        NamedRow row;
        switch (family) {
        case Family::StockQuantity:
            row.add(QStringLiteral("ProductCode"), plainText(rs.value(r, QStringLiteral("ItemCode"))))
                .add(QStringLiteral("ProductTitle"), nameWithCode(rs, r))
                .add(QStringLiteral("UnitTitle"), inUnit)
                .add(QStringLiteral("Opening"), m.opening)
                .add(QStringLiteral("Purchase"), m.in)
                .add(QStringLiteral("Sales"), m.out);
            break;
        case Family::StockSales: {
            // The rate comes from the item's PRate2 and is not averaged, though it is also put out
            // under the column name AvgPurchaseeRate. The stock amount is valued with it.
            const double lastRate = number(rs, r, QStringLiteral("PRate2"));
            row.add(QStringLiteral("ItemID"), id)
                .add(QStringLiteral("ItemName"), nameWithCode(rs, r))
                .add(QStringLiteral("OpeningQty"), m.opening)
                .add(QStringLiteral("PurchaseQty"), m.purchaseQty)
                .add(QStringLiteral("SaleQty"), m.saleQty)
                .add(QStringLiteral("EndStockQty"), balance)
                .add(QStringLiteral("AvgPurchaseeRate"), lastRate)
                .add(QStringLiteral("StockAmount"), balance * lastRate)
                .add(QStringLiteral("PRate"), number(rs, r, QStringLiteral("PRate")))
                .add(QStringLiteral("SRate"), number(rs, r, QStringLiteral("SRate")))
                .add(QStringLiteral("SaleValue"), m.saleValue)
                .add(QStringLiteral("InUnit"), inUnit);
            break;
        }
        // StockAmount and StockReOrder share this layout. An item without a purchase rate is
        // valued at 0, whatever its balance.
        default:
            row.add(QStringLiteral("ItemID"), id)
                .add(QStringLiteral("ItemName"), nameWithCode(rs, r))
                .add(QStringLiteral("Qty"), balance)
                .add(QStringLiteral("Amount"), balance * rates.value(id, 0.0))
                .add(QStringLiteral("InUnit"), inUnit);
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The conditions the ledger's rows and its opening share: stock accounts,
// session, group, item, party and batch.
void addLedgerLines(Statement& st, const FilterValues& v, const settings::AppSettings& s)
{
    st.andWhere(QStringLiteral("AccountNo IN (?, ?)"), {s.gPurchaseAccount, s.gSaleAccount});
    addConditions(st, {Condition::Session, Condition::Group, Condition::Item}, v);
    if (v.account)
        st.andWhere(QStringLiteral("BankAccountID = ?"), {*v.account});
    addConditions(st, {Condition::Batch}, v);
}

StockRun stockLedger(db::Connection& connection, const FilterValues& v, const settings::AppSettings& s)
{
    StockRun run;
    // A ledger follows a single item, so without one the run is returned empty and no query is
    // made.
    if (!v.item)
        return run;
    Statement opening;
    // The sum of no rows is null in SQL, so each side is turned into 0 by itself. Otherwise an
    // item with purchases but no outgoing quantity could lose its whole opening.
    opening.add(QStringLiteral("SELECT COALESCE(SUM(InQty), 0) - COALESCE(SUM(OutQty), 0) AS Opening"
                               " FROM vw_VouchersDetail WHERE 1 = 1"));
    addLedgerLines(opening, v, s);
    // Strictly before the first day, so a line dated on that day is not part of the opening.
    opening.andWhere(QStringLiteral("VoucherDate < ?"), {v.from});
    const db::RecordSet before = connection.query(opening.sql, opening.values);
    run.opening = before.recordCount() > 0 ? number(before, 0, QStringLiteral("Opening")) : 0.0;

    Statement st;
    st.add(QStringLiteral("SELECT VoucherID, VoucherDetailID, VoucherNo, VoucherDate, Remarks, InQty, OutQty, InUnit"
                          " FROM vw_VouchersDetail WHERE 1 = 1"));
    addLedgerLines(st, v, s);
    addConditions(st, {Condition::Dates}, v);
    // Lines of the same day are ordered by document number, and lines of the same document by
    // their own ID, so that repeated runs list them alike.
    st.add(QStringLiteral(" ORDER BY VoucherDate, VoucherNo, VoucherDetailID"));
    const db::RecordSet rs = connection.query(st.sql, st.values);
    for (int r = 0; r < rs.recordCount(); ++r) {
        NamedRow row;
        row.add(QStringLiteral("VoucherID"), rs.value(r, QStringLiteral("VoucherID")))
            .add(QStringLiteral("VoucherNo"), rs.value(r, QStringLiteral("VoucherNo")).toString())
            .add(QStringLiteral("VoucherDate"), rs.value(r, QStringLiteral("VoucherDate")))
            .add(QStringLiteral("Remarks"), rs.value(r, QStringLiteral("Remarks")).toString())
            .add(QStringLiteral("InQty"), number(rs, r, QStringLiteral("InQty")))
            .add(QStringLiteral("OutQty"), number(rs, r, QStringLiteral("OutQty")))
            .add(QStringLiteral("InUnit"), plainText(rs.value(r, QStringLiteral("InUnit"))));
        run.rows.push_back(std::move(row));
    }
    return run;
}

std::vector<NamedRow> batchSummary(db::Connection& connection, const FilterValues& v, const settings::AppSettings& s)
{
    // Lines with a null batch and lines with an empty one are put together under '.', so they form
    // one batch per item.
    const QString batch = QStringLiteral("COALESCE(NULLIF(d.BatchNo, ''), '.')");
    Statement st;
    st.add(QStringLiteral("SELECT b.ItemID, i.ItemName, i.InUnit, b.Batch, b.InQty, b.OutQty FROM (SELECT d.ItemID, ") +
           batch + QStringLiteral(" AS Batch, SUM(CASE WHEN d.DrOrCr = 'Dr' THEN ") + kQty +
           QStringLiteral(" ELSE 0 END) AS InQty, SUM(CASE WHEN d.DrOrCr = 'Cr' THEN ") + kQty +
           QStringLiteral(" ELSE 0 END) AS OutQty FROM VoucherDetails d WHERE 1 = 1"));
    // Only session and item are passed on to the lines. The report has no date condition, so its
    // sums cover all dates, and the group is tested later on the joined item.
    FilterValues lines;
    lines.session = v.session;
    lines.item = v.item;
    addStockLines(st, lines, s);
    // The grouping repeats the batch expression, not the bare column; otherwise null and empty
    // batch numbers would give separate rows with the same '.'.
    st.add(QStringLiteral(" GROUP BY d.ItemID, ") + batch +
           QStringLiteral(") b INNER JOIN Items i ON i.ItemID = b.ItemID WHERE 1 = 1"));
    if (v.group)
        st.andWhere(QStringLiteral("i.GroupID = ?"), {*v.group.key});
    st.add(QStringLiteral(" ORDER BY UPPER(COALESCE(i.ItemName, '')), b.ItemID, UPPER(b.Batch)"));
    const db::RecordSet rs = connection.query(st.sql, st.values);
    std::vector<NamedRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString name = rs.value(r, QStringLiteral("ItemName")).toString();
        const QString batchText = rs.value(r, QStringLiteral("Batch")).toString();
        NamedRow row;
        row.add(QStringLiteral("ProductCode"), name)
            .add(QStringLiteral("ProductTitle"), v.item ? batchText : name + QStringLiteral(" - ") + batchText)
            .add(QStringLiteral("UnitTitle"), plainText(rs.value(r, QStringLiteral("InUnit"))))
            .add(QStringLiteral("Opening"), 0.0)
            .add(QStringLiteral("Purchase"), number(rs, r, QStringLiteral("InQty")))
            .add(QStringLiteral("Sales"), number(rs, r, QStringLiteral("OutQty")));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The document lines under the column names of VW_Vouchers that the gross
// profit reads, joining the item and the party only when a filter needs them.
// Alone, the lines give the kind, date and session they carry and no
// document is read.
QString documentLines(bool withGroup, bool withParty, bool alone)
{
    QString sql = alone ? QStringLiteral("(SELECT d.VoucherKind, d.VoucherDate,")
                        : QStringLiteral("(SELECT SUBSTR(v.VoucherNo, 1, 3) AS VoucherKind, v.VoucherNo, v.VoucherDate,"
                                         " v.BankAccountID, v.BookedByID,");
    sql += QStringLiteral(" d.ItemID, d.Qty, d.Rate, d.Amount AS ActualAmount, d.DiscAmount");
    if (withGroup)
        sql += QStringLiteral(", li.GroupID");
    if (withParty)
        sql += QStringLiteral(", p.AreaID, pa.RegionID");
    sql += QStringLiteral(" FROM VoucherDetails d");
    if (!alone)
        sql += QStringLiteral(" INNER JOIN Voucher v ON v.VoucherID = d.VoucherID");
    if (withGroup)
        sql += QStringLiteral(" LEFT OUTER JOIN Items li ON li.ItemID = d.ItemID");
    if (withParty)
        sql += QStringLiteral(" LEFT OUTER JOIN Accounts p ON p.AccountNo = v.BankAccountID"
                              " LEFT OUTER JOIN Area pa ON pa.AreaID = p.AreaID");
    return sql + QStringLiteral(") l");
}

// One query joins two sums per item: net sales under the full filters, and the average purchase
// rate under group and item only. The profit itself is worked out from them row by row.
std::vector<NamedRow> grossProfit(db::Connection& connection, bool averageRate, const FilterValues& v)
{
    const bool withGroup = bool(v.group);
    const bool withParty = v.region || v.area;
    const std::optional<std::pair<qint64, qint64>> bounds = wholeBounds(v.numberFrom, v.numberTo);
    const std::vector<Condition> conditions{Condition::Group, Condition::Item,     Condition::Region, Condition::Area,
                                            Condition::Party, Condition::BookedBy, Condition::Dates};
    // The documents can be skipped only if nothing needs their columns. A number range does,
    // because VoucherNo is not among the columns of the lines alone.
    const bool alone = !bounds && !filtersDocumentColumns(conditions, v);
    const QString returned = QStringLiteral("VoucherKind = 'SR-'");
    // Builds a sum in which returns count negative: 10 sold and 3 returned give 7. The columns are
    // passed with COALESCE, so nulls add 0.
    auto net = [&](const char* column, const char* as) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN -%2 ELSE %2 END) AS %3")
            .arg(returned, QString::fromLatin1(column), QString::fromLatin1(as));
    };
    Statement st;
    st.add(QStringLiteral("SELECT s.ItemID, i.ItemName, i.InUnit, i.PRate2, s.SaleQty, s.SaleAmount, s.DiscAmount,"
                          " r.AvgRate FROM (SELECT ItemID, ") +
           net("COALESCE(Qty, 0)", "SaleQty") + QStringLiteral(", ") + net("COALESCE(ActualAmount, 0)", "SaleAmount") +
           QStringLiteral(", ") + net("COALESCE(DiscAmount, 0)", "DiscAmount") + QStringLiteral(" FROM ") +
           documentLines(withGroup, withParty, alone) + QStringLiteral(" WHERE 1 = 1"));
    addLineKinds(st, {QStringLiteral("SI-"), QStringLiteral("SR-")});
    addItemLines(st);
    addConditions(st, conditions, v);
    // The number range limits the invoices; the period's returns count whatever their numbers.
    if (bounds)
        st.andWhere(QStringLiteral("(") + returned +
                        QStringLiteral(" OR CAST(SUBSTR(VoucherNo, 4) AS INTEGER) BETWEEN ? AND ?)"),
                    {bounds->first, bounds->second});
    // The outer join keeps items that were sold but never bought. The purchase side takes no dates
    // or party, so the average does not change with the period chosen, and its values are bound
    // after those of the sales side.
    st.add(QStringLiteral(" GROUP BY ItemID) s INNER JOIN vw_Items i ON i.ItemID = s.ItemID"
                          " LEFT OUTER JOIN (SELECT ItemID, AVG(Rate) AS AvgRate FROM ") +
           documentLines(withGroup, false, true) + QStringLiteral(" WHERE 1 = 1"));
    addLineKinds(st, {QStringLiteral("PI-")});
    addItemLines(st);
    addConditions(st, {Condition::Group, Condition::Item}, v);
    st.add(QStringLiteral(" GROUP BY ItemID) r ON r.ItemID = s.ItemID ORDER BY UPPER(COALESCE(i.ItemName, '')), s.ItemID"));
    const db::RecordSet rs = connection.query(st.sql, st.values);
    std::vector<NamedRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // An item never bought has no average rate: it costs 0.
        const double rate = number(rs, r, averageRate ? QStringLiteral("AvgRate") : QStringLiteral("PRate2"));
        const double qty = number(rs, r, QStringLiteral("SaleQty"));
        const double amount = number(rs, r, QStringLiteral("SaleAmount"));
        const double discount = number(rs, r, QStringLiteral("DiscAmount"));
        // Sales of 500 for 50 units at a rate of 8 cost 400, so the gross profit is 100; a
        // discount of 20 leaves a net profit of 80.
        const double gross = amount - rate * qty;
        NamedRow row;
        row.add(QStringLiteral("ItemID"), rs.value(r, QStringLiteral("ItemID")))
            .add(QStringLiteral("ItemName"), rs.value(r, QStringLiteral("ItemName")).toString())
            .add(QStringLiteral("SaleQty"), qty)
            .add(QStringLiteral("SaleAmount"), amount)
            .add(QStringLiteral("CostAmount"), rate * qty)
            .add(QStringLiteral("GrossProfit"), gross)
            .add(QStringLiteral("InUnit"), plainText(rs.value(r, QStringLiteral("InUnit"))))
            .add(QStringLiteral("Discount"), discount)
            .add(QStringLiteral("NetProfit"), gross - discount);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows use general column names for other contents: ItemID carries the item code, and with
// rates Qty and Amount carry PRate and SRate. PRate2 and SRate2 appear inside the name text, where
// a null leaves an empty place.
std::vector<NamedRow> rateList(db::Connection& connection, bool withRates, const FilterValues& v)
{
    const db::RecordSet rs = items(connection, v);
    std::vector<NamedRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString name = rs.value(r, QStringLiteral("ItemName")).toString();
        const QString pack = plainText(rs.value(r, QStringLiteral("InUnit")));
        NamedRow row;
        row.add(QStringLiteral("ItemID"), rs.value(r, QStringLiteral("ItemCode")));
        if (withRates) {
            row.add(QStringLiteral("ItemName"), name + QStringLiteral(" [PS= ") + pack + QStringLiteral("] [P@ ") +
                                                    plainText(rs.value(r, QStringLiteral("PRate2"))) +
                                                    QStringLiteral("] [S@ ") +
                                                    plainText(rs.value(r, QStringLiteral("SRate2"))) +
                                                    QLatin1Char(']'))
                .add(QStringLiteral("Qty"), rs.value(r, QStringLiteral("PRate")))
                .add(QStringLiteral("Amount"), rs.value(r, QStringLiteral("SRate")));
        } else {
            row.add(QStringLiteral("ItemName"), name + QStringLiteral(" [PS=") + pack + QLatin1Char(']'));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

// Rounding first makes a residue such as that of 0.1 + 0.2 - 0.3 count as zero, so such an item is
// neither in stock nor negative. Values other than 1 to 4 let every balance pass.
bool passesStockFilter(int stockFilter, double balance)
{
    const double b = rounded4(balance);
    switch (stockFilter) {
    case 1:
        return b != 0;
    case 2:
        return b > 0;
    case 3:
        return b < 0;
    case 4:
        return b == 0;
    default:
        return true;
    }
}

// Of the families handled here, only the ledger computes an opening for the run as a whole; the
// summaries carry theirs, if any, in the rows.
StockRun stockRows(db::Connection& connection, Family family, const FilterValues& values,
                   const settings::AppSettings& s)
{
    switch (family) {
    case Family::StockQuantity:
    case Family::StockAmount:
    case Family::StockSales:
    case Family::StockReOrder:
        return {stockSummary(connection, family, values, s)};
    case Family::StockLedger:
        return stockLedger(connection, values, s);
    case Family::BatchSummary:
        // The batch summary's first two columns hold the item's name and the
        // batch, and are headed so.
        return {batchSummary(connection, values, s), 0,
                {{QStringLiteral("ProductCode"), QStringLiteral("ItemName")},
                 {QStringLiteral("ProductTitle"), QStringLiteral("BatchNo")}}};
    case Family::GrossProfitAverage:
    case Family::GrossProfitLast:
        // Both families share one query and differ only in the rate used for the cost: the
        // purchase average or the item's PRate2.
        return {grossProfit(connection, family == Family::GrossProfitAverage, values)};
    case Family::RateList:
    case Family::RateListPlain:
        return {rateList(connection, family == Family::RateList, values)};
    default:
        // A family that is not handled here gives an empty run without touching the database.
        return {};
    }
}

} // namespace orvex::reports
