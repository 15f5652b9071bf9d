#pragma once

class QAbstractButton;

namespace orvex::ui {

// The button's access key (Alt and its underlined letter) clicks it at once.
// Left to itself a button shows pressed for a tenth of a second before its
// click, a wait added to every run of a report.
void clickAtOnceOnAccessKey(QAbstractButton* button);

} // namespace orvex::ui
