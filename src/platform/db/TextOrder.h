#pragma once

#include <QString>

namespace orvex::db {

class Connection;

// Text sorted and matched alike on both databases. Left to themselves they
// differ: PostgreSQL orders text by the database's collation and its LIKE
// heeds letter case, while SQLite orders by character codes and its LIKE
// ignores the case of a-z. Here letter case is ignored for a-z only (as
// SQLite's UPPER does), everything else is compared by character codes, and
// empty (NULL) values come first.

// The ORDER BY terms for a text column (a program constant): case ignored,
// then the text itself to break ties.
QString textOrder(const Connection& connection, const QString& column);

// The condition "column contains the bound text", case ignored; bind
// containsPattern(text) for its one parameter.
QString containsCondition(const Connection& connection, const QString& column);
// The LIKE pattern of containsCondition: the text anywhere, its own %, _ and
// \ taken as themselves.
QString containsPattern(const QString& text);

// The column with a-z as A-Z and every other character as it is, in one
// expression both databases run alike (SQLite through the TRANSLATE the
// connection adds); compare it with asciiUpper of the typed text.
QString asciiFolded(const QString& column);
// The text with a-z as A-Z, every other character as it is.
QString asciiUpper(const QString& text);

} // namespace orvex::db
