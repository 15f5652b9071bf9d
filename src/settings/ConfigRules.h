#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

struct ConfigField;

// Values of the configuration row by column name, in their stored form (a
// null QVariant is "no value").
using ConfigValues = QHash<QString, QVariant>;

struct ConfigRow {
    bool exists = false;
    ConfigValues values;   // every column the configuration screen shows
};

// The first configuration row as stored.
ConfigRow readConfigRow(db::Connection& connection);

// A value the configuration refuses, with the message that says why.
struct ConfigProblem {
    QString column;
    QString message;
};

// Decimal places: a whole number from 0 to 6.
inline constexpr int kMaxDecimalPlaces = 6;

// Checks the values about to be written: the number of decimal places, and
// that every account number given names an existing account.
std::optional<ConfigProblem> checkConfig(db::Connection& connection, const ConfigValues& values);

// Writes the values in one statement: when the row exists only the given
// columns change (other workstations' changes to other fields stay); when it
// does not, one row is added with the given values and the table's defaults
// for the rest. Column names come from the field table only.
void saveConfig(db::Connection& connection, const ConfigValues& values);

// The title of an account, or nothing when no account has that number.
std::optional<QString> accountTitleOf(db::Connection& connection, qint64 accountNo);

// The number a number box's text begins with (0 when none), as the screen
// stores it: "12.5x" is 12.5, "abc" is 0.
double leadingNumber(const QString& text);

} // namespace orvex::settings
