#pragma once

#include <QString>
#include <QVariantList>

namespace orvex::db {

class Connection;
class RecordSet;

// A chooser's rows summed up in a few figures read in one pass on the
// server: how many, the highest and the sum of the keys, and the length of
// all the texts. While the figures stay the same the list shown is taken to
// be the same, so it need not be read and built again; a row added, removed,
// discontinued or renamed to another length changes them. `selectSql` is the
// list's query without its ORDER BY.
QVariantList listSignature(Connection& connection, const QString& selectSql, const QVariantList& params,
                           const QString& keyColumn, const QString& textColumn);

// The same figures worked out from the list's rows already read, so a list
// read whole needs no second trip to the server for them.
QVariantList rowsSignature(const RecordSet& rows, const QString& keyColumn, const QString& textColumn);

} // namespace orvex::db
