#pragma once

#include <QDate>
#include <QtGlobal>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// Accounts the documents rely on by number, whatever the configuration says.
inline constexpr qint64 CashAccountNo = 110001;          // cash in hand when there is no configuration row
inline constexpr qint64 CashSaleCustomerNo = 130001;     // its sales post to the cash account
inline constexpr qint64 CashPurchasePartyNo = 230001;    // its purchases post to the cash account

// The login type whose rights grant every action.
inline constexpr int AdministratorLoginTypeId = 1;
// Login names and login type names are stored scrambled at this length.
inline constexpr int LoginTextLength = 50;

// Fills a new, empty database: the chart's group accounts, the fixed and the
// configured accounts with their zero opening rows, the current session (the
// calendar year of `today`), the configuration row, the company row, the login
// types with their rights (LoginTypeSeed) and the delete guard's
// relationships. The rights objects are a step of their own (DatabaseSteps),
// and the administrator login is made when its password is set at the first
// start. Runs inside the caller's transaction; every value is bound.
void seedNewDatabase(db::Connection& db, const QDate& today);

} // namespace orvex::settings
