#pragma once

#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::stock {

// The checks an item tool makes when it comes up: there must be a session
// and at least one item. Says why not (`noItemsText` for an empty catalogue)
// and answers false; the screen then closes.
bool itemToolCanStart(db::Connection& connection, const QString& noItemsText);

} // namespace orvex::stock
