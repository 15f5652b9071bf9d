#pragma once

#include "trade/PrintFamilies.h"
#include "trade/ScreenConfig.h"

#include <QString>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::sales {

// The names and category of the newest walk-in sale invoice or return that
// carries the reference number exactly as typed; none when no walk-in
// document carries it (documents of other screens and kinds never count).
std::optional<trade::WalkInFill> fillFromRefNo(db::Connection& connection, const QString& refNo);

// How the walk-in screens print: the walk-in names (after the screen's two
// labels, "Patient: " and "Father: ") in place of the party's address; on
// invoice print A and the Urdu invoice the reference number and category in
// place of the salesmen; the line's own batch and the invoice discount
// percent on the invoice styles.
trade::PrintRowShaper walkInPrintShaper(const QString& nameLabel, const QString& fatherLabel);

} // namespace orvex::sales
