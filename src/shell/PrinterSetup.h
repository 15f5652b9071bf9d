#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvex::shell {

// The printer set-up dialog; the printer chosen there is the one the run
// prints on. Cancelling or a failure of the dialog changes nothing and shows
// nothing.
void ShowPrinterSetup(QWidget* parent = nullptr);

// The printer chosen in the set-up dialog, empty for the system's default.
QString runPrinterName();

// Replaces the dialog (tests): the function is run instead of it.
void setPrinterSetupDialog(std::function<void()> dialog);

} // namespace orvex::shell
