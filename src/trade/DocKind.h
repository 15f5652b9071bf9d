#pragma once

#include <QString>
#include <QtGlobal>

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::trade {

enum class DocKindId { SaleInvoice, SaleReturn, PurchaseInvoice, PurchaseReturn, StockReceive, StockIssue, SaleOrder };

// Which set of configured money accounts a kind posts to.
enum class MoneySet { Sale, Purchase };

// Where the second line of each stock voucher row goes.
enum class CounterAccount { None, Chosen, CGS };

// One kind of trade document: its numbering, rights, item account and side,
// and the texts its postings and prints carry.
struct DocKind {
    DocKindId id;
    QString prefix;          // "SI"
    QString remarkPrefix;    // "SI.No. "
    QString rightsKey;       // "mnuSaleInvoice"
    MoneySet money;
    int itemSide;            // +1: item lines are credits (goods go out), -1: debits
    qint64 cashParty;        // the fixed cash party of the kind, 0 for none
    QString cashPairRemark;  // ", Cash Received"
    QString printTitle;      // "SALE INVOICE"
    CounterAccount counter;
    bool posted;             // false for orders: nothing reaches the books
    bool isOrder() const { return id == DocKindId::SaleOrder; }
    bool isStock() const { return counter != CounterAccount::None; }
};

const DocKind& docKind(DocKindId id);

// The configured accounts a document of the kind posts to.
struct KindAccounts {
    qint64 item = 0;
    qint64 tax = 0;
    qint64 expense = 0;
    qint64 discount = 0;
    qint64 invDiscount = 0;
    qint64 cash = 0;
    qint64 cgs = 0;
};

KindAccounts kindAccounts(const DocKind& kind, const settings::AppSettings& settings);

} // namespace orvex::trade
