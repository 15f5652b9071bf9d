/*
 * Produces the rows and opening balance of two account ledgers and a day book, all read from
 * VW_Vouchers within one session and period. Ledger A is a single ordered query. Ledger B and the
 * day book can each draw on two queries over separate sets of voucher kinds, collect the results
 * as OrderedRow, sort them by date, document and line, and then keep just the named rows. Opening
 * balances come from accounts::balanceBefore, not from the rows read here.
 */
#include "LedgerReports.h"

#include "QueryParts.h"

#include "accounts/Balances.h"
#include "platform/db/Connection.h"
#include "platform/ui/NumberText.h"

#include <algorithm>
#include <tuple>

namespace orvex::reports {

namespace {

// Ledger B uses this list with NOT IN for one query and IN for the other, so a document falls in
// one of them and is not counted twice. The text goes straight into the SQL. A kind added here
// also needs its side decided in the inward test of accountLedgerB.
const QString kInvoiceKinds = QStringLiteral("('SI-', 'SR-', 'PI-', 'PR-')");

// The session and period of a ledger statement.
void addPeriod(Statement& s, const FilterValues& v)
{
    // Binds three values, so call it after the text holding earlier placeholders. The end is
    // exclusive on the next day: with To at 31 March the test is before 1 April, which keeps lines
    // that carry a time on the last day. A missing session is bound as 0.
    s.andWhere(QStringLiteral("SessionID = ?"), {v.session.value_or(0)})
        .andWhere(QStringLiteral("VoucherDate >= ? AND VoucherDate < ?"), {v.from, v.to.addDays(1)});
}

// A null column reads as 0, so sides left empty need no check by the callers.
double number(const db::RecordSet& rs, int row, const char* column)
{
    return rs.value(row, QString::fromLatin1(column)).toDouble();
}

QString text(const db::RecordSet& rs, int row, const char* column)
{
    return rs.value(row, QString::fromLatin1(column)).toString();
}

double openingOf(db::Connection& connection, const FilterValues& v)
{
    // The balance covers the session up to, but not including, From, which is where addPeriod
    // starts; the two meet without gap or overlap.
    return accounts::balanceBefore(connection, v.account.value_or(0), v.from, v.session.value_or(0));
}

// One row of "Ledger B" with the key it is merged by.
struct OrderedRow {
    // Holds the day without its time, so documents of one day are ordered by their id.
    QDate date;
    qint64 document = 0;
    qint64 line = 0;
    NamedRow row;
};

QString plain(const QVariant& value)
{
    return ui::plainNumber(value.toDouble());
}

} // namespace

LedgerRun accountLedgerA(db::Connection& connection, const FilterValues& values)
{
    LedgerRun run;
    // Without an account nothing is queried: the run has opening 0 and no rows.
    if (!values.account)
        return run;
    run.opening = openingOf(connection, values);
    Statement s;
    s.add(QStringLiteral("SELECT VoucherID, VoucherDetailID, VoucherDate, VoucherNo, AccountNo, AccountTitle,"
                         " Debit, Credit, DrOrCr, Remarks FROM VW_Vouchers WHERE AccountNo = ?"),
          *values.account);
    addPeriod(s, values);
    // One query supplies all the rows, so the database can order them and no merge is needed.
    s.add(QStringLiteral(" ORDER BY VoucherDate, VoucherID, VoucherDetailID"));
    const db::RecordSet rs = connection.query(s.sql, s.values);
    run.rows.reserve(std::size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        NamedRow row;
        row.add(QStringLiteral("VoucherID"), rs.value(r, QStringLiteral("VoucherID")))
            .add(QStringLiteral("VoucherDate"), rs.value(r, QStringLiteral("VoucherDate")))
            .add(QStringLiteral("VoucherNo"), text(rs, r, "VoucherNo"))
            .add(QStringLiteral("AccountNo"), rs.value(r, QStringLiteral("AccountNo")))
            .add(QStringLiteral("AccountTitle"), text(rs, r, "AccountTitle"))
            .add(QStringLiteral("Opening"), 0.0)
            .add(QStringLiteral("Debit"), number(rs, r, "Debit"))
            .add(QStringLiteral("Credit"), number(rs, r, "Credit"))
            .add(QStringLiteral("DrOrCr"), text(rs, r, "DrOrCr"))
            .add(QStringLiteral("Description"), text(rs, r, "Remarks"));
        run.rows.push_back(std::move(row));
    }
    return run;
}

LedgerRun accountLedgerB(db::Connection& connection, const FilterValues& values)
{
    LedgerRun run;
    if (!values.account)
        return run;
    run.opening = openingOf(connection, values);
    std::vector<OrderedRow> rows;

    // The account's own lines outside invoices and returns. They need no ORDER BY because the
    // merge below sorts them.
    Statement own;
    own.add(QStringLiteral("SELECT VoucherID, VoucherDetailID, VoucherDate, VoucherNo, AccountNo, AccountTitle,"
                           " Debit, Credit, DrOrCr, MasterRemarks, Remarks, ItemName, Qty, Rate"
                           " FROM VW_Vouchers WHERE AccountNo = ? AND SUBSTR(VoucherNo, 1, 3) NOT IN ") +
                kInvoiceKinds,
            *values.account);
    addPeriod(own, values);
    const db::RecordSet a = connection.query(own.sql, own.values);
    for (int r = 0; r < a.recordCount(); ++r) {
        OrderedRow o{a.value(r, QStringLiteral("VoucherDate")).toDate(),
                     a.value(r, QStringLiteral("VoucherID")).toLongLong(),
                     a.value(r, QStringLiteral("VoucherDetailID")).toLongLong(), {}};
        const QString item = text(a, r, "ItemName");
        const QString remarks = text(a, r, "Remarks");
        // These rows show the detail id in both id columns. The merge does not read the columns:
        // it uses o.document, which holds the real VoucherID.
        o.row.add(QStringLiteral("VoucherID"), o.line)
            .add(QStringLiteral("VoucherDate"), a.value(r, QStringLiteral("VoucherDate")))
            .add(QStringLiteral("VoucherNo"), text(a, r, "VoucherNo"))
            .add(QStringLiteral("AccountNo"), a.value(r, QStringLiteral("AccountNo")))
            .add(QStringLiteral("AccountTitle"), text(a, r, "AccountTitle"))
            .add(QStringLiteral("Opening"), run.opening)
            .add(QStringLiteral("Debit"), number(a, r, "Debit"))
            .add(QStringLiteral("Credit"), number(a, r, "Credit"))
            .add(QStringLiteral("DrOrCr"), text(a, r, "DrOrCr"))
            .add(QStringLiteral("Remarks"), text(a, r, "MasterRemarks"))
            .add(QStringLiteral("ProductTitle"), item.isEmpty() ? remarks : item)
            .add(QStringLiteral("Quantity"), number(a, r, "Qty"))
            .add(QStringLiteral("UnitRate"), number(a, r, "Rate"))
            .add(QStringLiteral("DetailRemarks"), remarks.isEmpty() ? text(a, r, "MasterRemarks") : remarks)
            .add(QStringLiteral("Weight"), 0.0)
            .add(QStringLiteral("VoucherDetailID"), o.line);
        rows.push_back(std::move(o));
    }

    // Invoices and returns are found by their party, BankAccountID, and listed by item line. Such
    // a document with no item line gives no row, so its amount does not appear either.
    Statement party;
    party.add(QStringLiteral("SELECT VoucherID, VoucherDetailID, VoucherDate, VoucherNo, BankAccountID,"
                             " BankAccountTitle, DrOrCr, MasterRemarks, Remarks, ItemName, Qty, Rate, Packs, Lose,"
                             " PackRate, NetAmountM, Cash FROM VW_Vouchers"
                             " WHERE BankAccountID = ? AND ItemID IS NOT NULL AND SUBSTR(VoucherNo, 1, 3) IN ") +
                  kInvoiceKinds,
              *values.account);
    addPeriod(party, values);
    // This ordering is needed despite the later sort: the first-row test below works only if a
    // document's lines arrive together, lowest detail id first.
    party.add(QStringLiteral(" ORDER BY VoucherDate, VoucherID, VoucherDetailID"));
    const db::RecordSet b = connection.query(party.sql, party.values);
    // Matches no VoucherID of 0 or more, so the first record starts a document.
    qint64 lastDocument = -1;
    for (int r = 0; r < b.recordCount(); ++r) {
        const qint64 document = b.value(r, QStringLiteral("VoucherID")).toLongLong();
        // NetAmountM and Cash belong to the whole document but come with each line. Taking them on
        // the first line alone keeps the total right: a net of 900 over three lines gives 900, 0
        // and 0, not 2700.
        const bool first = document != lastDocument;
        lastDocument = document;
        const QString kind = text(b, r, "VoucherNo").left(3).toUpper();
        // Purchases and sale returns credit the party with the net and debit the cash; sales and
        // purchase returns do the reverse. A sale of 900 with 400 in cash gives Debit 900 and
        // Credit 400, while a purchase with the same figures gives Debit 400 and Credit 900.
        const bool inward = kind == QLatin1String("PI-") || kind == QLatin1String("SR-");
        const double net = first ? number(b, r, "NetAmountM") : 0.0;
        const double cash = first ? number(b, r, "Cash") : 0.0;
        const QString item = text(b, r, "ItemName");
        // Puts packing and price in one text, laid out like Soap {PACK 2-3 @ 120} ~ {QTY 27 @ 10},
        // with the numbers written by ui::plainNumber.
        const QString itemText = item + QStringLiteral(" {PACK ") + plain(b.value(r, QStringLiteral("Packs"))) +
                                 QStringLiteral("-") + plain(b.value(r, QStringLiteral("Lose"))) +
                                 QStringLiteral(" @ ") + plain(b.value(r, QStringLiteral("PackRate"))) +
                                 QStringLiteral("} ~ {QTY ") + plain(b.value(r, QStringLiteral("Qty"))) +
                                 QStringLiteral(" @ ") + plain(b.value(r, QStringLiteral("Rate"))) +
                                 QStringLiteral("}");
        OrderedRow o{b.value(r, QStringLiteral("VoucherDate")).toDate(), document,
                     b.value(r, QStringLiteral("VoucherDetailID")).toLongLong(), {}};
        o.row.add(QStringLiteral("VoucherID"), document)
            .add(QStringLiteral("VoucherDate"), b.value(r, QStringLiteral("VoucherDate")))
            .add(QStringLiteral("VoucherNo"), text(b, r, "VoucherNo"))
            .add(QStringLiteral("AccountNo"), b.value(r, QStringLiteral("BankAccountID")))
            .add(QStringLiteral("AccountTitle"), text(b, r, "BankAccountTitle"))
            .add(QStringLiteral("Opening"), run.opening)
            .add(QStringLiteral("Debit"), inward ? cash : net)
            .add(QStringLiteral("Credit"), inward ? net : cash)
            .add(QStringLiteral("DrOrCr"), text(b, r, "DrOrCr"))
            .add(QStringLiteral("Remarks"), text(b, r, "MasterRemarks"))
            .add(QStringLiteral("ProductTitle"), item)
            .add(QStringLiteral("Quantity"), number(b, r, "Qty"))
            .add(QStringLiteral("UnitRate"), number(b, r, "Rate"))
            .add(QStringLiteral("DetailRemarks"), itemText)
            .add(QStringLiteral("Weight"), 0.0)
            .add(QStringLiteral("VoucherDetailID"), document);
        rows.push_back(std::move(o));
    }

    // Interleaves the two queries: on the same day, own document 12 lands between invoices 11 and
    // 13. Rows with equal keys stay in the order they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const OrderedRow& x, const OrderedRow& y) {
        return std::tie(x.date, x.document, x.line) < std::tie(y.date, y.document, y.line);
    });
    run.rows.reserve(rows.size());
    for (OrderedRow& o : rows)
        run.rows.push_back(std::move(o.row));
    return run;
}

