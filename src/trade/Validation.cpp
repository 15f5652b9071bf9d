/*
 * Checks an entered line or a whole document and hands back the first thing wrong as a message
 * with its title, icon and the name of the box to focus; an empty result means nothing was
 * refused. A single line goes through checkEntry and a document through checkDocument, and both
 * use checkLineAmounts and the batch text check, so those rules are the same in both places.
 * Nothing is shown to the user here and the values checked are not changed, so acting on a refusal
 * is the caller's part. The order of the tests decides which of several faults is reported.
 */
#include "Validation.h"

#include "common/FigureRules.h"
#include "common/TextRules.h"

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

Refusal figureRefusal(const QString& text, const QString& focus)
{
    return {text, SavingValidation, MessageIcon::Information, focus};
}

// A figure of the line that cannot be stored, named by its box's caption.
std::optional<Refusal> lineFigureRefusal(const TradeLine& line, const QString& qtyFocus, const QString& rateFocus)
{
    // The quantity flag picks the box to focus: true leads to the quantity box, false to the rate
    // box, whichever figure was at fault.
    struct Figure {
        double value;
        const char* caption;
        bool quantity;
    };
    // The order matters when several figures are refused, as the first one is reported. The typed
    // fat quantity and the posted quantity both appear as "Qty".
    const Figure figures[] = {
        {line.fQty, "Qty", true},          {line.fat, "FAT", true},
        {line.pSize, "P.Size", true},      {line.packs, "Packs", true},
        {line.lose, "Lose", true},         {line.qty, "Qty", true},
        {line.bonus, "Bonus", true},       {line.packRate, "Pack Rate", false},
        {line.rate, "Rate", false},        {line.amount, "Amount", false},
        {line.taxPercent, "S.Tax", false}, {line.taxAmount, "S.Tax Amount", false},
        {line.discPercent, "Disc%", false}, {line.discAmount, "Discount Amount", false},
        {line.net, "Net Amount", false}};
    for (const Figure& figure : figures) {
        if (auto text = common::figureRefusal(figure.value, QString::fromLatin1(figure.caption)))
            return figureRefusal(*text, figure.quantity ? qtyFocus : rateFocus);
    }
    return std::nullopt;
}

// A total that cannot be stored, named by its box's caption.
std::optional<Refusal> totalsFigureRefusal(const Totals& t, const QString& netFocus)
{
    // Figures summed from the rows send the user to the grid, typed ones to their own box.
    // Discount and Net Amount have no fixed box, so they use the focus the caller passes in.
    struct Figure {
        double value;
        const char* caption;
        const char* focus;   // null: the document's net focus
    };
    const Figure figures[] = {{t.amount, "Total Amount", "Grid"},
                              {t.tax, "Item S.Tax", "Grid"},
                              {t.itemDiscount, "Item Discount", "Grid"},
                              {t.netSum, "Net Total", "Grid"},
                              {t.expense, "Expense", "txt_Expense"},
                              {t.gross, "Gross Amount", "Grid"},
                              {t.invDiscPercent, "Disc.%", "txt_InvDiscPercent"},
                              {t.invDiscount, "Discount", nullptr},
                              {t.addLess, "Add", "txt_AddLess"},
                              {t.net, "Net Amount", nullptr},
                              {t.cash, "Cash", "txt_CashPaid"},
                              {t.balance, "Balance", "txt_CashPaid"},
                              {t.change, "Currency Note Received", "txt_Currency"}};
    for (const Figure& figure : figures) {
        if (auto text = common::figureRefusal(figure.value, QString::fromLatin1(figure.caption)))
            return figureRefusal(*text, figure.focus ? QString::fromLatin1(figure.focus) : netFocus);
    }
    return std::nullopt;
}

std::optional<Refusal> batchRefusal(const TradeLine& line, const QString& focus)
{
    // The text is checked without its outer spaces, so spaces around a batch number cannot cause a
    // refusal.
    if (auto refusal = common::checkText({QStringLiteral("VoucherDetails"), QStringLiteral("BatchNo"),
                                          QStringLiteral("Batch #"), line.batchNo.trimmed()}))
        return Refusal{refusal->text, common::textRefusalTitle(), MessageIcon::Information, focus};
    return std::nullopt;
}

} // namespace

