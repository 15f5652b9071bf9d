#include "DailyVoucherReports.h"

#include "QueryParts.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace orvex::reports {

bool leavesCashOut(const QString& voucherKind)
{
    const QString kind = voucherKind.trimmed().toUpper();
    return kind == QLatin1String("CP") || kind == QLatin1String("CR");
}

std::vector<NamedRow> dailyVouchers(db::Connection& connection, const FilterValues& values,
                                    const QueryOptions& options, qint64 cash)
{
    Statement s;
    s.add(QStringLiteral("SELECT VoucherID, VoucherDetailID, VoucherDate, VoucherNo, AccountNo, AccountTitle,"
                         " Debit, Credit, DrOrCr, Remarks FROM VW_Vouchers WHERE 1 = 1"));
    if (options.cashFilter && leavesCashOut(values.voucherKind))
        s.andWhere(QStringLiteral("AccountNo <> ?"), {cash});
    if (values.entryType == 1 || values.entryType == 2)
        s.andWhere(QStringLiteral("ReadOnly = ?"), {values.entryType == 1 ? 0 : 1});
    if (!values.voucherKind.trimmed().isEmpty())
        s.andWhere(likeCondition(QStringLiteral("VoucherNo")),
                   {prefixPattern(values.voucherKind, QStringLiteral("-%"))});
    if (values.session)
        s.andWhere(QStringLiteral("SessionID = ?"), {*values.session});
    if (values.parent)
        s.andWhere(QStringLiteral("ParentAccount = ?"), {*values.parent});
    if (values.account)
        s.andWhere(QStringLiteral("AccountNo = ?"), {*values.account});
    s.andWhere(QStringLiteral("VoucherDate >= ? AND VoucherDate < ?"), {values.from, values.to.addDays(1)});
    s.add(options.cashFilter ? QStringLiteral(" ORDER BY VoucherDate, VoucherNo, VoucherDetailID")
                             : QStringLiteral(" ORDER BY VoucherDate, VoucherID, VoucherDetailID"));

    const db::RecordSet rs = connection.query(s.sql, s.values);
    std::vector<NamedRow> rows;
    rows.reserve(std::size_t(rs.recordCount()));
    const QString remarks = options.saleNumber ? QStringLiteral("Remarks") : QStringLiteral("Description");
    for (int r = 0; r < rs.recordCount(); ++r) {
        NamedRow row;
        row.add(QStringLiteral("VoucherID"), rs.value(r, QStringLiteral("VoucherID")))
            .add(QStringLiteral("VoucherDate"), rs.value(r, QStringLiteral("VoucherDate")))
            .add(QStringLiteral("VoucherNo"), rs.value(r, QStringLiteral("VoucherNo")).toString())
            .add(QStringLiteral("AccountNo"), rs.value(r, QStringLiteral("AccountNo")))
            .add(QStringLiteral("AccountTitle"), rs.value(r, QStringLiteral("AccountTitle")).toString())
            .add(QStringLiteral("Debit"), rs.value(r, QStringLiteral("Debit")).toDouble())
            .add(QStringLiteral("Credit"), rs.value(r, QStringLiteral("Credit")).toDouble())
            .add(QStringLiteral("DrOrCr"), rs.value(r, QStringLiteral("DrOrCr")).toString())
            .add(remarks, rs.value(r, QStringLiteral("Remarks")).toString());
        if (options.saleNumber)
            row.add(QStringLiteral("SalesVNo"), QVariant());
        rows.push_back(std::move(row));
    }
    if (options.accountFirst) {
        // A stable sort keeps the statement's order within an account.
        std::vector<std::pair<qint64, std::size_t>> keys;
        keys.reserve(rows.size());
        for (int r = 0; r < rs.recordCount(); ++r)
            keys.emplace_back(rs.value(r, QStringLiteral("AccountNo")).toLongLong(), std::size_t(r));
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<NamedRow> sorted;
        sorted.reserve(rows.size());
        for (const auto& key : keys)
            sorted.push_back(std::move(rows[key.second]));
        rows = std::move(sorted);
    }
    return rows;
}

} // namespace orvex::reports
