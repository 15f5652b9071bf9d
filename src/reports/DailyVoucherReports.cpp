/*
 * Reads the voucher lines for the daily vouchers report and shapes them into named rows for the
 * print designs. dailyVouchers builds one statement from the filters that are set, runs it, copies
 * each record into a NamedRow and, if asked, regroups the rows by account. The query options
 * decide the cash exclusion, the sort order and the column names, so they must suit the design
 * that prints the rows. The caller supplies the cash account's number.
 */
#include "DailyVoucherReports.h"

#include "QueryParts.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace orvex::reports {

bool leavesCashOut(const QString& voucherKind)
{
    // Trimmed and put in upper case first, so " cp " counts as CP.
    const QString kind = voucherKind.trimmed().toUpper();
    return kind == QLatin1String("CP") || kind == QLatin1String("CR");
}

std::vector<NamedRow> dailyVouchers(db::Connection& connection, const FilterValues& values,
                                    const QueryOptions& options, qint64 cash)
{
    Statement s;
    // The condition that is always true lets each filter below be added as one more condition,
    // whether or not another came before it.
    s.add(QStringLiteral("SELECT VoucherID, VoucherDetailID, VoucherDate, VoucherNo, AccountNo, AccountTitle,"
                         " Debit, Credit, DrOrCr, Remarks FROM VW_Vouchers WHERE 1 = 1"));
    // On cash vouchers the line on the cash account itself is dropped, which leaves the accounts
    // on the other side. Other kinds, or no kind at all, keep their cash lines.
    if (options.cashFilter && leavesCashOut(values.voucherKind))
        s.andWhere(QStringLiteral("AccountNo <> ?"), {cash});
    // Entry type 1 asks for ReadOnly 0 and type 2 for ReadOnly 1. Any other value adds no
    // condition, so both sorts are listed.
    if (values.entryType == 1 || values.entryType == 2)
        s.andWhere(QStringLiteral("ReadOnly = ?"), {values.entryType == 1 ? 0 : 1});
    // The dash is part of the pattern, so a kind only matches a whole prefix: C does not bring in
    // numbers that start with CP-.
    if (!values.voucherKind.trimmed().isEmpty())
        s.andWhere(likeCondition(QStringLiteral("VoucherNo")),
                   {prefixPattern(values.voucherKind, QStringLiteral("-%"))});
    if (values.session)
        s.andWhere(QStringLiteral("SessionID = ?"), {*values.session});
    if (values.parent)
        s.andWhere(QStringLiteral("ParentAccount = ?"), {*values.parent});
    if (values.account)
        s.andWhere(QStringLiteral("AccountNo = ?"), {*values.account});
    // The end is the day after To, and not included, so lines with a time on the last day still
    // count. For 1 to 31 January the test is from 1 January to before 1 February.
    s.andWhere(QStringLiteral("VoucherDate >= ? AND VoucherDate < ?"), {values.from, values.to.addDays(1)});
    // The detail key comes last in both orders, so the lines of a voucher stay in a fixed
    // sequence.
    s.add(options.cashFilter ? QStringLiteral(" ORDER BY VoucherDate, VoucherNo, VoucherDetailID")
                             : QStringLiteral(" ORDER BY VoucherDate, VoucherID, VoucherDetailID"));

    const db::RecordSet rs = connection.query(s.sql, s.values);
    std::vector<NamedRow> rows;
    rows.reserve(std::size_t(rs.recordCount()));
    // The same column goes out under the name the design expects: Remarks with the sale number,
    // Description without it.
    const QString remarks = options.saleNumber ? QStringLiteral("Remarks") : QStringLiteral("Description");
    // A month's vouchers are tens of thousands of rows: each column is looked up once.
    const int voucherId = rs.fieldIndex(QStringLiteral("VoucherID"));
    const int voucherDate = rs.fieldIndex(QStringLiteral("VoucherDate"));
    const int voucherNo = rs.fieldIndex(QStringLiteral("VoucherNo"));
    const int accountNo = rs.fieldIndex(QStringLiteral("AccountNo"));
    const int accountTitle = rs.fieldIndex(QStringLiteral("AccountTitle"));
    const int debit = rs.fieldIndex(QStringLiteral("Debit"));
    const int credit = rs.fieldIndex(QStringLiteral("Credit"));
    const int drOrCr = rs.fieldIndex(QStringLiteral("DrOrCr"));
    const int remarksColumn = rs.fieldIndex(QStringLiteral("Remarks"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariantList& f = rs.row(r);
        NamedRow row;
        row.add(QStringLiteral("VoucherID"), f.at(voucherId))
            .add(QStringLiteral("VoucherDate"), f.at(voucherDate))
            .add(QStringLiteral("VoucherNo"), f.at(voucherNo).toString())
            .add(QStringLiteral("AccountNo"), f.at(accountNo))
            .add(QStringLiteral("AccountTitle"), f.at(accountTitle).toString())
            .add(QStringLiteral("Debit"), f.at(debit).toDouble())
            .add(QStringLiteral("Credit"), f.at(credit).toDouble())
            .add(QStringLiteral("DrOrCr"), f.at(drOrCr).toString())
            .add(remarks, f.at(remarksColumn).toString());
        // The column is added with a null value, so the row has the field even though the
        // statement does not read one.
        if (options.saleNumber)
            row.add(QStringLiteral("SalesVNo"), QVariant());
        rows.push_back(std::move(row));
    }
    if (options.accountFirst) {
        // A stable sort keeps the statement's order within an account.
        std::vector<std::pair<qint64, std::size_t>> keys;
        keys.reserve(rows.size());
        // The account number is read from the record set and paired with the row's position. This
        // holds only while rows has one entry per record in the same order, so a record skipped in
        // the loop above would break it.
        for (int r = 0; r < rs.recordCount(); ++r)
            keys.emplace_back(rs.row(r).at(accountNo).toLongLong(), std::size_t(r));
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<NamedRow> sorted;
        sorted.reserve(rows.size());
        // Small keys are sorted and each row is moved just once, to its final place. Every index
        // occurs once in keys, so no row is read after it was moved from.
        for (const auto& key : keys)
            sorted.push_back(std::move(rows[key.second]));
        rows = std::move(sorted);
    }
    return rows;
}

} // namespace orvex::reports