std::optional<Refusal> checkHeaderTexts(const DocumentCheck& c)
{
    // Must come first: the table below takes addresses inside the header.
    if (!c.header)
        return std::nullopt;
    const bool order = c.kind && c.kind->isOrder();
    const QString table = order ? QStringLiteral("Orders") : QStringLiteral("Voucher");
    struct Text {
        const char* column;
        const char* caption;
        const char* focus;
        const QString* value;
    };
    const Text texts[] = {{"Remarks", "Remarks", "txt_Remarks", &c.header->remarks},
                          {"SVoucherNo", "Source No", "txt_SVNo", &c.header->sourceNo},
                          {"BillNo", "Bill No", "txt_BillNo", &c.header->billNo},
                          {"CustomerName", "Customer Name", "txt_CustomerName", &c.header->customerName},
                          {"FatherName", "Father Name", "txt_FatherName", &c.header->fatherName}};
    for (const Text& text : texts) {
        const QString column = QString::fromLatin1(text.column);
        // For an order, Remarks is the only one of these texts that is checked, and against the
        // Orders table; the other four are skipped even if filled.
        if (order && column != u"Remarks")
            continue;
        // The caption the screen gives for a column wins over the default, and so does its focus
        // box below, so the message names what the user sees.
        const QString caption = c.textCaptions.value(column, QString::fromLatin1(text.caption));
        if (auto refusal = common::checkText({table, column, common::captionOf(caption), *text.value}))
            return Refusal{refusal->text, common::textRefusalTitle(), MessageIcon::Information,
                           c.textFocus.value(column, QString::fromLatin1(text.focus))};
    }
    return std::nullopt;
}

// Amount rules for one line, used for the entry line and for each grid row. The caller supplies
// the focus names because a grid row has no boxes of its own.
std::optional<Refusal> checkLineAmounts(LineModel model, const TradeLine& line, const QString& qtyFocus,
                                        const QString& rateFocus)
{
    if (auto refusal = lineFigureRefusal(line, qtyFocus, rateFocus))
        return refusal;
    // Packs of no size would be charged at the pack rate and never counted.
    if (model == LineModel::PackLoose18 && line.packs > 0 && line.pSize <= 0)
        return Refusal{QStringLiteral("This Product has no Pack Size: enter its Quantity in Lose only..."),
                       QStringLiteral("Missing Informtion"), MessageIcon::Information, qtyFocus};
    // The quantity tested is the one postingQuantity derives for the line model, not simply the
    // qty field.
    if (postingQuantity(model, line) <= 0)
        return quantityMissing(qtyFocus);
    // Each rate is required only if its part is used. With 2 packs, 0 loose and a pack rate of 50,
    // a loose rate of 0 passes; add 1 loose unit and it is refused.
    if (model == LineModel::PackLoose18) {
        if ((line.packs > 0 && line.packRate <= 0) || (line.lose > 0 && line.rate <= 0))
            return rateMissing(rateFocus);
    } else if (line.rate <= 0) {
        return rateMissing(rateFocus);
    }
    // Positive quantity and rate do not guarantee a positive amount, since a tiny product can
    // round to 0. The user is sent to the rate.
    if (line.amount <= 0)
        return rateMissing(rateFocus);
    return std::nullopt;
}

