#include "PrinterSetup.h"

#include "platform/report/PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>

namespace orvex::shell {

namespace {

std::optional<QString> systemDialog(const QString& current, QWidget* parent)
{
    std::unique_ptr<QPrinter> printer = report::openPrinter(current);
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // "Print to file" names no printer: nothing to remember.
    if (printer->outputFormat() != QPrinter::NativeFormat || printer->printerName().isEmpty())
        return std::nullopt;
    return printer->printerName();
}

PrinterSetupDialog& replacement()
{
    static PrinterSetupDialog dialog;
    return dialog;
}

} // namespace

void ShowPrinterSetup(QWidget* parent)
{
    try {
        const QString current = report::chosenPrinterName();
        const std::optional<QString> chosen =
            replacement() ? replacement()(current, parent) : systemDialog(current, parent);
        if (chosen)
            report::setChosenPrinterName(*chosen);
    } catch (...) {
        // The dialog's failure changes nothing.
    }
}

void setPrinterSetupDialog(PrinterSetupDialog dialog) { replacement() = std::move(dialog); }

} // namespace orvex::shell
