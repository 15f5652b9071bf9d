#pragma once

#include "ReportDesign.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace orvex::report {

// A record-set value read as the column's kind. A value that cannot be read as
// that kind is kept as it came (a caller may deliver a text where the design
// has a number) and an empty text reads as empty.
QVariant fieldValue(const QVariant& raw, ValueKind kind);

// A parameter value read as the parameter's kind; nothing when it is not of
// that kind.
std::optional<QVariant> parameterValue(const QVariant& raw, ValueKind kind);

// The text a value prints as: numbers with their decimals and thousands
// separators, whole numbers plain, dates by the format, yes/no as "Yes"/"No".
QString formatValue(const QVariant& value, const ValueFormat& format, int decimals);
// The most characters formatValue can give a number in that format (sign,
// digits, separators, decimals), without formatting it; nothing for any
// other value or a format with a prefix or suffix.
std::optional<int> longestNumberText(const QVariant& value, const ValueFormat& format, int decimals);

// A number with fixed decimals and thousands separators ("1,234.50").
QString formatNumber(double value, int decimals, bool thousands = true);

} // namespace orvex::report