LedgerRun dayBook(db::Connection& connection, const FilterValues& values, const QueryOptions& options, qint64 cash,
                  CashPart part)
{
    LedgerRun run;
    // The opening is the full cash balance whatever part is asked for, so the income and expense
    // parts start from the same figure.
    run.opening = accounts::balanceBefore(connection, cash, values.from, values.session.value_or(0));
    std::vector<OrderedRow> rows;
    // Appends one query's records to rows. With exchanged set, Debit and Credit swap places, which
    // turns a line of the cash account into the view from the other side; DrOrCr is passed on as
    // stored.
    auto read = [&](const Statement& s, bool exchanged) {
        const db::RecordSet rs = connection.query(s.sql, s.values);
        for (int r = 0; r < rs.recordCount(); ++r) {
            OrderedRow o{rs.value(r, QStringLiteral("VoucherDate")).toDate(),
                         rs.value(r, QStringLiteral("VoucherID")).toLongLong(),
                         rs.value(r, QStringLiteral("VoucherDetailID")).toLongLong(), {}};
            const double debit = number(rs, r, "Debit");
            const double credit = number(rs, r, "Credit");
            o.row.add(QStringLiteral("VoucherID"), o.document)
                .add(QStringLiteral("VoucherDate"), rs.value(r, QStringLiteral("VoucherDate")))
                .add(QStringLiteral("VoucherNo"), text(rs, r, "VoucherNo"))
                .add(QStringLiteral("AccountNo"), rs.value(r, QStringLiteral("AccountNo")))
                .add(QStringLiteral("AccountTitle"), text(rs, r, "AccountTitle"))
                .add(QStringLiteral("Debit"), exchanged ? credit : debit)
                .add(QStringLiteral("Credit"), exchanged ? debit : credit)
                .add(QStringLiteral("DrOrCr"), text(rs, r, "DrOrCr"))
                .add(QStringLiteral("Remarks"), text(rs, r, "Remarks"));
            // The column is added empty, so designs that name it find it; no number is looked up
            // here.
            if (options.saleNumber)
                o.row.add(QStringLiteral("SalesVNo"), QVariant());
            rows.push_back(std::move(o));
        }
    };
    const QString columns = QStringLiteral("SELECT VoucherID, VoucherDetailID, VoucherDate, VoucherNo, AccountNo,"
                                           " AccountTitle, Debit, Credit, DrOrCr, Remarks FROM VW_Vouchers");
    // A cash voucher is shown by its lines on other accounts. Leaving out the cash account's own
    // line keeps the same money from appearing twice.
    Statement vouchers;
    vouchers.add(columns + QStringLiteral(" WHERE AccountNo <> ?"), cash)
        .andWhere(QStringLiteral("SUBSTR(VoucherNo, 1, 3) IN ('CP-', 'CR-')"));
    // Money coming in credits the other account, so income selects Cr and expense Dr. The part
    // argument makes this choice; options.incomeAndExpense is not read here.
    if (part != CashPart::All)
        vouchers.andWhere(QStringLiteral("DrOrCr = ?"),
                          {part == CashPart::Income ? QStringLiteral("Cr") : QStringLiteral("Dr")});
    if (options.postedOnly)
        vouchers.andWhere(QStringLiteral("ReadOnly = 0"));
    addPeriod(vouchers, values);
    read(vouchers, false);
    // Other documents are seen through the cash account's own line, where money in is a debit. A
    // debit of 500 passes the income test below and is then exchanged to Credit 500, matching the
    // side used for cash vouchers. NOT IN keeps the two queries apart.
    if (values.allVouchers) {
        Statement others;
        others.add(columns + QStringLiteral(" WHERE AccountNo = ?"), cash)
            .andWhere(QStringLiteral("SUBSTR(VoucherNo, 1, 3) NOT IN ('CP-', 'CR-')"));
        // The line's own side, before the exchange.
        if (part == CashPart::Income)
            others.andWhere(QStringLiteral("Debit <> 0"));
        else if (part == CashPart::Expense)
            others.andWhere(QStringLiteral("Credit <> 0"));
        addPeriod(others, values);
        read(others, true);
    }
    // Sorting is needed even without the second query, since neither statement has an ORDER BY.
    std::stable_sort(rows.begin(), rows.end(), [](const OrderedRow& x, const OrderedRow& y) {
        return std::tie(x.date, x.document, x.line) < std::tie(y.date, y.document, y.line);
    });
    run.rows.reserve(rows.size());
    // Moves the finished rows out in sorted order; the sort keys are dropped with the temporary
    // list.
    for (OrderedRow& o : rows)
        run.rows.push_back(std::move(o.row));
    return run;
}

} // namespace orvex::reports
