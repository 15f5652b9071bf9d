#pragma once

#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// The checks the opening-balance and posting-transfer screens make when they
// first come up: there must be a session and at least one account. Says why
// not (`noAccountsText` for an empty chart) and answers false; the screen
// then closes.
bool screenCanStart(db::Connection& connection, const QString& noAccountsText);

} // namespace orvex::accounts
