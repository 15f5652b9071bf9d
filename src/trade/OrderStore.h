#pragma once

#include "DocumentStore.h"

namespace orvex::trade {

// Sale orders: one Orders row and its OrderDetails lines, numbered "SO-n"
// over the whole session and never posted. Each write is one transaction
// under the kind's lock, so two workstations never save the same number.
// DocumentStore calls these for the order kind.

SavedTradeDocument saveNewOrder(db::Connection& connection, const StoreConfig& config, const DocumentValue& document,
                                const SaveContext& context);
// Throws accounts::DocumentGoneError when the order was deleted meanwhile.
void updateOrder(db::Connection& connection, const StoreConfig& config, qint64 id, const DocumentValue& document);
void removeOrder(db::Connection& connection, const StoreConfig& config, qint64 id);
std::optional<LoadedDocument> loadOrder(db::Connection& connection, const StoreConfig& config, qint64 id);

} // namespace orvex::trade
