#include "Validation.h"

#include <utility>

namespace orvex::trade {

namespace {

const QString SavingValidation = QStringLiteral("Saving Validation");

Refusal quantityMissing(const QString& focus)
{
    return {QStringLiteral("Product Quantity is Missing"), QString(), MessageIcon::Information, focus};
}

Refusal rateMissing(const QString& focus)
{
    return {QStringLiteral("Product Rate is Missing"), QStringLiteral("Missing Informtion"), MessageIcon::Critical,
            focus};
}

Refusal saving(const char* text, const char* focus)
{
    return {QString::fromLatin1(text), SavingValidation, MessageIcon::Information, QString::fromLatin1(focus)};
}

} // namespace

std::optional<Refusal> checkLineAmounts(LineModel model, const TradeLine& line, const QString& qtyFocus,
                                        const QString& rateFocus)
{
    // Packs of no size would be charged at the pack rate and never counted.
    if (model == LineModel::PackLoose18 && line.packs > 0 && line.pSize <= 0)
        return Refusal{QStringLiteral("This Product has no Pack Size: enter its Quantity in Lose only..."),
                       QStringLiteral("Missing Informtion"), MessageIcon::Information, qtyFocus};
    if (postingQuantity(model, line) <= 0)
        return quantityMissing(qtyFocus);
    if (model == LineModel::PackLoose18) {
        if ((line.packs > 0 && line.packRate <= 0) || (line.lose > 0 && line.rate <= 0))
            return rateMissing(rateFocus);
    } else if (line.rate <= 0) {
        return rateMissing(rateFocus);
    }
    if (line.amount <= 0)
        return rateMissing(rateFocus);
    return std::nullopt;
}

std::optional<Refusal> checkEntry(const EntryCheck& c)
{
    if (c.line.itemId <= 0)
        return Refusal{QStringLiteral(" Product Title is Missing"), QString(), MessageIcon::Critical, c.itemFocus};
    if (c.model == LineModel::Fat14 && c.line.fQty <= 0)
        return quantityMissing(c.qtyFocus);
    if (auto refusal = checkLineAmounts(c.model, c.line, c.qtyFocus, c.rateFocus))
        return refusal;
    if (!c.allowDuplicate && c.grid) {
        for (const TradeLine& row : *c.grid) {
            if (row.itemId == c.line.itemId)
                return Refusal{QStringLiteral("This Product has Been Already Entered..."), QString(),
                               MessageIcon::Information, c.itemFocus};
        }
    }
    return std::nullopt;
}

std::optional<Refusal> checkDocument(const DocumentCheck& c)
{
    if (c.entryLineInUse)
        return Refusal{QStringLiteral("First Clear the above entry...."), SavingValidation, MessageIcon::Information,
                       QStringLiteral("txt_ItemCode")};
    if (c.date > c.workDate)
        return Refusal{QStringLiteral("Entry Date Can't Greater then Current Date..."), QStringLiteral("Date Missing"),
                       MessageIcon::Information, QStringLiteral("dtp_Date")};
    if (c.sessionFrom.isValid() && c.date < c.sessionFrom)
        return Refusal{QStringLiteral("Entry Date Can't Less Than Current Session Start Date..."),
                       QStringLiteral("Date Missing"), MessageIcon::Information, QStringLiteral("dtp_Date")};
    if (c.number <= 0)
        return saving("Invalid or Missing V.No.", "txt_ItemCode");
    if (c.party <= 0)
        return Refusal{c.partyMessage, SavingValidation, MessageIcon::Information, QStringLiteral("dbc_Account")};
    if (c.requireBookedBy && c.bookedBy <= 0)
        return saving("Please SELECT a Valid Booked By Person Name...", "dbc_BookedBy");
    if (c.requireDeliveredBy && c.deliveredBy <= 0)
        return saving("Please SELECT a Valid Delivered By Person Name...", "dbc_DeliveredBy");
    if (!c.lines || c.lines->empty()) {
        return saving(c.kind && c.kind->isOrder() ? "Sorry, Empty Detail Of Order Not Allowed...."
                                                  : "Sorry, Empty Detail Of Voucher Not Allowed....",
                      "txt_ItemCode");
    }
    for (const TradeLine& line : *c.lines) {
        if (auto refusal = checkLineAmounts(c.model, line, QStringLiteral("Grid"), QStringLiteral("Grid")))
            return refusal;
    }
    if (c.totals.net < 0)
        return Refusal{QStringLiteral("Net Amount can't be negative"), SavingValidation, MessageIcon::Information,
                       c.netFocus};
    return checkConfiguredAccounts(c);
}

std::optional<Refusal> checkConfiguredAccounts(const DocumentCheck& c)
{
    if (!c.kind || !c.kind->posted)
        return std::nullopt;
    const bool sale = c.kind->money == MoneySet::Sale;
    const KindAccounts& a = c.accounts;
    const Totals& t = c.totals;
    std::vector<std::pair<QString, qint64>> needed;
    needed.emplace_back(sale ? QStringLiteral("SaleAccount") : QStringLiteral("PurchaseAccount"), a.item);
    if (c.kind->counter == CounterAccount::CGS)
        needed.emplace_back(QStringLiteral("CGSAccount"), a.cgs);
    if (!c.kind->isStock()) {
        if (t.tax > 0)
            needed.emplace_back(sale ? QStringLiteral("SaleSTaxAccount") : QStringLiteral("PurchaeSTaxAccount"), a.tax);
        if (t.expense > 0 || t.addLess > 0)
            needed.emplace_back(sale ? QStringLiteral("SaleExpenseAccount") : QStringLiteral("PurchaseExpenseAccount"),
                                a.expense);
        if (t.itemDiscount > 0)
            needed.emplace_back(sale ? QStringLiteral("SaleDiscountAccount")
                                     : QStringLiteral("PurchaseDiscountAccount"),
                                a.discount);
        if (t.invDiscount > 0 || t.addLess < 0)
            needed.emplace_back(sale ? QStringLiteral("SaleInvDiscAccount") : QStringLiteral("PurchaseInvDiscAccount"),
                                a.invDiscount);
        const bool cashParty = c.kind->cashParty != 0 && c.party == c.kind->cashParty;
        if (t.cash > 0 || cashParty)
            needed.emplace_back(QStringLiteral("Cash"), a.cash);
    }
    for (const auto& [setting, account] : needed) {
        if (account <= 0 || (c.isDetailAccount && !c.isDetailAccount(account)))
            return Refusal{QStringLiteral("Setting %1 is not configured").arg(setting), SavingValidation,
                           MessageIcon::Critical, QString()};
    }
    return std::nullopt;
}

} // namespace orvex::trade
