#pragma once

#include "TradeLine.h"
#include "accounts/DocumentSave.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::catalogue {
struct StockSettings;
}

namespace orvex::trade {

// What the stock test says of a line.
struct StockVerdict {
    enum Kind { Pass, Ask, Refuse } kind = Pass;
    QString text;   // the question or the refusal
};

// The quantity a line takes from stock: what it sells and what it gives free.
inline double stockNeeded(const TradeLine& line) { return line.qty + line.bonus; }

// The answer of the CheckStockQTY setting for a line that needs `needed`
// where `available` is left: 1 asks whether to sell into negative stock,
// 2 refuses, anything else passes.
StockVerdict stockVerdict(int checkStockQty, double available, double needed, const QString& itemTitle);

// The quantity the other grid rows of the item already take (the row at
// `exceptRow` left out; -1 for none).
double takenByOtherRows(const std::vector<TradeLine>& grid, qint64 itemId, int exceptRow = -1);

// Every row whose item the stock cannot cover once the rows above it of the
// same item have taken theirs. `available` gives the item's stock without any
// line of this document. Rows in grid order, each with its verdict.
struct RowVerdict {
    int row;
    StockVerdict verdict;
};
std::vector<RowVerdict> checkAllRows(const std::vector<TradeLine>& grid, int checkStockQty,
                                     const std::function<double(qint64 itemId)>& available);

// The check before a save: checkAllRows against the stock of every row's item
// as it stands now (every date of the session, the document's own lines left
// out when `excludedVoucherId` is above 0), read in one statement. Reads
// nothing when the setting checks no stock.
std::vector<RowVerdict> checkAllRowsAtSave(db::Connection& connection, const catalogue::StockSettings& stock,
                                           qint64 sessionId, int checkStockQty, const std::vector<TradeLine>& grid,
                                           const QDate& date, qint64 excludedVoucherId);

// A save refused inside its transaction because a row's stock is short under
// the setting that stops entry; nothing was written. The text is the refusal.
class ShortStockError : public accounts::DocumentSaveError {
public:
    using DocumentSaveError::DocumentSaveError;
};

// The check of the setting that stops entry, run inside the save's
// transaction so that no other save can take the same stock between the check
// and the commit: the rows' items are locked (in a fixed order), their stock
// read once more as other saves committed it, and the first short row throws
// ShortStockError with its refusal.
void refuseShortStock(db::Connection& connection, const catalogue::StockSettings& stock, qint64 sessionId,
                      const std::vector<TradeLine>& grid, const QDate& date, qint64 excludedVoucherId);

} // namespace orvex::trade
