#pragma once

#include <QString>

class QPagedPaintDevice;
class QPrinter;

namespace orvex::report {

class Report;

// The folder into which printing writes PDF files instead of paper: the environment variable ORVEX_PRINT_TO_PDF_DIR when it is set,
// else the setting Options/PrintToPdfFolder; empty means print on paper.
QString printToPdfFolder();
void setPrintToPdfFolder(const QString& folder);

// Writes the whole report into a PDF file, page by page. Throws ReportError
// when the file cannot be written.
void exportToPdf(const Report& report, const QString& filePath);

// Prints at once, without a dialog, on the run's printer (the one chosen in
// printer set-up, else the system's default), or into a new PDF file of the
// print-to-PDF folder when one is set; returns that file's path (empty after
// a paper print). Throws ReportError when that printer is not installed.
QString printOnDefaultPrinter(const Report& report);

// Prints on a printer the caller has set up (page range and copies included).
void printOnPrinter(const Report& report, QPrinter& printer);

} // namespace orvex::report
