/*
 * Sends a report to a PDF file or a printer. printOnDefaultPrinter() decides which: a print-to-PDF
 * folder, when one is set, wins over any printer. Both ways set up the device's page layout first,
 * begin a painter on it, then share paintAllPages(), which lays out and draws one page at a time.
 * Failures to open the device reach the caller as ReportError.
 */
#include "ReportOutput.h"

#include "PagePainter.h"
#include "Paginator.h"
#include "PrinterChoice.h"
#include "Report.h"
#include "ReportError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSettings>

namespace orvex::report {

namespace {

const char* const kFolderVariable = "ORVEX_PRINT_TO_PDF_DIR";

const QString kFolderKey = QStringLiteral("Options/PrintToPdfFolder");

QPageLayout pageLayoutOf(const Report& report)
{
    // The page size is passed upright, since QPageLayout turns it itself for landscape. The zero
    // margins make the layout cover the whole sheet.
    return QPageLayout(report.pageSize(),
                       report.design().paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Paints every page, laying each out just before it is drawn.
void paintAllPages(const Report& report, QPagedPaintDevice& device, QPainter& painter, int fromPage = 0,
                   int toPage = 0)
{
    usePointCoordinates(painter);
    Paginator paginator(report);
    bool first = true;
    while (paginator.hasNextPage()) {
        const LaidOutPage page = paginator.nextPage();
        // Pages before the range must still be laid out, because the paginator hands them out in
        // turn. For pages 2 to 3 of 5, page 1 is skipped, 2 and 3 are drawn, and the loop ends at
        // 4. A limit of 0 leaves that end open.
        if (fromPage > 0 && page.number < fromPage)
            continue;
        if (toPage > 0 && page.number > toPage)
            break;
        // begin() has already opened a page, so the first page drawn, whatever its number, must
        // not ask for another or a blank sheet would come out.
        if (!first)
            device.newPage();
        first = false;
        paintPage(painter, page);
    }
}

// A new file name in the folder: the design's name, the time and a counter.
QString newPdfPath(const QString& folder, const QString& designName)
{
    QString safeName;
    // Spaces, slashes and other signs become underscores, so the name cannot reach into another
    // folder: "Sales/May" gives "Sales_May".
    for (const QChar c : designName)
        safeName += (c.isLetterOrNumber() || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    if (safeName.isEmpty())
        safeName = QStringLiteral("report");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QDir dir(folder);
    // The counter separates files made within the same millisecond: it goes up until a name is
    // free.
    for (int n = 1;; ++n) {
        const QString path = dir.filePath(QStringLiteral("%1-%2-%3.pdf").arg(safeName, stamp).arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

} // namespace

QString printToPdfFolder()
{
    const QString fromEnvironment = qEnvironmentVariable(kFolderVariable).trimmed();
    // The environment variable overrides the saved setting, so setPrintToPdfFolder() has no
    // visible effect while it is set. Blanks alone count as unset.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QSettings().value(kFolderKey).toString().trimmed();
}

void setPrintToPdfFolder(const QString& folder)
{
    QSettings settings;
    if (folder.trimmed().isEmpty())
        settings.remove(kFolderKey);
    else
        settings.setValue(kFolderKey, folder.trimmed());
}

void exportToPdf(const Report& report, const QString& filePath)
{
    QPdfWriter writer(filePath);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Orvex"));
    writer.setTitle(report.reportTitle());
    // Set before begin(), which opens the first page with the layout then in force.
    writer.setPageLayout(pageLayoutOf(report));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("The PDF file %1 cannot be written.").arg(filePath));
    paintAllPages(report, writer, painter);
    // Ended by hand because the painter's destructor would drop the result.
    if (!painter.end())
        throw ReportError(QStringLiteral("The PDF file %1 cannot be written.").arg(filePath));
}

QString printOnDefaultPrinter(const Report& report)
{
    const QString folder = printToPdfFolder();
    if (!folder.isEmpty()) {
        // mkpath() also makes missing parent folders and succeeds when the folder is already
        // there.
        if (!QDir().mkpath(folder))
            throw ReportError(QStringLiteral("The print folder %1 cannot be made.").arg(folder));
        const QString path = newPdfPath(folder, report.designName());
        exportToPdf(report, path);
        return path;
    }
    const QString name = chosenPrinterName();
    const std::unique_ptr<QPrinter> printer = openPrinter(name);
    if (!printer) {
        throw ReportError(name.isEmpty() ? QStringLiteral("No default printer is installed.")
                                         : QStringLiteral("The printer %1 is not installed.").arg(name));
    }
    printOnPrinter(report, *printer);
    // The empty text tells the caller that no file was written.
    return {};
}

void printOnPrinter(const Report& report, QPrinter& printer)
{
    // Puts the origin at the corner of the paper instead of the printer's printable area.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(report));
    // A document name set by the caller is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(report.reportTitle().isEmpty() ? report.designName() : report.reportTitle());
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer %1 cannot be used.").arg(printer.printerName()));
    int from = 0;
    int to = 0;
    // Only an explicit page range limits the output; otherwise both ends stay 0 and every page
    // prints.
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    paintAllPages(report, printer, painter, from, to);
    painter.end();
}

} // namespace orvex::report
