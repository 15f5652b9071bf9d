#pragma once

#include "FilterValues.h"
#include "ReportScreenConfig.h"
#include "RowShapes.h"

#include <QString>

#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::reports {

// One account of a trial balance, with its real opening (whatever the
// opening column is to show).
struct TrialRow {
    qint64 accountNo = 0;
    QString title;
    double opening = 0;
    double debit = 0;
    double credit = 0;
    double closing() const { return opening + debit - credit; }
};

// The title of an account number the chart does not hold.
QString missingAccountTitle();

// The trial balance rows for a session and period: every detail account of
// the chart (discontinued ones included) and every other account number with
// an opening, debit or credit that is not zero; with "Show All Accounts"
// clear only those whose closing is not zero. On the subsidiary sheet
// (groupChildren) only the chosen group's direct detail children. Ordered by
// number, or by title (letter case aside, then number).
std::vector<TrialRow> trialBalanceRows(db::Connection& connection, const FilterValues& values,
                                       const QueryOptions& options);

// The listed rows and, apart, the accounts left out for a nil closing that
// have an opening, debit or credit (with "Show All Accounts" ticked: none).
struct TrialBalance {
    std::vector<TrialRow> rows;
    std::vector<TrialRow> notListed;
};
TrialBalance trialBalance(db::Connection& connection, const FilterValues& values, const QueryOptions& options);

// The figures rpt_TrialBalanceReport2 prints on its line for the accounts not
// listed, in its parameter order: their count, opening Dr and Cr, debit,
// credit, closing Dr and Cr, each side summed account by account. The
// opening counts only when "Include Previous Bal." is ticked, as on the rows.
std::vector<QVariant> notListedFigures(const std::vector<TrialRow>& notListed, bool includeBalance);

// The rows as rpt_TrialBalanceReport2 takes them: the opening column carries
// the opening only when "Include Previous Bal." is ticked.
std::vector<NamedRow> trialBalanceShape(const std::vector<TrialRow>& rows, bool includeBalance);

} // namespace orvex::reports
