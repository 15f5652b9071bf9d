/*
 * Supplies the print function for trade documents: the request's options are copied for the
 * shaping step, which yields a print job or nothing, and the job becomes a report that is printed
 * or shown. Registration has to run before the first print request.
 */
#include "TradePrinting.h"

#include "PrintShaper.h"
#include "ScreenConfig.h"
#include "TradeError.h"
#include "TradePrint.h"

#include "platform/report/Report.h"
#include "platform/report/ShowInViewer.h"
#include "platform/ui/Messages.h"
#include "settings/AppSettings.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvex::trade {

namespace {

int screenWidthTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 15 twips to a pixel corresponds to 96 dpi: 1920 pixels give 28800. Without a screen the
    // width is 0.
    return screen ? screen->size().width() * 15 : 0;
}

void printDocument(db::Connection& connection, const PrintRequest& request)
{
    if (!request.config)
        throw TradeError(QStringLiteral("The document to print has no screen configuration."));
    PrintOptions options;
    options.voucherId = request.voucherId;
    options.style = request.style;
    options.hideCompany = request.hideCompany;
    options.hidePrvsBalance = request.hidePrvsBalance;
    options.hideRate = request.hideRate;
    options.withoutRate = request.withoutRate;
    const std::optional<PrintJob> job = preparePrint(connection, request.config->docKind(), request.config->print,
                                                     options, settings::appSettings(), screenWidthTwips());
    // Nothing to print is told to the user here and returns normally, so the caller gets no
    // exception for it.
    if (!job) {
        ui::messages().info(QStringLiteral("No Data Found To Preview Report...."), QStringLiteral("Preview Report"));
        return;
    }
    std::unique_ptr<report::Report> report = makePrintReport(*job);
    if (request.direct)
        report->printOut();
    else
        report::showInViewer(std::move(report), job->zoom);
}

} // namespace

void registerTradePrinting() { setTradePrinter(&printDocument); }

} // namespace orvex::trade
