#pragma once

#include <QString>

#include <vector>

namespace orvex::common {

// The declared length, in characters, of one sized text column.
struct ColumnLength {
    const char* table;
    const char* column;
    int length;
};

// Every sized text column of the schema. PostgreSQL holds a column to its
// length; SQLite would keep any text, so the rules hold both to it.
const std::vector<ColumnLength>& columnLengths();

// The length of a column (names compared ignoring case); 0 when the column
// is not a sized text column.
int columnLength(const QString& table, const QString& column);

} // namespace orvex::common
