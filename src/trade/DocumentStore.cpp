/*
 * Saves, updates, deletes and loads the trade documents of one configured kind, and finds them by
 * number. Orders are handed to the order functions; the other kinds become vouchers through the
 * accounts module. A voucher save runs in two steps: the header is built first from what the
 * screen holds, then a callback completes it once the number is known, checking stock and planning
 * the postings. Loading goes the other way, rebuilding lines and totals from the stored rows and
 * working out which entry model the document was made with.
 */
#include "DocumentStore.h"

#include <QSet>

#include "OrderStore.h"
#include "PostingPlan.h"
#include "StockCheck.h"
#include "StoreValues.h"
#include "accounts/Balances.h"
#include "accounts/DocumentSave.h"
#include "platform/db/Connection.h"
#include "platform/ui/NumberText.h"

#include <utility>

namespace orvex::trade {

namespace {

using namespace store;
using HeaderColumnValues = std::vector<std::pair<QString, QVariant>>;

// completeDocument() looks for the column by this name, so it must stay equal to the name
// headerColumns() adds.
const QString kPrvBalance = QStringLiteral("PrvBalance");

// The Voucher columns of the screen's header model, with the values of the
// document. PrvBalance is a place kept for the save to fill.
HeaderColumnValues headerColumns(const StoreConfig& config, const DocumentValue& document)
{
    const HeaderColumns& c = config.columns;
    const DocumentHeaderValue& h = document.header;
    const Totals& t = document.totals;
    HeaderColumnValues columns;
    const auto add = [&columns](const char* name, QVariant value) {
        columns.emplace_back(QString::fromLatin1(name), std::move(value));
    };
    add("BankAccountID", idOrNull(h.party));
    add("EntryModel", static_cast<int>(config.entryModel));
    if (c.billNo)
        add("BillNo", h.billNo);
    if (c.people) {
        add("BookedByID", idOrNull(h.bookedBy));
        add("DeliveredByID", idOrNull(h.deliveredBy));
    }
    if (c.trans)
        add("TransID", idOrNull(h.trans));
    // Both cases write CustomerName, so they exclude each other; otherwise the column would be
    // listed twice when a screen has names and a reference number.
    if (c.names) {
        add("CustomerName", h.customerName);
        add("FatherName", h.fatherName);
    } else if (c.refNo) {
        add("CustomerName", h.customerName);
    }
    // No source typed: no source at all, never a bare "SI-".
    if (c.sourceNo)
        add("SVoucherNo", textOrNull(h.sourceNo.trimmed()));
    // The Discount column has two meanings: the sum of the item discounts here, the voucher's own
    // typed discount in the stock case below. storedTotals() reads it back by the same split.
    if (c.amounts) {
        add("Amount", t.amount);
        add("Expense", t.expense);
        add("SaleTax", t.tax);
        add("TotalAmount", t.gross);
        add("Discount", t.itemDiscount);
        add("InvDiscount", t.invDiscount);
        add("NetAmount", t.net);
        add("Cash", t.cash);
    } else if (c.stockAmounts) {
        add("Expense", t.expense);
        add("Discount", t.invDiscount);   // the stock voucher's typed discount
    }
    if (c.invDiscPercent)
        add("InvDiscPercent", t.invDiscPercent);
    if (c.addLess)
        add("AddLess", t.addLess);
    if (c.prvBalance)
        add("PrvBalance", 0.0);
    return columns;
}

accounts::DocumentHeader voucherHeader(const StoreConfig& config, const DocumentValue& document,
                                       const SaveContext& context)
{
    // The remarks go in as typed and the previous balance as 0; completeDocument() replaces both
    // where the configuration asks for it.
    accounts::DocumentHeader header;
    header.voucherDate = document.header.date;
    header.sessionId = context.sessionId;
    header.remarks = document.header.remarks;
    header.columns = headerColumns(config, document);
    return header;
}

// What the save completes once the number is known, inside its transaction:
// the remarks and posting lines carry the saved number, and the previous
// balance is the saved party's, read after every earlier save committed.
void completeDocument(db::Connection& connection, const StoreConfig& config, const DocumentValue& document,
                      const SaveContext& context, qint64 excludedId, const QString& number,
                      accounts::DocumentHeader& header, std::vector<accounts::PostingLine>& lines)
{
    // Stock is checked before the postings are planned, so a refusal ends the work early. The
    // excluded id is 0 for a new document and the document's own key for an update, whose earlier
    // lines must not count against it.
    const DocKind& kind = *config.kind;
    if (context.shortStockStops)
        refuseShortStock(connection, *context.shortStockStops, context.sessionId, document.lines,
                         document.header.date, excludedId);
    // Has to come before the posting input is filled, since the posting lines carry these final
    // remarks and not the typed ones.
    header.remarks = remarksToSave(kind, config.forcedRemarks, document.header, number);
    if (config.columns.prvBalance) {
        // An account without a balance counts as 0. The document's own earlier postings are left
        // out through excludedId, so an update does not include itself in its previous balance.
        const double balance = accounts::accountBalance(connection, document.header.party, context.workDate,
                                                        context.sessionId, true, excludedId)
                                   .value_or(0);
        for (auto& [column, value] : header.columns) {
            if (column == kPrvBalance)
                value = balance;
        }
    }

    PostingInput in;
    in.kind = &kind;
    in.model = config.model;
    in.accounts = context.accounts;
    in.number = number;
    in.party = document.header.party;
    in.lines = document.lines;
    in.totals = document.totals;
    in.cashPairRemark = config.cashPairRemark;
    in.remarks = header.remarks;
    // Replaces whatever lines were passed in; the plan made here is the only source of the
    // postings.
    lines = planPostings(in);
    // The sum is taken in whole ten-thousandths, so the test for zero is exact and free of
    // floating-point residue. A difference of 1 stands for 0.0001 and already stops the save
    // through the exception.
    if (const qint64 sum = accounts::sumOfTenThousandths(lines); sum != 0) {
        throw accounts::AccountsError(QStringLiteral("its credits and debits differ by %1.")
                                          .arg(ui::plainNumber(accounts::fromTenThousandths(sum))));
    }
}

// The item lines of a document as posted, in the order they were written.
std::vector<TradeLine> loadLines(db::Connection& connection, const StoreConfig& config, qint64 id)
{
    // The condition on ItemID leaves out the voucher's pure money lines. The left join keeps a
    // line whose item has no Items row any more; such a line comes back without code and title.
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT d.ItemID, i.ItemCode, i.BarCode, i.ItemName, d.BatchNo, d.Qty, d.Bonus, d.Rate,"
                       " d.Amount, d.STaxPercent, d.STaxAmount, d.DiscPercent, d.DiscAmount, d.NetAmount, d.PSize,"
                       " d.Packs, d.Lose, d.PackRate, d.ExpiryDate, d.FQTY, d.FAT"
                       " FROM VoucherDetails d LEFT JOIN Items i ON i.ItemID = d.ItemID"
                       " WHERE d.VoucherID = ? AND d.ItemID IS NOT NULL ORDER BY d.VoucherDetailID"),
        {id});
    std::vector<TradeLine> lines;
    lines.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        // An empty column reads as 0, so lines stored without pack or fat values get zeros there.
        const auto number = [&](const char* column) { return rs.value(r, QString::fromLatin1(column)).toDouble(); };
        TradeLine line;
        line.itemId = idOf(rs.value(r, QStringLiteral("ItemID")));
        line.code = textOf(rs.value(r, config.codeIsBarcode ? QStringLiteral("BarCode") : QStringLiteral("ItemCode")));
        line.title = textOf(rs.value(r, QStringLiteral("ItemName")));
        line.batchNo = textOf(rs.value(r, QStringLiteral("BatchNo")));
        line.expiry = dateOf(rs.value(r, QStringLiteral("ExpiryDate")));
        line.qty = number("Qty");   // net quantity on fat lines, total quantity on pack lines
        line.bonus = number("Bonus");
        line.rate = number("Rate");  // the loose-unit rate on pack lines
        line.amount = number("Amount");
        line.taxPercent = number("STaxPercent");
        line.taxAmount = number("STaxAmount");
        line.discPercent = number("DiscPercent");
        line.discAmount = number("DiscAmount");
        line.net = number("NetAmount");
        line.pSize = number("PSize");
        line.packs = number("Packs");
        line.lose = number("Lose");
        line.packRate = number("PackRate");
        line.fQty = number("FQTY");
        line.fat = number("FAT");
        // A line without fat: its typed quantity is the quantity posted.
        if (config.model == LineModel::Fat14 && line.fQty == 0 && line.fat == 0)
            line.fQty = line.qty;
        lines.push_back(line);
    }
    return lines;
}

