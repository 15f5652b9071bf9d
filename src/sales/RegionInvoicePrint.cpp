/*
 * Prints a list of sale invoices in one run. For each id, printInvoices has regionInvoiceJob
 * prepare the print under the shared configuration, hands the finished report to the output and
 * then asks the callback whether to go on. It doesn't call the output's finish, so ending a PDF
 * file is left to the caller, also after a stopped run.
 */
#include "RegionInvoicePrint.h"

#include "BulkInvoiceOutput.h"
#include "platform/db/RecordSet.h"
#include "platform/report/Report.h"
#include "settings/AppSettings.h"
#include "trade/DocKind.h"

#include <QLocale>

namespace orvex::sales {

const trade::PrintConfig& regionPrintConfig()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // later runs.
    static const trade::PrintConfig config = [] {
        trade::PrintConfig p;
        p.family = trade::PrintFamily::Sales7;
        p.styles = trade::printStyleTexts(p.family);
        p.hideCompany = true;
        p.hidePrvsBalance = false;
        p.estimateHeading = QStringLiteral("ESTIMATE INVOICE");
        p.page = trade::PageRule::PaperSize;
        p.order = trade::PrintOrder::ItemName;
        p.slipRemarks = false;
        p.taxColumns = trade::PrintTaxColumns::DocumentTotals;
        return p;
    }();
    return config;
}

std::optional<trade::PrintJob> regionInvoiceJob(db::Connection& connection, qint64 voucherId,
                                                const RegionPrintOptions& options,
                                                const settings::AppSettings& settings)
{
    trade::PrintOptions print;
    print.voucherId = voucherId;
    print.style = options.style;
    print.hideCompany = options.hideCompany;
    std::optional<trade::PrintJob> job =
        trade::preparePrint(connection, trade::docKind(trade::DocKindId::SaleInvoice), regionPrintConfig(), print,
                            settings, 0);
    // The invoice styles' second parameter is the run's caption, the same on
    // every invoice of the run.
    if (job && job->parameters.size() == 4) {
        // The C locale keeps the month name English whatever the machine's language. Without a
        // From date the caption is still replaced and ends after " Dated: ". The test for four
        // parameters also keeps the index below in range.
        const QString date =
            options.from.isValid() ? QLocale::c().toString(options.from, QStringLiteral("dd-MMM-yyyy")) : QString();
        job->parameters[1] = QStringLiteral(" Dated: ") + date;
    }
    return job;
}

int printInvoices(db::Connection& connection, const std::vector<qint64>& voucherIds, const RegionPrintOptions& options,
                  const settings::AppSettings& settings, BulkInvoiceOutput& output, const AfterInvoice& after)
{
    int done = 0;
    for (const qint64 id : voucherIds) {
        const std::optional<trade::PrintJob> job = regionInvoiceJob(connection, id, options, settings);
        if (job)
            output.add(trade::makePrintReport(*job));
        // Counted even when there was nothing to print, so `done` keeps step with the position in
        // the list. An empty callback lets the run go to the end.
        ++done;
        if (after && !after(done, job.has_value()))
            break;
    }
    return done;
}

} // namespace orvex::sales
