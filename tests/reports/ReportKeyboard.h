#pragma once

// A report screen on the corner shop's books, opened by its menu key through
// the rights gate and driven by keys only, headless.
#include "ReportFixture.h"
#include "ReportScreenSession.h"

namespace orvex::test {

using ReportPrintFolder = PdfPrintFolder;
using ReportKeyboardTest = ReportScreenSession<ReportTest>;

} // namespace orvex::test
