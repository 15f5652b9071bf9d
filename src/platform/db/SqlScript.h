#pragma once

#include <QString>
#include <QStringList>

namespace orvex::db {

// Splits a script into statements at ';', leaving semicolons inside quotes
// and comments alone. Empty statements and pure comments are dropped.
QStringList splitSqlScript(const QString& script);

} // namespace orvex::db
