#pragma once

#include "FilterValues.h"
#include "ReportScreenConfig.h"

#include <QString>

namespace orvex::reports {

// Dates as the captions write them: "05-Feb-2024", in English.
QString captionDate(const QDate& date);

// The filter caption: each part whose filter is set, joined by ", ", then
// the date part (" From: d1 To d2", or the date word and d1 when the two
// dates are the same day).
QString buildCaption(const CaptionSpec& wanted, const FilterValues& values, const QString& start = {});

} // namespace orvex::reports
