#pragma once

#include "FilterValues.h"
#include "ReportScreenConfig.h"
#include "RowShapes.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}
namespace orvex::settings {
struct AppSettings;
}

namespace orvex::reports {

// What the party lists narrow their rows by, beyond the parent account.
struct PartyFilter {
    qint64 parent = 0;
    std::optional<qint64> region;
    std::optional<qint64> area;
    std::optional<qint64> account;
    QString cellNo;   // typed text, "contains"
    QString phone;
};

// One party of a list with its figures of the session: the opening and every
// debit and credit line, each on its own side.
struct PartyRow {
    qint64 accountNo = 0;
    QString title;
    QString type;
    QString cellNo;
    QString phone;
    std::optional<qint64> regionId;
    QString regionName;
    std::optional<qint64> areaId;
    QString areaName;
    double opening = 0;
    double debit = 0;
    double credit = 0;
    double balance() const { return opening + debit - credit; }
};

// The order of a party list.
enum class PartyOrder {
    Title,        // by title, letter case aside, then number
    RegionArea,   // by region, then area (the account type where either is missing), then title
};

// The parent's direct children narrowed by the filter, with their figures in
// the current session, read from vw_Accounts in one statement.
std::vector<PartyRow> partyRows(db::Connection& connection, const PartyFilter& filter,
                                PartyOrder order = PartyOrder::Title);

// "Phone List" as rpt_CustomerList takes it: every party.
std::vector<NamedRow> partyPhoneShape(const std::vector<PartyRow>& rows);
// "Balance List A" as rpt_CustomerListA takes it: the parties whose balance
// is not zero, with that balance (a debit balance positive).
std::vector<NamedRow> partyBalanceListShape(const std::vector<PartyRow>& rows);

// "Balance List B" as rpt_TrialBalanceReport2 takes it: the parties whose
// balance is not zero, debits as debits and credits as credits.
std::vector<NamedRow> partyBalanceShape(const std::vector<PartyRow>& rows);

// What the area designs' sector level shows for a party without an area.
enum class SectorFallback { AccountTitle, AccountType };

// "Area Wise Summrazie" and "Area Wise Detail" as rpt_AreaWiseSummarize and
// rpt_AreaWiseDetail take them: the parties whose balance is not zero, debits
// as debits and credits as credits, under three levels: the region (its name,
// or the account type without one) on both the region and the area level, and
// the party's area on the sector level (without one: the fallback).
std::vector<NamedRow> partyAreaShape(const std::vector<PartyRow>& rows, SectorFallback fallback);

// The rows of a party list style: the parties under the style's parent that
// the panel's region, area, party, cell and phone filters keep, shaped for
// the style's design.
std::vector<NamedRow> partyListRows(db::Connection& connection, Family family, const QueryOptions& query,
                                    const FilterValues& values, const settings::AppSettings& s);

} // namespace orvex::reports
