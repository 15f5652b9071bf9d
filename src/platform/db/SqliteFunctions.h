#pragma once

#include <QSqlDatabase>

namespace orvex::db {

// Gives an open SQLite connection the functions the program's statements
// share with PostgreSQL: TRANSLATE(text, from, to), as PostgreSQL has it
// (each character of `from` in the text becomes the character at the same
// place in `to`, or goes when `to` is shorter; NULL gives NULL). Throws
// DbError when the driver offers no SQLite handle.
void addSqliteFunctions(QSqlDatabase& database);

} // namespace orvex::db
