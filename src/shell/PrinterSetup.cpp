#include "PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace orvex::shell {

namespace {

QString& chosenPrinter()
{
    static QString name;
    return name;
}

std::function<void()>& replacement()
{
    static std::function<void()> dialog;
    return dialog;
}

} // namespace

void ShowPrinterSetup(QWidget* parent)
{
    if (replacement()) {
        replacement()();
        return;
    }
    try {
        QPrinter printer;
        if (!chosenPrinter().isEmpty())
            printer.setPrinterName(chosenPrinter());
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Printer Setup"));
        if (dialog.exec() == QDialog::Accepted)
            chosenPrinter() = printer.printerName();
    } catch (...) {
        // The dialog's failure changes nothing.
    }
}

QString runPrinterName() { return chosenPrinter(); }

void setPrinterSetupDialog(std::function<void()> dialog) { replacement() = std::move(dialog); }

} // namespace orvex::shell