bool hasPackColumns(const TradeLine& l)
{
    // One filled column is enough, since a pack line may have only loose units or only an expiry
    // date.
    return l.pSize > 0 || l.packs > 0 || l.lose > 0 || l.packRate > 0 || l.expiry.isValid();
}

bool hasFatColumns(const TradeLine& l) { return l.fQty > 0 || l.fat > 0; }

// The stored header amounts. Stock vouchers keep only Expense and their
// Discount; their gross and net follow from the lines.
Totals storedTotals(const db::RecordSet& row, const std::vector<TradeLine>& lines, bool stock)
{
    const auto number = [&](const char* column) { return row.field(QString::fromLatin1(column)).toDouble(); };
    Totals t;
    for (const TradeLine& line : lines) {
        ++t.count;
        // Rounding to four decimals after each addition keeps binary fractions from piling up over
        // a long document.
        t.netSum = ui::roundHalfEven(t.netSum + line.net, 4);
    }
    t.expense = number("Expense");
    if (stock) {
        // Two lines of 100 and 50 with an expense of 10 and a discount of 5 give an amount of 150,
        // a gross of 160 and a net of 155. Tax, cash and balance stay at the defaults of Totals.
        for (const TradeLine& line : lines)
            t.amount = ui::roundHalfEven(t.amount + line.amount, 4);
        t.invDiscount = number("Discount");
        t.gross = ui::roundHalfEven(t.amount + t.expense, 4);
        t.net = ui::roundHalfEven(t.gross - t.invDiscount, 4);
        return t;
    }
    t.amount = number("Amount");
    t.tax = number("SaleTax");
    t.gross = number("TotalAmount");
    t.itemDiscount = number("Discount");
    t.invDiscPercent = number("InvDiscPercent");
    t.invDiscount = number("InvDiscount");
    t.addLess = number("AddLess");
    t.net = number("NetAmount");
    t.cash = number("Cash");
    // The balance has no column of its own here: a net of 155 with 100 in cash leaves 55.
    t.balance = ui::roundHalfEven(t.net - t.cash, 4);
    return t;
}

} // namespace

