/*
 * Lets the user pick the printer for the run and stores its name through
 * report::setChosenPrinterName. ShowPrinterSetup asks the replacement dialog if one is set,
 * otherwise systemDialog. Both answer in three ways: no value for cancelled, an empty name for
 * something that is no printer, or the name to store.
 */
#include "PrinterSetup.h"

#include "platform/report/PrinterChoice.h"
#include "platform/ui/Messages.h"

#include <QPrintDialog>
#include <QPrinter>

namespace orvex::shell {

namespace {

const QString kTitle = QStringLiteral("Printer Setup");

std::optional<QString> systemDialog(const QString& current, QWidget* parent)
{
    std::unique_ptr<QPrinter> printer = report::openPrinter(current);
    // With no printer to open under the current name, the dialog starts on a default-constructed
    // QPrinter.
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(kTitle);
    // The printers only: a file is no printer every print could go to.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (printer->outputFormat() != QPrinter::NativeFormat || printer->printerName().isEmpty())
        return QString();
    return printer->printerName();
}

PrinterSetupDialog& replacement()
{
    // Made on first use, so setPrinterSetupDialog can be called at any time, even during static
    // initialisation.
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
        if (!chosen)
            return;
        if (chosen->isEmpty()) {
            ui::messages().info(
                QStringLiteral("A file cannot be the default printer. Only an installed printer can."), kTitle);
            return;
        }
        report::setChosenPrinterName(*chosen);
    } catch (...) {
        // The dialog's failure changes nothing.
    }
}

void setPrinterSetupDialog(PrinterSetupDialog dialog) { replacement() = std::move(dialog); }

} // namespace orvex::shell
