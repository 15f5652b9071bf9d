#pragma once

#include "trade/PrintFamilies.h"

namespace orvex::db {
class Connection;
class RecordSet;
}

namespace orvex::sales {

// A sale order's lines for the sale invoice designs: read from VW_Orders with
// the company's pictures, under the columns a sale invoice's lines are
// fetched with (trade::printRowColumns). What an order does not have (tax,
// discount, expense, cash, balance, batch) is 0 or empty; the party's contact
// is its cell and phone numbers. In the order of entry; none without an item.
db::RecordSet orderPrintRows(db::Connection& connection, qint64 orderId);

// What an order's print changes in the sale invoice's shaping of a row: the
// order's own column names, no deliverer and no batch.
void shapeOrderRow(const trade::PrintSourceRow& source, int style, trade::ShapedRow& row);

} // namespace orvex::sales
