/*
 * Reads the chart of accounts with its period figures, sorts the detail accounts into statement
 * parts by account type, and turns those parts into named rows for the profit and loss and balance
 * sheet designs. The reading functions all end in statementParts; the shape functions touch no
 * database and work on what it returned. Column names added here must exist in the design, because
 * shapeToDesign throws on an unknown one.
 */
#include "StatementReports.h"

#include "accounts/AccountFigures.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace orvex::reports {

// The type texts in these three lists are in capitals because statementParts trims and upper-cases
// the chart's type before comparing it whole. A text spelled differently from the chart's would
// drop its accounts from the statement without an error.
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
    // Taking the front is sound even when no account matches, since the result holds one entry,
    // possibly empty, for each part asked for.
    return statementParts(connection, values, {types}).front();
}

std::vector<std::vector<StatementRow>> statementParts(db::Connection& connection, const FilterValues& values,
                                                      const std::vector<QStringList>& parts)
{
    // Without a chosen session the figures are asked for with session 0.
    const std::map<qint64, accounts::AccountFigure> figures =
        accounts::accountFigures(connection, values.session.value_or(0), values.from, values.to);
    // The outer join keeps an account whose parent row is missing; an inner join would drop it and
    // its figures from the totals. The loop below reads the columns by position, so the select
    // list and the indexes must change together.
    const db::RecordSet chart = connection.query(
        QStringLiteral("SELECT a.AccountNo, a.AccountTitle, a.AccountType, a.AccountNature, a.ParentAccount,"
                       " p.AccountTitle AS ParentAccountTitle"
                       " FROM Accounts a LEFT OUTER JOIN Accounts p ON p.AccountNo = a.ParentAccount"));
    std::vector<std::vector<StatementRow>> result(parts.size());
    for (int r = 0; r < chart.recordCount(); ++r) {
        if (chart.value(r, 3).toString().trimmed().compare(QLatin1String("Detail"), Qt::CaseInsensitive) != 0)
            continue;
        const QString type = chart.value(r, 2).toString().trimmed().toUpper();
        // The first part that lists the type takes the account, so a type named in two parts would
        // count only in the earlier one. Types in no part are left out.
        const auto part = std::find_if(parts.begin(), parts.end(),
                                       [&type](const QStringList& types) { return types.contains(type); });
        if (part == parts.end())
            continue;
        std::vector<StatementRow>& rows = result[std::size_t(part - parts.begin())];
        StatementRow row;
        row.accountNo = chart.value(r, 0).toLongLong();
        row.title = chart.value(r, 1).toString();
        row.type = type;
        if (!chart.value(r, 4).isNull())
            row.parent = chart.value(r, 4).toLongLong();
        row.parentTitle = chart.value(r, 5).toString();
        // An account without figures keeps the zeros of a fresh StatementRow and is still added.
        if (auto at = figures.find(row.accountNo); at != figures.end()) {
            row.opening = at->second.opening;
            row.debit = at->second.debit;
            row.credit = at->second.credit;
        }
        rows.push_back(std::move(row));
    }
    // The query has no ORDER BY, so the order by number promised to callers is made here.
    for (std::vector<StatementRow>& rows : result)
        std::sort(rows.begin(), rows.end(),
                  [](const StatementRow& a, const StatementRow& b) { return a.accountNo < b.accountNo; });
    return result;
}

BalanceSheetParts balanceSheetParts(db::Connection& connection, const FilterValues& values)
{
    // The order of the lists fixes the indexes used in the next line: assets 0, liabilities 1,
    // profit and loss 2.
    auto parts = statementParts(connection, values, {assetTypes(), liabilityTypes(), profitLossTypes()});
    return {std::move(parts[0]), std::move(parts[1]), std::move(parts[2])};
}

QString currentProfitTitle()
{
    return QStringLiteral("Current (Profit) / Loss");
}