std::optional<Refusal> checkEntry(const EntryCheck& c)
{
    if (c.line.itemId <= 0)
        return Refusal{QStringLiteral(" Product Title is Missing"), QString(), MessageIcon::Critical, c.itemFocus};
    // On fat lines the typed quantity is tested in its own right, ahead of the posting quantity
    // that checkLineAmounts looks at.
    if (c.model == LineModel::Fat14 && c.line.fQty <= 0)
        return quantityMissing(c.qtyFocus);
    if (auto refusal = checkLineAmounts(c.model, c.line, c.qtyFocus, c.rateFocus))
        return refusal;
    if (auto refusal = batchRefusal(c.line, c.batchFocus))
        return refusal;
    // Only the item id is compared, so the same product with another batch number or rate still
    // counts as a duplicate. Without a grid there is nothing to compare and the test is skipped.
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
    // A line still being entered is not among the rows, so saving now would leave it out of the
    // document.
    if (c.entryLineInUse)
        return Refusal{QStringLiteral("First Clear the above entry...."), SavingValidation, MessageIcon::Information,
                       QStringLiteral("txt_ItemCode")};
    // The work date itself is allowed, and so is the session's first day below. With no valid
    // session start, the lower limit is not tested.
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
    // This test also guards the loop below, which dereferences the lines pointer.
    if (!c.lines || c.lines->empty()) {
        return saving(c.kind && c.kind->isOrder() ? "Sorry, Empty Detail Of Order Not Allowed...."
                                                  : "Sorry, Empty Detail Of Voucher Not Allowed....",
                      "txt_ItemCode");
    }
    if (auto refusal = checkHeaderTexts(c))
        return refusal;
    // Rows are checked again because not all are typed in: loadSource puts a whole invoice's lines
    // into the grid at once. Item ids and duplicates are not looked at here.
    for (const TradeLine& line : *c.lines) {
        if (auto refusal = checkLineAmounts(c.model, line, QStringLiteral("Grid"), QStringLiteral("Grid")))
            return refusal;
        if (auto refusal = batchRefusal(line, QStringLiteral("Grid")))
            return refusal;
    }
    if (auto refusal = totalsFigureRefusal(c.totals, c.netFocus))
        return refusal;
    // A net of exactly 0 passes, for example when the discount equals the gross amount.
    if (c.totals.net < 0)
        return Refusal{QStringLiteral("Net Amount can't be negative"), SavingValidation, MessageIcon::Information,
                       c.netFocus};
    // Comes last, so missing settings are reported only once the document itself has nothing to
    // correct.
    return checkConfiguredAccounts(c);
}

std::optional<Refusal> checkConfiguredAccounts(const DocumentCheck& c)
{
    // A kind that is not posted needs no accounts, so it passes whatever the settings hold.
    if (!c.kind || !c.kind->posted)
        return std::nullopt;
    const bool sale = c.kind->money == MoneySet::Sale;
    const KindAccounts& a = c.accounts;
    const Totals& t = c.totals;
    std::vector<std::pair<QString, qint64>> needed;
    // The item account is needed for every posted kind, stock vouchers included. Any kind whose
    // money set is not Sale uses the purchase settings.
    needed.emplace_back(sale ? QStringLiteral("SaleAccount") : QStringLiteral("PurchaseAccount"), a.item);
    if (c.kind->counter == CounterAccount::CGS)
        needed.emplace_back(QStringLiteral("CGSAccount"), a.cgs);
    // Stock vouchers skip the money accounts. For the others an account is asked for only when its
    // figure is in use, so an unused setting may stay empty.
    if (!c.kind->isStock()) {
        if (t.tax > 0)
            needed.emplace_back(sale ? QStringLiteral("SaleSTaxAccount") : QStringLiteral("PurchaeSTaxAccount"), a.tax);
        // The sign of addLess picks the account: 50 needs the expense account, -50 the invoice
        // discount account further down, and 0 neither.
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
        // A cashParty of 0 means the kind has none, and the test keeps an empty party from
        // matching it. A document on the cash party needs the Cash account even when no cash was
        // typed.
        const bool cashParty = c.kind->cashParty != 0 && c.party == c.kind->cashParty;
        if (t.cash > 0 || cashParty)
            needed.emplace_back(QStringLiteral("Cash"), a.cash);
    }
    for (const auto& [setting, account] : needed) {
        // The account must be set and, if the caller supplied a lookup, be a detail account;
        // without one only the number is tested. The focus stays empty because the remedy is in
        // the settings, not in a box on this screen.
        if (account <= 0 || (c.isDetailAccount && !c.isDetailAccount(account)))
            return Refusal{QStringLiteral("Setting %1 is not configured").arg(setting), SavingValidation,
                           MessageIcon::Critical, QString()};
    }
    return std::nullopt;
}

} // namespace orvex::trade
