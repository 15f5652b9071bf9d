#pragma once

#include "FilterValues.h"
#include "ReportScreenConfig.h"
#include "RowShapes.h"

#include <QHash>

#include <vector>

namespace orvex::db {
class Connection;
}
namespace orvex::settings {
struct AppSettings;
}

namespace orvex::reports {

// The rows of a stock or item style, for the stock ledger the item's
// quantity before the period, and the names of the columns that hold
// something other than their design names say (design column -> name).
struct StockRun {
    std::vector<NamedRow> rows;
    double opening = 0;
    QHash<QString, QString> sourceNames;
};

// Stock is the item lines on the purchase and sale accounts: quantity and
// bonus in on the debit side, out on the credit side. Families StockQuantity,
// StockAmount, StockSales and StockReOrder read every item that passes the
// item filters (an item without lines has zeros); StockLedger and
// BatchSummary one item's lines or its batches; GrossProfitAverage and
// GrossProfitLast the net sales per item; RateList and RateListPlain the items.
StockRun stockRows(db::Connection& connection, Family family, const FilterValues& values,
                   const settings::AppSettings& s);

// The stock filter's test on a balance (by its position in Cbo_All: every
// balance, not 0, above 0, below 0, 0), the balance taken at 4 places.
bool passesStockFilter(int stockFilter, double balance);

} // namespace orvex::reports
