#pragma once

#include "FilterValues.h"
#include "RowShapes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::reports {

// One detail account of a statement with its figures at From and for the
// period (the trial balance's figures).
struct StatementRow {
    qint64 accountNo = 0;
    QString title;
    QString type;
    std::optional<qint64> parent;
    QString parentTitle;   // empty when the parent row is missing
    double opening = 0;
    double debit = 0;
    double credit = 0;
    double closing() const { return opening + debit - credit; }
};

// The account types of the statements' parts.
QStringList profitLossTypes();     // REVENUES, EXPENSES
QStringList assetTypes();          // ASSESTS
QStringList liabilityTypes();      // LIABILITIES, CAPITAL, EQUITY

// Every 'Detail' account of the chart whose type is one of `types` (a row of
// zeros when it has no figure), an account with a missing parent kept with an
// empty parent title. Ordered by number.
std::vector<StatementRow> statementRows(db::Connection& connection, const FilterValues& values,
                                        const QStringList& types);
// The same for several parts at once, from one pass over the figures.
std::vector<std::vector<StatementRow>> statementParts(db::Connection& connection, const FilterValues& values,
                                                      const std::vector<QStringList>& parts);

// The balance sheet's parts, each ordered by number.
struct BalanceSheetParts {
    std::vector<StatementRow> assets;
    std::vector<StatementRow> liabilities;   // liabilities, capital and equity
    std::vector<StatementRow> profitLoss;    // revenues and expenses
};
BalanceSheetParts balanceSheetParts(db::Connection& connection, const FilterValues& values);

// The number and title of the current profit or loss row.
constexpr qint64 kCurrentProfitAccount = 290099;
QString currentProfitTitle();

// The rows as the profit and loss designs take them: the opening column
// carries the opening only when "Include Previous Bal." is ticked.
std::vector<NamedRow> profitLossShape(const std::vector<StatementRow>& rows, bool includeBalance);

// The flat balance sheet: the asset rows, the liability and capital rows,
// then the current profit or loss (the revenue and expense figures summed)
// filed under the equity account.
std::vector<NamedRow> balanceSheetFlatShape(const BalanceSheetParts& parts, qint64 equityAccount);

// The composite balance sheet: its main rows (every account of the parts)
// and the rows of its three sub-reports by name, the asset and the liability
// parts group by group (by group title, then account title).
struct CompositeRows {
    std::vector<NamedRow> main;
    std::vector<std::pair<QString, std::vector<NamedRow>>> subreports;
};
CompositeRows balanceSheetComposite(const BalanceSheetParts& parts, const QString& companyName);

} // namespace orvex::reports
