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

// The rows as the profit and loss designs take them: the opening column
// carries the opening only when "Include Previous Bal." is ticked.
std::vector<NamedRow> profitLossShape(const std::vector<StatementRow>& rows, bool includeBalance);

} // namespace orvex::reports
