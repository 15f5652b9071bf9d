#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

namespace orvex::report {

// The printer every print of the run goes to, as chosen in printer set-up:
// printing at once and the viewer's Print alike. Empty until one is chosen,
// which means the system's default printer.
QString chosenPrinterName();
void setChosenPrinterName(const QString& name);

// Opens an installed printer by name, in high resolution; an empty name opens
// the system's default printer. nullptr when there is no such printer.
std::unique_ptr<QPrinter> openPrinter(const QString& name);

// Replaces how printers are opened: tests have no printer and hand out one
// that writes a PDF file. An empty function restores the system's printers.
using PrinterOpener = std::function<std::unique_ptr<QPrinter>(const QString& name)>;
void setPrinterOpener(PrinterOpener opener);

} // namespace orvex::report