DocumentStore::DocumentStore(db::Connection& connection, StoreConfig config)
    : m_connection(connection), m_config(std::move(config))
{
    // The methods follow the kind pointer without testing it, so a store without a kind must not
    // come into being.
    if (!m_config.kind)
        throw accounts::AccountsError(QStringLiteral("A document store needs a document kind."));
}

SavedTradeDocument DocumentStore::saveNew(const DocumentValue& document, const SaveContext& context)
{
    if (m_config.kind->isOrder())
        return saveNewOrder(m_connection, m_config, document, context);

    accounts::NewDocument doc;
    doc.prefix = m_config.kind->prefix;
    doc.numbering = accounts::NumberingScope{context.sessionId, context.nextVNo, context.workDate};
    doc.header = voucherHeader(m_config, document, context);
    // The callback holds the document and the context by reference. That holds good because doc is
    // local and the save below runs before this method returns.
    doc.complete = [this, &document, &context](db::Connection& connection, const QString& number,
                                               accounts::DocumentHeader& header,
                                               std::vector<accounts::PostingLine>& lines) {
        // The 0 says that there is no earlier version of this document to leave out of the stock
        // and balance figures.
        completeDocument(connection, m_config, document, context, 0, number, header, lines);
    };
    // Only a new document sets the items' rates: an update or a delete leaves them.
    if (m_config.rates != RatePolicy::None) {
        doc.moreWork = [this, &document, &context](db::Connection& connection, qint64) {
            updateItemRates(connection, m_config.rates, document.lines, context.decimals);
        };
    }
    const accounts::SavedDocument saved = accounts::saveNewDocument(m_connection, doc);
    return {saved.voucherId, saved.number};
}

