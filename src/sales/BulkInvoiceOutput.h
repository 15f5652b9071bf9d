#pragma once

#include <QString>

#include <memory>

namespace orvex::report {
class Report;
}

namespace orvex::sales {

// Where a bulk print sends its invoices.
enum class BulkDestination {
    Printer,   // each invoice printed at once on the run's printer, in order
    Viewer,    // each invoice in a viewer window of its own
    PdfFile,   // every invoice into one PDF file, each from a new page
};

// Takes the invoices of a run one at a time, in order; an invoice handed over
// is printed (or written) before the next is made, so that a long run holds
// one invoice at a time. Failures are thrown (report::ReportError).
class BulkInvoiceOutput {
public:
    virtual ~BulkInvoiceOutput() = default;
    virtual void add(std::unique_ptr<report::Report> invoice) = 0;
    // After the last invoice (or a stop): ends the file.
    virtual void finish() {}
};

// `pdfPath` is the file of a PdfFile run.
std::unique_ptr<BulkInvoiceOutput> bulkInvoiceOutput(BulkDestination destination, const QString& pdfPath = {});

} // namespace orvex::sales
