/*
 * Holds the fixed table of trade document kinds and picks the configured accounts for each.
 * Callers fetch a kind by its id and pass it to kindAccounts() with the settings. The table never
 * changes after it is built, so references to its rows stay valid while the program runs.
 */
#include "DocKind.h"

#include "settings/AppSettings.h"

#include <array>

namespace orvex::trade {

namespace {

const std::array<DocKind, 7>& kinds()
{
    // Rows must stand in the order of DocKindId, because docKind() uses the id as the index:
    // StockIssue has the value 5 and so must be the sixth row. A new kind needs its row at the
    // same place, and a larger array size.
    static const std::array<DocKind, 7> table{{
        {DocKindId::SaleInvoice, QStringLiteral("SI"), QStringLiteral("SI.No. "), QStringLiteral("mnuSaleInvoice"),
         MoneySet::Sale, +1, 130001, QStringLiteral(", Cash Received"), QStringLiteral("SALE INVOICE"),
         CounterAccount::None, true},
        {DocKindId::SaleReturn, QStringLiteral("SR"), QStringLiteral("SR.No. "), QStringLiteral("mnuSaleReturn"),
         MoneySet::Sale, -1, 130001, QStringLiteral(", Cash Paid"), QStringLiteral("SALE RETURN INVOICE"),
         CounterAccount::None, true},
        {DocKindId::PurchaseInvoice, QStringLiteral("PI"), QStringLiteral("PI.No. "),
         QStringLiteral("mnuPurchaseInvoice"), MoneySet::Purchase, -1, 230001, QStringLiteral(", Cash Paid"),
         QStringLiteral("PURCHASE INVOICE"), CounterAccount::None, true},
        {DocKindId::PurchaseReturn, QStringLiteral("PR"), QStringLiteral("PR.No. "),
         QStringLiteral("mnuPurchaseReturn"), MoneySet::Purchase, +1, 230001, QStringLiteral(", Cash Received"),
         QStringLiteral("PURCHASE RETURN INVOICE"), CounterAccount::None, true},
        {DocKindId::StockReceive, QStringLiteral("STR"), QStringLiteral("STR.No. "),
         QStringLiteral("mnuStockReceive"), MoneySet::Purchase, -1, 0, QString(),
         QStringLiteral("STOCK RECEIVE INVOICE"), CounterAccount::Chosen, true},
        {DocKindId::StockIssue, QStringLiteral("STI"), QStringLiteral("STI.No. "), QStringLiteral("mnuStockIssue"),
         MoneySet::Purchase, +1, 0, QString(), QStringLiteral("STOCK ISSUE INVOICE"), CounterAccount::CGS, true},
        {DocKindId::SaleOrder, QStringLiteral("SO"), QStringLiteral("Sale Order No. "),
         QStringLiteral("mnuSaleOrder"), MoneySet::Sale, +1, 0, QString(), QStringLiteral("SALE ORDER INVOICE"),
         CounterAccount::None, false},
    }};
    return table;
}

} // namespace

const DocKind& docKind(DocKindId id)
{
    return kinds()[static_cast<std::size_t>(id)];
}

KindAccounts kindAccounts(const DocKind& kind, const settings::AppSettings& s)
{
    // Stock receive and stock issue carry MoneySet::Purchase, so they take the purchase accounts
    // too.
    KindAccounts a;
    if (kind.money == MoneySet::Sale) {
        a = {s.gSaleAccount, s.gSaleSTaxAccount, s.gSaleExpenseAccount, s.gSaleDiscountAccount, s.gSaleInvDiscAccount};
    } else {
        a = {s.gPurchaseAccount, s.gPurchaeSTaxAccount, s.gPurchaseExpenseAccount, s.gPurchaseDiscountAccount,
             s.gPurchaseInvDiscAccount};
    }
    // Cash and cgs are set last: the assignments above replace the whole struct and would put both
    // back to 0.
    a.cash = s.gCash;
    a.cgs = s.gCGSAccount;
    return a;
}

} // namespace orvex::trade
