#pragma once

#include <QString>
#include <QtGlobal>

namespace orvex::db {
class Connection;
}

namespace orvex::common {

// The delete guard. Reads the TableRelationships rows of the table and key
// column (both compared in capitals) and counts, for each, the rows of the
// referring table whose column holds the key value. When any are found it
// shows their messages in one critical box, each line after a line break
// (so the box starts with an empty line), and answers true: the delete must
// not go on. The message text is also handed back.
//
// The referring table and column names come from a table, so they are used
// only after they are found in the database's own catalogue; a name that is
// not there fails with DbError (the delete does not go on).
bool checkReferences(db::Connection& connection, const QString& table, const QString& keyColumn, qint64 keyValue,
                     QString* message = nullptr);

// The same guard for rules that report a refusal themselves: the text that
// checkReferences would show, or an empty text when nothing refers to the key.
QString referencesText(db::Connection& connection, const QString& table, const QString& keyColumn, qint64 keyValue);

// The name of a table as the database knows it, or an empty text when there
// is no such table (or view).
QString knownTable(db::Connection& connection, const QString& table);
// The name of a column of a known table as the database knows it, or empty.
QString knownColumn(db::Connection& connection, const QString& table, const QString& column);

} // namespace orvex::common
