#pragma once

#include <QtGlobal>

#include <functional>

namespace orvex::db {
class Connection;
}

namespace orvex::trade {

struct ScreenConfig;

// What the user asked to print: the shown document with the screen's print options.
struct PrintRequest {
    const ScreenConfig* config = nullptr;
    qint64 voucherId = 0;
    int style = 0;
    bool hideCompany = false;
    bool hidePrvsBalance = false;
    bool hideRate = false;
    bool withoutRate = false;
    bool direct = false;     // Auto Print: straight to the printer, no preview
};

// The one entry point through which every trade screen prints. The printing
// of the documents registers itself here.
using TradePrinter = std::function<void(db::Connection&, const PrintRequest&)>;
void setTradePrinter(TradePrinter printer);
bool hasTradePrinter();
// Prints through the registered printer; throws TradeError when there is none.
void printTradeDocument(db::Connection& connection, const PrintRequest& request);

} // namespace orvex::trade
