#pragma once

#include <QString>

#include <functional>

namespace orvex::ui {

// Panel 2 of the main window's status bar, for screens below the shell: the
// main window registers its writer at start; without one the text is only
// kept (tests read it back).
using MainStatusWriter = std::function<void(const QString&)>;
void setMainStatusWriter(MainStatusWriter writer);
void setMainStatusText(const QString& text);
// The last text written.
QString mainStatusText();

} // namespace orvex::ui
