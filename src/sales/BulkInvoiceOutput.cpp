/*
 * Maps a chosen destination to one of three outputs behind a single interface. The run hands over
 * each invoice through add and calls finish after the last. The printer and PDF outputs are
 * through with an invoice when add returns, and its report is released there; the viewer output
 * passes ownership on. Only the PDF output overrides finish, because its book spans the whole run.
 */
#include "BulkInvoiceOutput.h"

#include "platform/report/PdfBook.h"
#include "platform/report/Report.h"
#include "platform/report/ShowInViewer.h"

namespace orvex::sales {

namespace {

class PrinterOutput final : public BulkInvoiceOutput {
public:
    void add(std::unique_ptr<report::Report> invoice) override { invoice->printOut(); }
};

class ViewerOutput final : public BulkInvoiceOutput {
public:
    void add(std::unique_ptr<report::Report> invoice) override
    {
        report::showInViewer(std::move(invoice), report::previewZoomForScreen(120));
    }
};

class PdfFileOutput final : public BulkInvoiceOutput {
public:
    explicit PdfFileOutput(const QString& path) : m_book(path) {}
    void add(std::unique_ptr<report::Report> invoice) override { m_book.add(*invoice); }
    void finish() override { m_book.finish(); }

private:
    report::PdfBook m_book;
};

} // namespace

std::unique_ptr<BulkInvoiceOutput> bulkInvoiceOutput(BulkDestination destination, const QString& pdfPath)
{
    switch (destination) {
    case BulkDestination::Viewer:
        return std::make_unique<ViewerOutput>();
    case BulkDestination::PdfFile:
        return std::make_unique<PdfFileOutput>(pdfPath);
    case BulkDestination::Printer:
        // Leaves the switch for the return below it, which also catches a value outside the enum.
        break;
    }
    return std::make_unique<PrinterOutput>();
}

} // namespace orvex::sales
