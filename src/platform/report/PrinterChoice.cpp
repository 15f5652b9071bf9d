/*
 * Keeps the run's chosen printer name and opens printers by name, through a replacement opener if
 * one is set. openPrinter() does not consult the choice itself: the caller passes it in.
 */
#include "PrinterChoice.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace orvex::report {

namespace {

QString& chosenName()
{
    static QString name;
    return name;
}

PrinterOpener& replacedOpener()
{
    static PrinterOpener opener;
    return opener;
}

std::unique_ptr<QPrinter> openInstalledPrinter(const QString& name)
{
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    // Covers both an unknown name and a system without a default printer.
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

QString chosenPrinterName() { return chosenName(); }

// A name of blanks only becomes empty, meaning the default printer.
void setChosenPrinterName(const QString& name) { chosenName() = name.trimmed(); }

std::unique_ptr<QPrinter> openPrinter(const QString& name)
{
    if (replacedOpener())
        return replacedOpener()(name);
    return openInstalledPrinter(name);
}

void setPrinterOpener(PrinterOpener opener) { replacedOpener() = std::move(opener); }

} // namespace orvex::report
