#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace orvex::shell {

// The printer set-up dialog; the printer chosen there is the one every print
// of the run goes to (report::chosenPrinterName). Cancelling or a failure of
// the dialog changes nothing and shows nothing; a choice that is no printer
// (a file) changes nothing and the clerk is told so.
void ShowPrinterSetup(QWidget* parent = nullptr);

// The dialog itself: opens on the printer `current` (empty for the system's
// default), offering the installed printers, and answers the printer chosen,
// an empty name when what was chosen is no printer, or nothing when
// cancelled. Replaceable (tests); an empty function restores the system's
// dialog.
using PrinterSetupDialog = std::function<std::optional<QString>(const QString& current, QWidget* parent)>;
void setPrinterSetupDialog(PrinterSetupDialog dialog);

} // namespace orvex::shell
