/*
 * Joins the chart of accounts with the figures posted per account and yields the trial balance
 * rows, with the accounts that close at nil kept apart. trialBalance does this work, and
 * trialBalanceRows passes on only its listed part. The rows then go through trialBalanceShape and
 * the left-out accounts through notListedFigures. A TrialRow keeps its real opening all the way,
 * and those last two apply the includeBalance choice, so both need the same value for the summary
 * line to agree with the rows above it.
 */
#include "AccountReports.h"

#include "accounts/AccountFigures.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace orvex::reports {

QString missingAccountTitle()
{
    return QStringLiteral("(not in the chart of accounts)");
}

std::vector<TrialRow> trialBalanceRows(db::Connection& connection, const FilterValues& values,
                                       const QueryOptions& options)
{
    return trialBalance(connection, values, options).rows;
}

TrialBalance trialBalance(db::Connection& connection, const FilterValues& values, const QueryOptions& options)
{
    const qint64 session = values.session.value_or(0);
    std::optional<qint64> group;
    // The group is set only for the subsidiary sheet. With no account chosen it becomes 0, so the
    // query looks for children of parent 0 and does not fall back to the whole chart.
    if (options.groupChildren)
        group = values.account.value_or(0);
    std::map<qint64, accounts::AccountFigure> figures =
        accounts::accountFigures(connection, session, values.from, values.to, group);

    // The group query already narrows to detail accounts. The full one reads every nature, because
    // a General account with postings must still be found in the loop below.
    db::RecordSet chart = group ? connection.query(QStringLiteral("SELECT AccountNo, AccountTitle, AccountNature"
                                                                  " FROM Accounts WHERE ParentAccount = ?"
                                                                  " AND AccountNature = 'Detail'"),
                                                   {*group})
                                : connection.query(QStringLiteral(
                                      "SELECT AccountNo, AccountTitle, AccountNature FROM Accounts"));
    std::vector<TrialRow> rows;
    rows.reserve(std::size_t(chart.recordCount()) + 8);
    // Tests the three parts and not the closing: 100 debit against 100 credit closes at zero but
    // is still movement worth a row.
    auto hasFigure = [](const accounts::AccountFigure& f) {
        return !accounts::isZero(f.opening) || !accounts::isZero(f.debit) || !accounts::isZero(f.credit);
    };
    for (int r = 0; r < chart.recordCount(); ++r) {
        const qint64 number = chart.value(r, 0).toLongLong();
        const bool detail = chart.value(r, 2).toString().trimmed().compare(QLatin1String("Detail"),
                                                                           Qt::CaseInsensitive) == 0;
        accounts::AccountFigure f;
        // A matched figure is taken out of the map, so what is left after the loop is just the
        // numbers the chart query did not return. Without the erase those accounts would be listed
        // twice.
        if (auto at = figures.find(number); at != figures.end()) {
            f = at->second;
            figures.erase(at);
        }
        // A General account is a row only when lines were posted to it.
        if (!detail && !hasFigure(f))
            continue;
        rows.push_back({number, chart.value(r, 1).toString(), f.opening, f.debit, f.credit});
    }
    // Lines on numbers the chart lacks are listed, so the totals stay those
    // of the lines.
    for (const auto& [number, f] : figures) {
        if (hasFigure(f))
            rows.push_back({number, missingAccountTitle(), f.opening, f.debit, f.credit});
    }
    std::vector<TrialRow> notListed;
    if (!values.showAll) {
        // Moves the rows with a closing to the front, and nil marks the first of the rest. An
        // opening of 500 with a credit of 500 closes at zero and goes to notListed; an account
        // with no figures at all drops out of both lists.
        const auto nil = std::stable_partition(rows.begin(), rows.end(), [](const TrialRow& row) {
            return !accounts::isZero(row.closing());
        });
        for (auto at = nil; at != rows.end(); ++at) {
            if (!accounts::isZero(at->opening) || !accounts::isZero(at->debit) || !accounts::isZero(at->credit))
                notListed.push_back(*at);
        }
        rows.erase(nil, rows.end());
    }
    if (values.orderByTitle || options.alwaysByTitle) {
        // Equal titles fall back to the number, so accounts that share a title keep a fixed order
        // from run to run.
        std::stable_sort(rows.begin(), rows.end(), [](const TrialRow& a, const TrialRow& b) {
            const int order = a.title.compare(b.title, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a.accountNo < b.accountNo;
        });
    } else {
        std::sort(rows.begin(), rows.end(),
                  [](const TrialRow& a, const TrialRow& b) { return a.accountNo < b.accountNo; });
    }
    return {std::move(rows), std::move(notListed)};
}

std::vector<QVariant> notListedFigures(const std::vector<TrialRow>& notListed, bool includeBalance)
{
    double openingDr = 0, openingCr = 0, debit = 0, credit = 0, closingDr = 0, closingCr = 0;
    for (const TrialRow& row : notListed) {
        const double opening = includeBalance ? row.opening : 0.0;
        // The closing is worked out again from the opening in use, not taken from row.closing().
        // With the opening left out, a row of opening 500 and credit 500 closes at -500 and adds
        // 500 to the credit side.
        const double closing = opening + row.debit - row.credit;
        openingDr += std::max(0.0, opening);
        openingCr += std::max(0.0, -opening);
        debit += row.debit;
        credit += row.credit;
        // Each account lands on one side only and is never netted with others: closings of 300 and
        // -100 give 300 Dr and 100 Cr, not 200 Dr.
        closingDr += std::max(0.0, closing);
        closingCr += std::max(0.0, -closing);
    }
    return {qint64(notListed.size()), openingDr, openingCr, debit, credit, closingDr, closingCr};
}

std::vector<NamedRow> trialBalanceShape(const std::vector<TrialRow>& rows, bool includeBalance)
{
    std::vector<NamedRow> shaped;
    shaped.reserve(rows.size());
    for (const TrialRow& row : rows) {
        NamedRow named;
        named.add(QStringLiteral("AccountNo"), row.accountNo)
            .add(QStringLiteral("AccountTitle"), row.title)
            .add(QStringLiteral("OpeningBalance"), includeBalance ? row.opening : 0.0)
            .add(QStringLiteral("VoucherCredit"), row.credit)
            .add(QStringLiteral("VouchersDebit"), row.debit);
        shaped.push_back(std::move(named));
    }
    return shaped;
}

} // namespace orvex::reports