void DocumentStore::update(qint64 id, const DocumentValue& document, const SaveContext& context)
{
    if (m_config.kind->isOrder()) {
        updateOrder(m_connection, m_config, id, document);
        return;
    }
    // The header goes in half finished, as in saveNew(), and the callback completes it. Here it
    // passes the voucher's own id, so that the stored version is left out of stock and previous
    // balance.
    accounts::updateDocument(
        m_connection, id, voucherHeader(m_config, document, context), {}, {},
        [this, id, &document, &context](db::Connection& connection, const QString& number,
                                        accounts::DocumentHeader& header, std::vector<accounts::PostingLine>& lines) {
            completeDocument(connection, m_config, document, context, id, number, header, lines);
        });
}

void DocumentStore::remove(qint64 id)
{
    if (m_config.kind->isOrder())
        removeOrder(m_connection, m_config, id);
    else
        accounts::deleteDocument(m_connection, id);
}

std::optional<LoadedDocument> DocumentStore::load(qint64 id) const
{
    if (m_config.kind->isOrder())
        return loadOrder(m_connection, m_config, id);

    // All columns are fetched because the EntryModel column may be absent: naming it in the query
    // would fail, while the fieldIndex test further down copes with both cases.
    const db::RecordSet row = m_connection.query(QStringLiteral("SELECT * FROM Voucher WHERE VoucherID = ?"), {id});
    if (row.isEmpty())
        return std::nullopt;
    const DocKind& kind = *m_config.kind;
    const auto text = [&](const char* column) { return textOf(row.field(QString::fromLatin1(column))); };
    const auto key = [&](const char* column) { return idOf(row.field(QString::fromLatin1(column))); };

    LoadedDocument d;
    d.id = id;
    const QString voucherNo = text("VoucherNo");
    const QString head = kind.prefix + QLatin1Char('-');
    // "SI-125" becomes "125" for a sale invoice. A number that does not start with the kind's
    // prefix is kept whole.
    d.number = voucherNo.startsWith(head) ? voucherNo.mid(head.size()) : voucherNo;
    d.readOnly = row.field(QStringLiteral("ReadOnly")).toInt() != 0;
    DocumentHeaderValue& h = d.header;
    h.date = dateOf(row.field(QStringLiteral("VoucherDate")));
    h.number = d.number;
    h.party = key("BankAccountID");
    h.bookedBy = key("BookedByID");
    h.deliveredBy = key("DeliveredByID");
    h.trans = key("TransID");
    h.remarks = text("Remarks");
    h.billNo = text("BillNo");
    h.customerName = text("CustomerName");
    h.fatherName = text("FatherName");
    h.sourceNo = text("SVoucherNo");
    // The lines must be loaded before the totals, which add up the net of each line and, for stock
    // vouchers, derive the amount from them.
    d.lines = loadLines(m_connection, m_config, id);
    d.totals = storedTotals(row, d.lines, kind.isStock());
    d.invDiscPercent = row.field(QStringLiteral("InvDiscPercent")).toDouble();
    d.prvBalance = row.field(QStringLiteral("PrvBalance")).toDouble();

    // One line with pack or fat values marks the whole document. These marks matter only if the
    // stored entry model is absent or unusable.
    bool pack = false;
    bool fat = false;
    for (const TradeLine& line : d.lines) {
        pack = pack || hasPackColumns(line);
        fat = fat || hasFatColumns(line);
    }
    const bool saleKind = kind.id == DocKindId::SaleInvoice || kind.id == DocKindId::SaleReturn;
    // Customer name, father name or an invoice discount percent points to a walk-in sale.
    // Purchases are ruled out first, since they may fill CustomerName with a reference number.
    const bool walkIn = saleKind && (!h.customerName.isEmpty() || !h.fatherName.isEmpty() || d.invDiscPercent > 0);
    const QVariant stored =
        row.fieldIndex(QStringLiteral("EntryModel")) >= 0 ? row.field(QStringLiteral("EntryModel")) : QVariant();
    d.entryModel = inferEntryModel(stored, pack, fat, walkIn, kind.money, kind.isStock());
    return d;
}

