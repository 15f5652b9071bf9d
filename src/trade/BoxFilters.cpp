/*
 * Translates a box's configured filter into the platform's number filter and installs it; a box
 * with None is left as it is.
 */
#include "BoxFilters.h"

#include "platform/ui/NumberFilter.h"

namespace orvex::trade {

void applyBoxFilter(QLineEdit* box, BoxFilter filter)
{
    switch (filter) {
    case BoxFilter::None:
        return;
    case BoxFilter::Strict:
        ui::installNumberFilter(box, ui::NumberFilter::Strict);
        return;
    case BoxFilter::PointTolerant:
        ui::installNumberFilter(box, ui::NumberFilter::PointTolerant);
        return;
    }
}

} // namespace orvex::trade
