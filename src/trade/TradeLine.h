#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace orvex::trade {

// One item line of a trade document, every role any line model uses. A model
// reads the roles it has and leaves the others 0 or empty.
struct TradeLine {
    qint64 itemId = 0;
    QString code;           // the item code, or the barcode on barcode screens
    QString title;
    QString batchNo;
    QDate expiry;           // null: none typed or loaded
    double qty = 0;         // the quantity posted: net quantity on fat lines, total quantity on pack lines
    double bonus = 0;
    double rate = 0;        // the rate posted: the loose-unit rate on pack lines
    double amount = 0;
    double taxPercent = 0;
    double taxAmount = 0;
    double discPercent = 0;
    double discAmount = 0;
    double net = 0;
    // Pack and loose units.
    double pSize = 0;
    double packs = 0;
    double lose = 0;
    double packRate = 0;
    // Fat-based quantity: the typed quantity and its fat.
    double fQty = 0;
    double fat = 0;
};

} // namespace orvex::trade