QString DocumentStore::navigatorTable() const
{
    return m_config.kind->isOrder() ? QStringLiteral("Orders") : QStringLiteral("Voucher");
}

QString DocumentStore::navigatorKey() const
{
    return m_config.kind->isOrder() ? QStringLiteral("OrderID") : QStringLiteral("VoucherID");
}

// The number's first three characters are indexed with the key: the kind's
// documents are found, bounded and counted from that index. LIKE keeps the
// whole head for the longer prefixes ("STR-").
QString DocumentStore::navigatorSql() const
{
    const QString column = m_config.kind->isOrder() ? QStringLiteral("OrderNo") : QStringLiteral("VoucherNo");
    QString sql = QStringLiteral("SELECT * FROM ") + navigatorTable() + QStringLiteral(" WHERE ");
    // For "SI-" the query compares the first three characters with "SI-"; for "STR-" it compares
    // them with "STR", and LIKE 'STR-%' settles the rest. navigatorParams() tests the same length,
    // so that the values match the question marks in number and order.
    if (navigatorHead().size() >= 3)
        sql += QStringLiteral("SUBSTR(%1, 1, 3) = ? AND ").arg(column);
    return sql + column + QStringLiteral(" LIKE ?");
}

QVariantList DocumentStore::navigatorParams() const
{
    const QString head = navigatorHead();
    QVariantList params;
    if (head.size() >= 3)
        params << head.left(3);
    return params << head + QLatin1Char('%');
}

QString DocumentStore::navigatorHead() const { return m_config.kind->prefix + QLatin1Char('-'); }

qint64 DocumentStore::findByNumber(qint64 number, qint64 currentSession) const
{
    // No document has such a number, so 0 is returned without a query.
    if (number <= 0)
        return 0;
    const bool order = m_config.kind->isOrder();
    // The same number can occur in several sessions. The current session's document wins even over
    // one with a higher key; among the others the highest key is taken.
    const QString sql =
        order ? QStringLiteral("SELECT OrderID FROM Orders WHERE OrderNo = ?"
                               " ORDER BY CASE WHEN SessionID = ? THEN 0 ELSE 1 END, OrderID DESC LIMIT 1")
              : QStringLiteral("SELECT VoucherID FROM Voucher WHERE VoucherNo = ?"
                               " ORDER BY CASE WHEN SessionID = ? THEN 0 ELSE 1 END, VoucherID DESC LIMIT 1");
    const QVariant id =
        m_connection.scalar(sql, {accounts::documentNumber(m_config.kind->prefix, QString::number(number)), currentSession});
    return idOf(id);
}

qint64 DocumentStore::findByNumber(const QString& typed, qint64 currentSession) const
{
    // Text that does not yield a number above 0 ends in the early return of the other overload.
    return findByNumber(ui::positiveWholeNumber(typed), currentSession);
}

double DocumentStore::previousBalance(qint64 party, const SaveContext& context, qint64 excludedId) const
{
    if (party <= 0)
        return 0;
    // Only a posted document has lines of its own to leave out: an order's
    // key is no voucher's.
    const qint64 excluded = m_config.kind->posted ? excludedId : 0;
    // Asks with the same arguments as completeDocument(), so the balance shown and the balance
    // saved follow one rule. They can still differ if another save is committed in between.
    return accounts::accountBalance(m_connection, party, context.workDate, context.sessionId, true, excluded)
        .value_or(0);
}

