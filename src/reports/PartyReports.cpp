/*
 * Reads the detail accounts below one parent account and shapes them for the phone, balance and
 * area-wise lists. partyListRows() is the entry for a report: it turns the screen's filter values
 * into a PartyFilter, has partyRows() fetch the accounts in the order the style needs, and passes
 * them to one of the shape functions. The shapes touch no database and keep the order they are
 * given, so sorting is decided in the SQL alone. The phone list shows each account found, while
 * the others leave out accounts whose balance is zero.
 */
#include "PartyReports.h"

#include "QueryParts.h"

#include "accounts/AccountFigures.h"
#include "platform/db/Connection.h"
#include "settings/AppSettings.h"

namespace orvex::reports {

// Region, area, account, cell number and phone narrow the list only when set; the parent always
// applies. Each condition is added together with its value, which keeps the values in the order of
// the placeholders.
std::vector<PartyRow> partyRows(db::Connection& connection, const PartyFilter& filter, PartyOrder order)
{
    Statement s;
    // The loop below reads these columns by number, 0 to 11. A column added anywhere but at the
    // end shifts the later ones and needs the indexes changed as well.
    s.add(QStringLiteral("SELECT AccountNo, AccountTitle, AccountType, CellNo, Phone, RegionID, RegionName, AreaID,"
                         " AreaName, OpeningBal, Debit, Credit FROM vw_Accounts WHERE ParentAccount = ?"),
          filter.parent);
    if (filter.region)
        s.andWhere(QStringLiteral("RegionID = ?"), {*filter.region});
    if (filter.area)
        s.andWhere(QStringLiteral("AreaID = ?"), {*filter.area});
    if (filter.account)
        s.andWhere(QStringLiteral("AccountNo = ?"), {*filter.account});
    // Spaces alone count as no filter, so a box left with a blank in it does not restrict the
    // list.
    if (!filter.cellNo.trimmed().isEmpty())
        s.andWhere(likeCondition(QStringLiteral("CellNo")), {likePattern(filter.cellNo)});
    if (!filter.phone.trimmed().isEmpty())
        s.andWhere(likeCondition(QStringLiteral("Phone")), {likePattern(filter.phone)});
    switch (order) {
    case PartyOrder::Title:
        s.add(QStringLiteral(" ORDER BY UPPER(COALESCE(AccountTitle, '')), AccountNo"));
        break;
    // Accounts without a region or area sort under their account type, the text partyAreaShape()
    // shows for a missing region. The IDs follow the names so that two regions with the same name
    // stay separate groups.
    case PartyOrder::RegionArea:
        s.add(QStringLiteral(" ORDER BY UPPER(COALESCE(RegionName, AccountType, '')), RegionID,"
                             " UPPER(COALESCE(AreaName, AccountType, '')), AreaID,"
                             " UPPER(COALESCE(AccountTitle, '')), AccountNo"));
        break;
    }
    const db::RecordSet found = connection.query(s.sql, s.values);

    std::vector<PartyRow> rows;
    rows.reserve(std::size_t(found.recordCount()));
    for (int r = 0; r < found.recordCount(); ++r) {
        const QVariantList& f = found.row(r);
        PartyRow row;
        row.accountNo = f.at(0).toLongLong();
        row.title = f.at(1).toString();
        row.type = f.at(2).toString();
        row.cellNo = f.at(3).toString();
        row.phone = f.at(4).toString();
        // A null region leaves the key unset instead of turning it into 0, so the area shape can
        // pass on a null and not a made-up region. The area below is treated the same way.
        if (!f.at(5).isNull())
            row.regionId = f.at(5).toLongLong();
        row.regionName = f.at(6).toString();
        if (!f.at(7).isNull())
            row.areaId = f.at(7).toLongLong();
        row.areaName = f.at(8).toString();
        row.opening = f.at(9).toDouble();
        row.debit = f.at(10).toDouble();
        row.credit = f.at(11).toDouble();
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// The columns common to the phone list and Balance List A; the latter adds the balance to them.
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

// Balance List A: one finished figure per party. Zero is judged by accounts::isZero(), not by
// comparing with 0, as in the other balance shapes, so the lists agree on who is left out.
std::vector<NamedRow> partyBalanceListShape(const std::vector<PartyRow>& rows)
{
    std::vector<NamedRow> shaped;
    for (const PartyRow& row : rows) {
        if (!accounts::isZero(row.balance()))
            shaped.push_back(phoneRow(row).add(QStringLiteral("CurrentBalance"), row.balance()));
    }
    return shaped;
}

// Balance List B passes opening, credit and debit separately and no finished balance. An account
// with movements that cancel out is still dropped, because the test is on the balance.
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

// The rows for both area-wise styles. The region is given out under the Region names and again
// under the Area names, while the party's own area goes under the Sector names.
std::vector<NamedRow> partyAreaShape(const std::vector<PartyRow>& rows, SectorFallback fallback)
{
    std::vector<NamedRow> shaped;
    for (const PartyRow& row : rows) {
        if (accounts::isZero(row.balance()))
            continue;
        const QVariant regionId = row.regionId ? QVariant(*row.regionId) : QVariant();
        const QString regionTitle = row.regionName.isEmpty() ? row.type : row.regionName;
        // The area's name comes first, then the fallback. A party titled "North Store" of type
        // "Customer" without an area shows as "North Store" with SectorFallback::AccountTitle,
        // otherwise as "Customer".
        const QString sectorTitle = !row.areaName.isEmpty() ? row.areaName
                                    : fallback == SectorFallback::AccountTitle ? row.title
                                                                               : row.type;
        NamedRow named;
        named.add(QStringLiteral("PartyID"), row.accountNo)
            .add(QStringLiteral("PartyCode"), row.accountNo)
            .add(QStringLiteral("AccountNo"), row.accountNo)
            .add(QStringLiteral("PartyTitle"), row.title)
            .add(QStringLiteral("OpeningBalance"), row.opening)
            .add(QStringLiteral("Debit"), row.debit)
            .add(QStringLiteral("Credit"), row.credit)
            .add(QStringLiteral("RegionID"), regionId)
            .add(QStringLiteral("RegionTitle"), regionTitle)
            .add(QStringLiteral("AreaID"), regionId)
            .add(QStringLiteral("AreaTitle"), regionTitle)
            .add(QStringLiteral("SectorID"), row.areaId ? QVariant(*row.areaId) : QVariant())
            .add(QStringLiteral("SectorTitle"), sectorTitle);
        shaped.push_back(std::move(named));
    }
    return shaped;
}

std::vector<NamedRow> partyListRows(db::Connection& connection, Family family, const QueryOptions& query,
                                    const FilterValues& values, const settings::AppSettings& s)
{
    PartyFilter filter;
    // The query holds a pointer to a settings member, which is read here from the current
    // settings. Without one the parent is 0.
    filter.parent = query.partyParent ? s.*query.partyParent : 0;
    filter.region = values.region.key;
    filter.area = values.area.key;
    filter.account = values.account;
    filter.cellNo = values.cell;
    filter.phone = values.phone;
    // The area-wise styles need parties of one region and area next to each other; the other
    // styles are plain lists by title.
    const bool byArea = family == Family::PartyAreaSummary || family == Family::PartyAreaDetail;
    const std::vector<PartyRow> rows = partyRows(connection, filter, byArea ? PartyOrder::RegionArea : PartyOrder::Title);
    switch (family) {
    case Family::PartyPhones:
        return partyPhoneShape(rows);
    case Family::PartyBalancesA:
        return partyBalanceListShape(rows);
    case Family::PartyBalancesB:
        return partyBalanceShape(rows);
    case Family::PartyAreaSummary:
    case Family::PartyAreaDetail:
        return partyAreaShape(rows, query.sectorByTitle ? SectorFallback::AccountTitle : SectorFallback::AccountType);
    // A family that is not a party list gets no rows, though the accounts have already been
    // queried by then.
    default:
        return {};
    }
}

} // namespace orvex::reports