namespace {

// An account without a parent gets an empty value, not 0, so it can't be mistaken for a child of
// an account numbered 0.
NamedRow figuresRow(const StatementRow& row)
{
    NamedRow named;
    named.add(QStringLiteral("AccountNo"), row.accountNo)
        .add(QStringLiteral("AccountTitle"), row.title)
        .add(QStringLiteral("OpeningBalance"), row.opening)
        .add(QStringLiteral("VoucherCredit"), row.credit)
        .add(QStringLiteral("VouchersDebit"), row.debit)
        .add(QStringLiteral("AccountType"), row.type)
        .add(QStringLiteral("ParentAccount"), row.parent ? QVariant(*row.parent) : QVariant())
        .add(QStringLiteral("ParentAccountTitle"), row.parentTitle);
    return named;
}

// The accounts of a part by title within their group, the groups by their
// titles, so each group's accounts print together under it.
std::vector<StatementRow> byGroupAndTitle(std::vector<StatementRow> rows)
{
    // Titles alone don't identify a group: two parents may share one, so the parent number comes
    // next and keeps their accounts from mixing. Accounts with an empty parent title sort first,
    // and the account number settles equal titles.
    std::stable_sort(rows.begin(), rows.end(), [](const StatementRow& a, const StatementRow& b) {
        if (const int group = a.parentTitle.compare(b.parentTitle, Qt::CaseInsensitive); group != 0)
            return group < 0;
        if (a.parent != b.parent)
            return a.parent < b.parent;
        const int order = a.title.compare(b.title, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.accountNo < b.accountNo;
    });
    return rows;
}

} // namespace

std::vector<NamedRow> balanceSheetFlatShape(const BalanceSheetParts& parts, qint64 equityAccount)
{
    std::vector<NamedRow> shaped;
    shaped.reserve(parts.assets.size() + parts.liabilities.size() + 1);
    for (const StatementRow& row : parts.assets)
        shaped.push_back(figuresRow(row));
    for (const StatementRow& row : parts.liabilities)
        shaped.push_back(figuresRow(row));
    // The sums keep debit and credit apart. With revenues of credit 500 and expenses of debit 300
    // the row carries debit 300 and credit 500, so opening + debit - credit gives -200: a profit
    // is negative, a loss positive. The row is added even when the sums are zero.
    StatementRow profit;
    profit.accountNo = kCurrentProfitAccount;
    profit.title = currentProfitTitle();
    profit.type = QStringLiteral("LIABILITIES");
    profit.parent = equityAccount;
    profit.parentTitle = currentProfitTitle();
    for (const StatementRow& row : parts.profitLoss) {
        profit.opening += row.opening;
        profit.debit += row.debit;
        profit.credit += row.credit;
    }
    shaped.push_back(figuresRow(profit));
    return shaped;
}

CompositeRows balanceSheetComposite(const BalanceSheetParts& parts, const QString& companyName)
{
    CompositeRows composite;
    for (const auto* part : {&parts.assets, &parts.liabilities, &parts.profitLoss}) {
        for (const StatementRow& row : *part) {
            NamedRow named = figuresRow(row);
            named.add(QStringLiteral("BusinessUnitID"), QVariant()).add(QStringLiteral("BusinessUnitTitle"), companyName);
            composite.main.push_back(std::move(named));
        }
    }
    std::vector<NamedRow> profitLoss;
    for (const StatementRow& row : parts.profitLoss) {
        // Accounts without any figure are left out of this sub-report only; the main rows above
        // still hold them.
        if (accounts::isZero(row.opening) && accounts::isZero(row.debit) && accounts::isZero(row.credit))
            continue;
        NamedRow named;
        // This sub-report has no opening column, so the opening goes into Debit. Opening 100,
        // debit 50 and credit 30 give Debit 150 and Credit 30, whose difference of 120 equals the
        // row's closing balance.
        named.add(QStringLiteral("AccountNo"), row.accountNo)
            .add(QStringLiteral("AccountTitle"), row.title)
            .add(QStringLiteral("Debit"), row.opening + row.debit)
            .add(QStringLiteral("Credit"), row.credit)
            .add(QStringLiteral("BusinessUnitID"), QVariant())
            .add(QStringLiteral("BusinessUnitTitle"), companyName)
            .add(QStringLiteral("AccountType"), row.type);
        profitLoss.push_back(std::move(named));
    }
    // byGroupAndTitle sorts its own copy, so the caller's parts stay ordered by number.
    auto shapedPart = [](const std::vector<StatementRow>& rows) {
        std::vector<NamedRow> shaped;
        for (const StatementRow& row : byGroupAndTitle(rows))
            shaped.push_back(figuresRow(row));
        return shaped;
    };
    composite.subreports = {{QStringLiteral("rpt_ProfitLoss.rpt"), std::move(profitLoss)},
                            {QStringLiteral("rpt_Assests.rpt"), shapedPart(parts.assets)},
                            {QStringLiteral("rpt_Liabilities.rpt"), shapedPart(parts.liabilities)}};
    return composite;
}

std::vector<NamedRow> profitLossShape(const std::vector<StatementRow>& rows, bool includeBalance)
{
    std::vector<NamedRow> shaped;
    shaped.reserve(rows.size());
    for (const StatementRow& row : rows) {
        NamedRow named;
        // With the balance left out, an opening of 100 shows as 0 while debit and credit stay as
        // they are. The account keeps its row either way.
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
