#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace orvex::accounts {

// The statements behind the balances, as they are run; the benchmarks read
// their plans to check that each one is served by an index.
struct Statement {
    QString sql;
    QVariantList params;
};

// COUNT(*), the debit total and the credit total of an account's lines in a
// session; before a day when `before` is valid, without one document when
// `excludedVoucherId` is above 0.
Statement lineTotalsStatement(qint64 accountNo, qint64 sessionId, const QDate& before, qint64 excludedVoucherId);

// The account's opening balance of the session (no row when it has none).
Statement openingBalanceStatement(qint64 accountNo, qint64 sessionId);

// lineTotalsStatement with the opening balance (null when there is none) as a
// fourth column: what accountBalance runs.
Statement balanceStatement(qint64 accountNo, qint64 sessionId, const QDate& before, qint64 excludedVoucherId);

struct NumberingScope;
// The query that reads the highest number of a kind (see nextVoucherNo).
Statement nextVoucherNoStatement(const QString& prefix, const NumberingScope& scope);

} // namespace orvex::accounts
