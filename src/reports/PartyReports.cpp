#include "PartyReports.h"

#include "QueryParts.h"

#include "accounts/AccountFigures.h"
#include "platform/db/Connection.h"

#include <QDate>

#include <algorithm>

namespace orvex::reports {

std::vector<PartyRow> partyRows(db::Connection& connection, qint64 sessionId, const PartyFilter& filter)
{
    Statement s;
    s.add(QStringLiteral("SELECT a.AccountNo, a.AccountTitle, a.AccountType, a.CellNo, a.Phone, ar.RegionID,"
                         " r.RegionName, a.AreaID, ar.AreaName"
                         " FROM Accounts a LEFT OUTER JOIN Area ar ON ar.AreaID = a.AreaID"
                         " LEFT OUTER JOIN Region r ON r.RegionID = ar.RegionID"
                         " WHERE a.ParentAccount = ?"),
          filter.parent);
    if (filter.region)
        s.andWhere(QStringLiteral("ar.RegionID = ?"), {*filter.region});
    if (filter.area)
        s.andWhere(QStringLiteral("a.AreaID = ?"), {*filter.area});
    if (filter.account)
        s.andWhere(QStringLiteral("a.AccountNo = ?"), {*filter.account});
    if (!filter.cellNo.trimmed().isEmpty())
        s.andWhere(likeCondition(QStringLiteral("a.CellNo")), {likePattern(filter.cellNo)});
    if (!filter.phone.trimmed().isEmpty())
        s.andWhere(likeCondition(QStringLiteral("a.Phone")), {likePattern(filter.phone)});
    const db::RecordSet found = connection.query(s.sql, s.values);

    // The whole session: its opening and every line of it.
    const std::map<qint64, accounts::AccountFigure> figures =
        accounts::accountFigures(connection, sessionId, QDate(1900, 1, 1), QDate(3000, 1, 1));
    std::vector<PartyRow> rows;
    rows.reserve(std::size_t(found.recordCount()));
    for (int r = 0; r < found.recordCount(); ++r) {
        PartyRow row;
        row.accountNo = found.value(r, 0).toLongLong();
        row.title = found.value(r, 1).toString();
        row.type = found.value(r, 2).toString();
        row.cellNo = found.value(r, 3).toString();
        row.phone = found.value(r, 4).toString();
        if (!found.value(r, 5).isNull())
            row.regionId = found.value(r, 5).toLongLong();
        row.regionName = found.value(r, 6).toString();
        if (!found.value(r, 7).isNull())
            row.areaId = found.value(r, 7).toLongLong();
        row.areaName = found.value(r, 8).toString();
        if (auto at = figures.find(row.accountNo); at != figures.end()) {
            row.opening = at->second.opening;
            row.debit = at->second.debit;
            row.credit = at->second.credit;
        }
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const PartyRow& a, const PartyRow& b) {
        const int order = a.title.compare(b.title, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.accountNo < b.accountNo;
    });
    return rows;
}

namespace {

NamedRow phoneRow(const PartyRow& row)
{
    NamedRow named;
    named.add(QStringLiteral("AccountNo"), row.accountNo)
        .add(QStringLiteral("AccountTitle"), row.title)
        .add(QStringLiteral("CellNo"), row.cellNo)
        .add(QStringLiteral("Phone"), row.phone);
    return named;
}

} // namespace

std::vector<NamedRow> partyPhoneShape(const std::vector<PartyRow>& rows)
{
    std::vector<NamedRow> shaped;
    shaped.reserve(rows.size());
    for (const PartyRow& row : rows)
        shaped.push_back(phoneRow(row));
    return shaped;
}

std::vector<NamedRow> partyBalanceListShape(const std::vector<PartyRow>& rows)
{
    std::vector<NamedRow> shaped;
    for (const PartyRow& row : rows) {
        if (!accounts::isZero(row.balance()))
            shaped.push_back(phoneRow(row).add(QStringLiteral("CurrentBalance"), row.balance()));
    }
    return shaped;
}

std::vector<NamedRow> partyBalanceShape(const std::vector<PartyRow>& rows)
{
    std::vector<NamedRow> shaped;
    for (const PartyRow& row : rows) {
        if (accounts::isZero(row.balance()))
            continue;
        NamedRow named;
        named.add(QStringLiteral("AccountNo"), row.accountNo)
            .add(QStringLiteral("AccountTitle"), row.title)
            .add(QStringLiteral("OpeningBalance"), row.opening)
            .add(QStringLiteral("VoucherCredit"), row.credit)
            .add(QStringLiteral("VouchersDebit"), row.debit);
        shaped.push_back(std::move(named));
    }
    return shaped;
}

} // namespace orvex::reports
