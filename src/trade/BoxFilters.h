#pragma once

#include "ScreenConfig.h"

class QLineEdit;

namespace orvex::trade {

// Lets into the box only the keys its filter accepts.
void applyBoxFilter(QLineEdit* box, BoxFilter filter);

} // namespace orvex::trade
