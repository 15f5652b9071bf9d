#pragma once

#include "catalogue/CodeTitleTable.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace orvex::db {
class Connection;
}

namespace orvex::parties {

// The four kinds of party. Each is a detail account under the parent account
// that the configuration names for its kind.
enum class PartyKind { Customer, Supplier, Salesman, Transporter };

// The configured parent account of the kind (the settings in use).
qint64 partyParent(PartyKind kind);
// "ASSESTS" for customers, "LIABILITIES" for the others.
QString partyAccountType(PartyKind kind);
// Customers and suppliers are placed in an area.
bool partyHasArea(PartyKind kind);
// The columns beyond code, titles and flag that the kind's screen keeps, in
// the screen's order.
QStringList partyColumns(PartyKind kind);

// The accounts a party screen keeps, as a code-and-title table: the account
// number is both key and code and is taken again inside the save's
// transaction; a new account is a level-3 detail account kept by the system,
// with a zero opening row in `sessionId`; an update gives an account without
// any opening row one in `sessionId`; a delete removes its opening rows.
// No title is compared: two parties may have the same title. The fixed cash
// parties are refused inside every write.
catalogue::CodeTitleTable partyTable(PartyKind kind, qint64 parent, qint64 sessionId);

// The cash-sale customer and the cash-purchase party: the documents rely on
// their numbers, so the party screens never change or delete them.
bool isFixedParty(qint64 accountNo);
QString fixedPartyText();

enum class PartyDeleteBlock { None, Fixed, Postings, OpeningBalance };

// Why an account must not be deleted: a fixed party, posting lines in any
// session, or a non-zero opening balance in any session (in that order).
PartyDeleteBlock partyDeleteBlock(db::Connection& connection, qint64 accountNo);
QString partyDeleteText(PartyDeleteBlock block, qint64 accountNo, const QString& title);

} // namespace orvex::parties
