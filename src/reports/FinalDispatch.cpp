#include "FinalDispatch.h"

#include "accounts/AccountFigures.h"
#include "accounts/Balances.h"
#include "platform/db/Connection.h"
#include "settings/AppSettings.h"

#include <map>
#include <set>
#include <vector>

namespace orvex::reports {

namespace {

// The party's figures beside its invoices.
struct PartyFigures {
    double returns = 0;
    double recovery = 0;
    double previous = 0;
    double current = 0;
};

std::map<qint64, double> recoveries(db::Connection& connection, const FilterValues& values,
                                    const settings::AppSettings& s)
{
    // The cash receipts' lines by the kind and date they carry.
    Statement st;
    st.add(QStringLiteral("SELECT d.AccountNo, SUM(d.Amount) AS Recovery FROM VoucherDetails d"
                          " INNER JOIN Accounts a ON a.AccountNo = d.AccountNo WHERE d.VoucherKind = ?"),
           QStringLiteral("CR-"));
    addConditions(st, {Condition::Dates}, values, QStringLiteral("d."));
    st.andWhere(QStringLiteral("a.ParentAccount IN (?, ?)"), {s.gCustomerParentAccount, s.gSupplierParentAccount});
    if (values.account)
        st.andWhere(QStringLiteral("d.AccountNo = ?"), {*values.account});
    st.add(QStringLiteral(" GROUP BY d.AccountNo"));
    const db::RecordSet rows = connection.query(st.sql, st.values);
    std::map<qint64, double> found;
    for (int r = 0; r < rows.recordCount(); ++r)
        found[rows.value(r, 0).toLongLong()] = rows.value(r, 1).toDouble();
    return found;
}

// The parties filed as detail accounts under the customers' or the
// suppliers' parent.
std::vector<qint64> partiesUnderTheParents(db::Connection& connection, const settings::AppSettings& s,
                                           const std::map<qint64, PartyFigures>& parties)
{
    std::vector<qint64> found;
    QVariantList parents;
    for (qint64 parent : {s.gCustomerParentAccount, s.gSupplierParentAccount}) {
        if (parent != 0)
            parents << parent;
    }
    if (parents.isEmpty())
        return found;
    const db::RecordSet children = connection.query(
        QStringLiteral("SELECT AccountNo FROM Accounts WHERE ParentAccount IN (?, ?) AND AccountNature = 'Detail'"),
        {parents.first(), parents.last()});
    for (int r = 0; r < children.recordCount(); ++r) {
        const qint64 account = children.value(r, 0).toLongLong();
        if (parties.count(account) > 0)
            found.push_back(account);
    }
    return found;
}

// Each party's balance at the start of From (its session opening plus its
// lines before From) and its current balance, from the account figures of
// the current session: those of the parties only, however many accounts the
// parents hold.
void addBalances(db::Connection& connection, const FilterValues& values, const settings::AppSettings& s,
                 std::map<qint64, PartyFigures>& parties)
{
    if (parties.empty())
        return;
    // Every line of the session: a last day whose next day still has four
    // digits of year, as dates are compared as text in SQLite.
    const QDate end(9998, 12, 31);
    std::set<qint64> missing;
    for (const auto& entry : parties)
        missing.insert(entry.first);
    const std::vector<qint64> filed = partiesUnderTheParents(connection, s, parties);
    for (const auto& [account, figure] : accounts::accountFiguresOf(connection, s.gSessionID, values.from, end, filed)) {
        PartyFigures& party = parties[account];
        party.previous = figure.opening;
        party.current = figure.closing();
        missing.erase(account);
    }
    // A party filed under neither parent.
    for (qint64 party : missing) {
        parties[party].previous = accounts::balanceBefore(connection, party, values.from, s.gSessionID);
        parties[party].current = accounts::accountBalance(connection, party, values.from, s.gSessionID, true).value_or(0);
    }
}

} // namespace

ShapedRows finalDispatch(db::Connection& connection, const DocumentQuery& query, const FilterValues& values,
                         const settings::AppSettings& s)
{
    const std::vector<DocumentRow> invoices = documentRows(connection, query.kind, query.conditions, values, true);
    std::map<qint64, PartyFigures> parties;
    for (const DocumentRow& invoice : invoices) {
        if (invoice.party)
            parties[*invoice.party];
    }
    if (!parties.empty()) {
        std::vector<Condition> returnConditions = query.conditions;
        std::erase(returnConditions, Condition::NumberRange);
        // One figure per party, however its returns' header amounts differ.
        for (const DocumentRow& r : documentRows(connection, QStringLiteral("SR-"), returnConditions, values, false)) {
            if (!r.party)
                continue;
            if (const auto party = parties.find(*r.party); party != parties.end())
                party->second.returns += r.dispatchBill();
        }
        for (const auto& [account, recovery] : recoveries(connection, values, s)) {
            if (const auto party = parties.find(account); party != parties.end())
                party->second.recovery = recovery;
        }
        addBalances(connection, values, s, parties);
    }

    ShapedRows shaped;
    std::set<qint64> shown;
    for (const DocumentRow& invoice : invoices) {
        // The party's figures stand on its first row only.
        PartyFigures figures;
        if (invoice.party && shown.insert(*invoice.party).second)
            figures = parties[*invoice.party];
        NamedRow row;
        row.add(QStringLiteral("VoucherID"), invoice.voucherId)
            .add(QStringLiteral("VoucherDate"), invoice.voucherDate)
            .add(QStringLiteral("VoucherNo"), invoice.voucherNo)
            .add(QStringLiteral("CustomerName"), dispatchText(invoice, s.gCash))
            .add(QStringLiteral("BillAmount"), invoice.dispatchBill())
            .add(QStringLiteral("Expense"), figures.returns)
            .add(QStringLiteral("GrossAmount"), figures.recovery)
            .add(QStringLiteral("Discount"), figures.previous)
            .add(QStringLiteral("NetBill"), figures.current);
        if (query.areaColumn)
            row.add(QStringLiteral("AreaName"), invoice.areaName);
        shaped.rows.push_back(std::move(row));
    }
    shaped.sourceNames = {{QStringLiteral("BillAmount"), QStringLiteral("Sale")},
                          {QStringLiteral("Expense"), QStringLiteral("SReturn")},
                          {QStringLiteral("GrossAmount"), QStringLiteral("Recovery")},
                          {QStringLiteral("Discount"), QStringLiteral("PrvBalance")},
                          {QStringLiteral("NetBill"), QStringLiteral("FinalBalance")}};
    return shaped;
}

} // namespace orvex::reports
