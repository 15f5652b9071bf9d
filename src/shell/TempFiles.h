#pragma once

#include <QString>

namespace orvex::shell {

// A new empty temporary file of this run ("orvex-XXXXXX.tmp" in the system's
// temporary folder); ExitCleanup removes it. Empty when none could be made.
QString newTempFile();

// Removes the temporary files this run made, and no other file. Failures are
// ignored. Lets pending window events run once at the end.
void ExitCleanup();

} // namespace orvex::shell
