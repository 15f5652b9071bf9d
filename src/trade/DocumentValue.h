#pragma once

#include "Totals.h"
#include "TradeLine.h"

#include <QDate>
#include <QString>

#include <vector>

namespace orvex::trade {

// The screen family a document was saved by. A document is edited only on
// a screen of its family, so no screen rewrites columns it does not know.
enum class EntryModel { SaleStd = 0, SaleWalkIn = 1, SalePack = 2, PurchaseStd = 3, PurchaseFat = 4,
                        PurchasePack = 5, Stock = 6 };

// The header of a trade document as the screen holds it.
struct DocumentHeaderValue {
    QDate date;
    QString number;          // the running number shown ("27"); the save takes its own
    qint64 party = 0;        // BankAccountID (PartyID of an order)
    qint64 bookedBy = 0;     // 0: none
    qint64 deliveredBy = 0;
    qint64 trans = 0;        // TransID: the transporter, or the sales category on walk-in screens
    QString remarks;
    QString billNo;
    QString customerName;    // walk-in names; the stock vouchers' reference
    QString fatherName;
    QString sourceNo;        // the source invoice ("SI-12"); empty: none
};

// A whole document: what Save and Update write.
struct DocumentValue {
    DocumentHeaderValue header;
    std::vector<TradeLine> lines;
    Totals totals;
};

} // namespace orvex::trade
