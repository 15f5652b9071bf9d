#pragma once

#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportOutput.h"

#include <QDir>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace orvex::test {

// Prints on "paper" for a test's length: the print-to-PDF folder (variable
// and setting) is set aside, and every printer a print opens writes a PDF
// file of its own, while the names of the printers asked for are noted (empty
// for the system's default). The printers installed are `installed`, or any
// name when it is empty. The run's printer choice is emptied before and after.
class PaperPrinters {
public:
    explicit PaperPrinters(QStringList installed = {})
        : m_savedVariable(qgetenv("ORVEX_PRINT_TO_PDF_DIR")), m_installed(std::move(installed))
    {
        qunsetenv("ORVEX_PRINT_TO_PDF_DIR");
        m_savedFolder = report::printToPdfFolder();   // the setting alone now
        report::setPrintToPdfFolder(QString());
        report::setChosenPrinterName(QString());
        report::setPrinterOpener([this](const QString& name) -> std::unique_ptr<QPrinter> {
            m_asked << name;
            if (!m_installed.isEmpty() && !m_installed.contains(name))
                return nullptr;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(m_dir.filePath(QStringLiteral("paper-%1.pdf").arg(m_asked.size())));
            m_opened << printer->outputFileName();
            return printer;
        });
    }
    ~PaperPrinters()
    {
        report::setPrinterOpener({});
        report::setChosenPrinterName(QString());
        report::setPrintToPdfFolder(m_savedFolder);
        if (!m_savedVariable.isEmpty())
            qputenv("ORVEX_PRINT_TO_PDF_DIR", m_savedVariable);
    }
    PaperPrinters(const PaperPrinters&) = delete;
    PaperPrinters& operator=(const PaperPrinters&) = delete;

    // The printer names asked for, in order.
    const QStringList& asked() const { return m_asked; }
    // The files of the printers handed out, in order; a file exists only
    // when something was printed on its printer.
    const QStringList& opened() const { return m_opened; }
    QStringList printed() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

private:
    QByteArray m_savedVariable;
    QString m_savedFolder;
    QStringList m_installed;
    QTemporaryDir m_dir;
    QStringList m_asked;
    QStringList m_opened;
};

} // namespace orvex::test
