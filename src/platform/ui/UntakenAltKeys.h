#pragma once

class QKeyEvent;
class QObject;

namespace orvex::ui {

// Alt with a letter or digit is an access key. The shortcut system sees it
// first (a button, a caption, a menu title or a menu entry takes it there);
// one that nothing took reaches the focused control as a plain key press,
// and Qt's boxes would type its letter into a code or a title. A filter on
// the application's events makes every box, chooser, spin and date box
// and multi-line box let such a key go by unused, as any key they do not
// take goes on to their parents. AltGr is no access key: it types as the
// keyboard says (the euro sign, another layout's letters). Made for
// installKeyFilters() (ApplicationFilter.h), which installs it.
QObject* makeUntakenAltKeysFilter(QObject* owner);

// Whether a key press reaching a control is an Alt+letter or Alt+digit (not
// AltGr) that nothing took.
bool isUntakenAltKey(const QKeyEvent* key);

} // namespace orvex::ui
