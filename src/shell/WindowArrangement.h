#pragma once

class QMdiArea;

namespace orvex::shell {

// The Window menu's arrangements of the open screens.
void tileHorizontally(QMdiArea* area);   // one above the other, full width
void tileVertically(QMdiArea* area);     // side by side, full height
void arrangeIcons(QMdiArea* area);       // minimised screens in a row along the bottom

} // namespace orvex::shell
