#pragma once

#include "DocKind.h"
#include "DocumentValue.h"
#include "LineModels.h"
#include "RateUpdates.h"
#include "catalogue/ItemQueries.h"

#include <QString>

#include <functional>
#include <QVariant>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::trade {

// The optional Voucher columns a screen writes, beyond date, number,
// remarks, session, party and entry model.
struct HeaderColumns {
    bool billNo = false;
    bool people = false;          // BookedByID, DeliveredByID
    bool trans = false;           // TransID
    bool names = false;           // CustomerName, FatherName
    bool refNo = false;           // CustomerName holds the stock voucher's reference (not with names)
    bool sourceNo = false;        // SVoucherNo
    bool amounts = true;          // Amount, Expense, SaleTax, TotalAmount, Discount, InvDiscount, NetAmount, Cash
    bool stockAmounts = false;    // Expense and Discount only
    bool invDiscPercent = false;
    bool addLess = false;
    bool prvBalance = true;
};

// What the store needs of a screen's configuration.
struct StoreConfig {
    const DocKind* kind = nullptr;
    LineModel model = LineModel::Standard13;
    EntryModel entryModel = EntryModel::SaleStd;
    HeaderColumns columns;
    bool forcedRemarks = false;   // walk-in screens write "SI.No. n" whatever was shown
    QString cashPairRemark;       // empty: the kind's own
    RatePolicy rates = RatePolicy::None;
    bool codeIsBarcode = false;   // lines show the item's barcode in the code column
};

// The settings a save runs under, taken from the settings state by the screen.
struct SaveContext {
    KindAccounts accounts;
    qint64 sessionId = 0;
    int nextVNo = 0;
    QDate workDate;
    int decimals = 0;
    // Set when a short stock stops the save (a kind that tests stock, under
    // the setting that refuses): the rows' stock is judged again inside the
    // save's transaction, on these stock accounts.
    std::optional<catalogue::StockSettings> shortStockStops;
};

struct SavedTradeDocument {
    qint64 id = 0;
    QString number;      // "27"
};

// A saved document read back: the header row as stored and its item lines.
struct LoadedDocument {
    qint64 id = 0;
    QString number;                  // the running number ("27")
    EntryModel entryModel = EntryModel::SaleStd;   // inferred for rows saved before it was kept
    bool readOnly = false;
    DocumentHeaderValue header;
    Totals totals;                   // the stored header amounts; a stock voucher's gross and net, and an
                                     // order's sums, follow from its lines
    double invDiscPercent = 0;
    double prvBalance = 0;
    std::vector<TradeLine> lines;
};

// Reads and writes the trade documents of one screen. Every write is one
// transaction that takes the number inside it, computes the party's previous
// balance there, and posts the lines; nothing of a failed write remains.
// Sale orders go to Orders and OrderDetails and post nothing.
class DocumentStore {
public:
    DocumentStore(db::Connection& connection, StoreConfig config);

    // Throws accounts::DocumentSaveError (rolled back) on failure, also when
    // the posting lines would not balance, and ShortStockError when a row's
    // stock is short under the context's shortStockStops. Only here do
    // purchase rates change.
    SavedTradeDocument saveNew(const DocumentValue& document, const SaveContext& context);
    // Throws accounts::DocumentGoneError when the document was deleted
    // meanwhile; the stock is judged as by saveNew, its own lines left out.
    void update(qint64 id, const DocumentValue& document, const SaveContext& context);
    void remove(qint64 id);

    // The document, or none when it is gone.
    std::optional<LoadedDocument> load(qint64 id) const;

    // The screen's navigator: its table and key ("Voucher", "VoucherID"; an
    // order's "Orders", "OrderID"), the base query (every document of the
    // prefix, in every session) and its bound value.
    QString navigatorTable() const;
    QString navigatorKey() const;
    QString navigatorSql() const;
    QVariantList navigatorParams() const;

    // The id of the document with this running number: the current session's
    // first, else the latest; 0 when none (also for a number not above 0).
    qint64 findByNumber(qint64 number, qint64 currentSession) const;
    // The same for the number as typed, read as a whole number ("05" is 5).
    qint64 findByNumber(const QString& typed, qint64 currentSession) const;

    // The party's balance over every date of the session, this document's own
    // lines left out (0 for a new one).
    double previousBalance(qint64 party, const SaveContext& context, qint64 excludedId = 0) const;

    // True when the account is a detail account in use.
    bool isDetailAccount(qint64 account) const;
    // The validation's account test for the kind's configured accounts, read
    // in one query: true for those that are detail accounts in use.
    std::function<bool(qint64)> detailAccountCheck(const KindAccounts& accounts) const;

    const StoreConfig& config() const { return m_config; }

private:
    QString navigatorHead() const;   // "SI-"

    db::Connection& m_connection;
    StoreConfig m_config;
};

// The remarks a document is saved with under the number the save took: a
// remark still holding the kind's preset for the number shown ("SI.No. 7"),
// or any remark on a screen that forces it, becomes the preset of the saved
// number; any other remark stays as typed.
QString remarksToSave(const DocKind& kind, bool forced, const DocumentHeaderValue& header, const QString& savedNumber);

// The family of a stored document whose EntryModel column is empty, from the
// columns it filled: pack columns, then fat columns, then the walk-in names
// or invoice-discount percent of a sale kind; else the standard family.
// A stored value in range is taken as it is.
EntryModel inferEntryModel(const QVariant& stored, bool packColumns, bool fatColumns, bool walkInColumns,
                           MoneySet money, bool stock);

} // namespace orvex::trade
