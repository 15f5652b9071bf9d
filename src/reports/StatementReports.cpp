#include "StatementReports.h"

#include "accounts/AccountFigures.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace orvex::reports {

QStringList profitLossTypes()
{
    return {QStringLiteral("REVENUES"), QStringLiteral("EXPENSES")};
}

QStringList assetTypes()
{
    return {QStringLiteral("ASSESTS")};
}

QStringList liabilityTypes()
{
    return {QStringLiteral("LIABILITIES"), QStringLiteral("CAPITAL"), QStringLiteral("EQUITY")};
}

std::vector<StatementRow> statementRows(db::Connection& connection, const FilterValues& values,
                                        const QStringList& types)
{
    const std::map<qint64, accounts::AccountFigure> figures =
        accounts::accountFigures(connection, values.session.value_or(0), values.from, values.to);
    const db::RecordSet chart = connection.query(
        QStringLiteral("SELECT a.AccountNo, a.AccountTitle, a.AccountType, a.AccountNature, a.ParentAccount,"
                       " p.AccountTitle AS ParentAccountTitle"
                       " FROM Accounts a LEFT OUTER JOIN Accounts p ON p.AccountNo = a.ParentAccount"));
    std::vector<StatementRow> rows;
    for (int r = 0; r < chart.recordCount(); ++r) {
        if (chart.value(r, 3).toString().trimmed().compare(QLatin1String("Detail"), Qt::CaseInsensitive) != 0)
            continue;
        const QString type = chart.value(r, 2).toString().trimmed().toUpper();
        if (!types.contains(type))
            continue;
        StatementRow row;
        row.accountNo = chart.value(r, 0).toLongLong();
        row.title = chart.value(r, 1).toString();
        row.type = type;
        if (!chart.value(r, 4).isNull())
            row.parent = chart.value(r, 4).toLongLong();
        row.parentTitle = chart.value(r, 5).toString();
        if (auto at = figures.find(row.accountNo); at != figures.end()) {
            row.opening = at->second.opening;
            row.debit = at->second.debit;
            row.credit = at->second.credit;
        }
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(),
              [](const StatementRow& a, const StatementRow& b) { return a.accountNo < b.accountNo; });
    return rows;
}

std::vector<NamedRow> profitLossShape(const std::vector<StatementRow>& rows, bool includeBalance)
{
    std::vector<NamedRow> shaped;
    shaped.reserve(rows.size());
    for (const StatementRow& row : rows) {
        NamedRow named;
        named.add(QStringLiteral("AccountNo"), row.accountNo)
            .add(QStringLiteral("AccountTitle"), row.title)
            .add(QStringLiteral("OpeningBalance"), includeBalance ? row.opening : 0.0)
            .add(QStringLiteral("VoucherCredit"), row.credit)
            .add(QStringLiteral("VouchersDebit"), row.debit)
            .add(QStringLiteral("AccountType"), row.type)
            .add(QStringLiteral("ParentAccount"), row.parent ? QVariant(*row.parent) : QVariant())
            .add(QStringLiteral("ParentAccountTitle"), row.parentTitle);
        shaped.push_back(std::move(named));
    }
    return shaped;
}

} // namespace orvex::reports
