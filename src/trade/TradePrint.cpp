/*
 * Keeps one process-wide print function, set by a registration call and looked up at every print
 * request.
 */
#include "TradePrint.h"

#include "TradeError.h"

namespace orvex::trade {

namespace {

TradePrinter& registeredPrinter()
{
    // Built on first use, so registering works even during static initialization.
    static TradePrinter printer;
    return printer;
}

} // namespace

void setTradePrinter(TradePrinter printer) { registeredPrinter() = std::move(printer); }

bool hasTradePrinter() { return static_cast<bool>(registeredPrinter()); }

void printTradeDocument(db::Connection& connection, const PrintRequest& request)
{
    if (!registeredPrinter())
        throw TradeError(QStringLiteral("Printing of this document is not available."));
    registeredPrinter()(connection, request);
}

} // namespace orvex::trade