std::function<bool(qint64)> DocumentStore::detailAccountCheck(const KindAccounts& a) const
{
    // Looks up the configured accounts in one query, so that checking them later needs no query
    // for each. Unset accounts and repeats are skipped: if tax and expense share an account, it
    // gets one question mark and one value.
    QStringList marks;
    QVariantList ids;
    for (const qint64 account : {a.item, a.tax, a.expense, a.discount, a.invDiscount, a.cash, a.cgs}) {
        if (account > 0 && !ids.contains(account)) {
            marks << QStringLiteral("?");
            ids << account;
        }
    }
    QSet<qint64> detail;
    // With no account configured the IN list would be empty, so the query is left out and the set
    // stays empty.
    if (!ids.isEmpty()) {
        const db::RecordSet rows = m_connection.queryRepeated(
            QStringLiteral("SELECT AccountNo FROM Accounts WHERE AccountNature = 'Detail' AND Discontinue = 0"
                           " AND AccountNo IN (") +
                marks.join(QLatin1Char(',')) + QLatin1Char(')'),
            ids);
        for (int r = 0; r < rows.recordCount(); ++r)
            detail.insert(rows.value(r, 0).toLongLong());
    }
    // Accounts outside the set, such as a party's, are looked up one at a time. The function
    // captures this and must not be used after the store is gone; its set shows the accounts as
    // they were when it was made.
    return [this, detail](qint64 account) { return detail.contains(account) || isDetailAccount(account); };
}

bool DocumentStore::isDetailAccount(qint64 account) const
{
    // An account left at 0 is unset and fails the check without a query.
    if (account <= 0)
        return false;
    // Asked for every account of every save: kept prepared.
    return !m_connection
                .scalarRepeated(QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ? AND AccountNature = 'Detail'"
                                               " AND Discontinue = 0"),
                                {account})
                .isNull();
}

QString remarksToSave(const DocKind& kind, bool forced, const DocumentHeaderValue& header, const QString& savedNumber)
{
    // A document shown as 12 but saved as 15 has its untouched "SI.No. 12" turned into "SI.No.
    // 15". Remarks the user wrote, such as "Urgent", are kept exactly as typed unless the preset
    // is forced.
    const QString preset = kind.remarkPrefix + savedNumber;
    if (forced)
        return preset;
    const qint64 shown = ui::positiveWholeNumber(header.number);
    // The shown number is turned into plain digits, the form the preset has; text that is no
    // positive number is compared trimmed.
    const QString shownPreset = kind.remarkPrefix + (shown > 0 ? QString::number(shown) : header.number.trimmed());
    return header.remarks.trimmed() == shownPreset ? preset : header.remarks;
}

EntryModel inferEntryModel(const QVariant& stored, bool packColumns, bool fatColumns, bool walkInColumns,
                           MoneySet money, bool stock)
{
    if (stored.isValid() && !stored.isNull()) {
        bool ok = false;
        const int value = stored.toInt(&ok);
        // A stored value counts only inside the enum's range, which relies on SaleStd being the
        // first entry model and Stock the last. Anything else falls through to the guess from the
        // columns.
        if (ok && value >= static_cast<int>(EntryModel::SaleStd) && value <= static_cast<int>(EntryModel::Stock))
            return static_cast<EntryModel>(value);
    }
    const bool sale = money == MoneySet::Sale;
    // The order decides when several marks are set: stock comes first, then pack, fat and walk-in.
    // A purchase with both pack and fat values is taken as PurchasePack, while fat values on a
    // sale are passed over.
    if (stock)
        return EntryModel::Stock;
    if (packColumns)
        return sale ? EntryModel::SalePack : EntryModel::PurchasePack;
    if (fatColumns && !sale)
        return EntryModel::PurchaseFat;
    if (walkInColumns && sale)
        return EntryModel::SaleWalkIn;
    return sale ? EntryModel::SaleStd : EntryModel::PurchaseStd;
}

} // namespace orvex::trade
