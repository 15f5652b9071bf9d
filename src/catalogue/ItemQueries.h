#pragma once

#include "accounts/PostingQueries.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::catalogue {

// The settings the stock figures are read under: the accounts that carry
// the purchase-side and sale-side item lines (together every stock movement)
// and whether quantities are shown as packs and loose units.
struct StockSettings {
    qint64 purchaseAccount = 0;
    qint64 saleAccount = 0;
    bool packsAndUnits = false;
};

// Stock is never stored: it is the quantity (with the bonus) of the item
// lines on the two stock accounts, in on the debit side and out on the
// credit side, within one session. Each query reads at most one row.

// The average rate of the item's purchase-invoice lines in the session; 0
// when there is none.
double avgPurchaseRate(db::Connection& connection, qint64 sessionId, qint64 itemId);

// The item with the barcode (when one is given) or else the code, of the
// group type when one is given ("1": item groups); 0 when none. A code that
// is not a whole number finds nothing.
qint64 findItemID(db::Connection& connection, const QString& itemCode, const QString& itemType,
                  const QString& barCode);

// The item's code as text; empty when there is no such item.
QString itemCodeOf(db::Connection& connection, qint64 itemId);

// The batch of the item's latest purchase invoice (the later document on the
// same date); "." when it was never bought.
QString lastBatchNo(db::Connection& connection, qint64 itemId);

// The rate of the item's latest sale invoice to the party (the later
// document on the same date); empty when there is none.
QString lastSaleRate(db::Connection& connection, qint64 itemId, qint64 partyAccount);

// The discount percentage of the item's latest sale invoice, to the party
// when one above 0 is given, else to anyone; 0 when there is none.
double lastDiscount(db::Connection& connection, qint64 itemId, qint64 partyAccount);

// The item's stock in the session; only lines dated before the as-of day
// unless allDates. This is the figure to compute with (the stock ledger's
// opening): StockBalanceText is for showing only. A document being edited
// leaves all of its own lines out when its id is given as excludedVoucherId.
double stockBalance(db::Connection& connection, const StockSettings& settings, qint64 sessionId, qint64 itemId,
                    const QDate& asOf, bool allDates, qint64 excludedVoucherId = 0);

// stockBalance of several items read at once, under the same rules: every
// item asked for is in the answer (0 for one without stock or unknown).
QHash<qint64, double> stockBalances(db::Connection& connection, const StockSettings& settings, qint64 sessionId,
                                    const QList<qint64>& itemIds, const QDate& asOf, bool allDates,
                                    qint64 excludedVoucherId = 0);

// The one statement stockBalance and stockBalanceText run: the item's InUnit
// and Balance, no row when there is no such item. The benchmarks read its plan.
accounts::Statement stockBalanceStatement(const StockSettings& settings, qint64 sessionId, qint64 itemId,
                                          const QDate& asOf, bool allDates, qint64 excludedVoucherId = 0);

// The same balance for showing: "0" for none, packs and loose units when the
// settings say so and the item has a pack size, else the plain number.
QString stockBalanceText(db::Connection& connection, const StockSettings& settings, qint64 itemId,
                         const QDate& asOf, qint64 sessionId, bool allDates, qint64 excludedVoucherId = 0);

// Whole packs and the loose units left, "2-1" for 25 in packs of 12; a pack
// size of 0 gives the plain quantity.
QString packsAndUnits(double quantity, double packSize);

// The stock accounts and the packs-and-units choice of the settings state.
StockSettings stockSettingsOf(const settings::AppSettings& settings);

} // namespace orvex::catalogue
