/*
 * Builds the signed ledger lines of a trade document from its rows and totals, without storing
 * anything. The plan takes one of two paths: a stock voucher gets an item line and an opposite
 * counter line per row, other posted kinds get their item lines, then one line for each total that
 * applies, then the cash pair. The kind's itemSide multiplies the amounts, so flipping it turns
 * debits into credits. The balance check is separate and is left to the caller.
 */
#include "PostingPlan.h"

#include "platform/ui/NumberText.h"

#include <cmath>

namespace orvex::trade {

namespace {

using ui::plainNumber;

accounts::PostingLine money(qint64 account, double amount, const QString& remarks)
{
    accounts::PostingLine line;
    line.accountNo = account;
    line.amount = amount;
    line.remarks = remarks;
    return line;
}

// A stock line stops after the net amount, so its bonus, tax and discount fields keep their
// defaults. The pack and fat fields are filled only for their own line model.
accounts::PostingLine itemLine(const PostingInput& in, const TradeLine& row, qint64 account, double amount,
                               const QString& remarks)
{
    accounts::PostingLine line = money(account, amount, remarks);
    line.itemId = row.itemId;
    line.batchNo = row.batchNo.trimmed();
    line.qty = row.qty;
    line.rate = row.rate;
    line.netAmount = row.net;
    if (in.kind->isStock())
        return line;
    line.bonus = row.bonus;
    line.sTaxPercent = row.taxPercent;
    line.sTaxAmount = row.taxAmount;
    line.discPercent = row.discPercent;
    line.discAmount = row.discAmount;
    if (in.model == LineModel::PackLoose18) {
        line.pSize = row.pSize;
        line.packs = row.packs;
        line.lose = row.lose;
        line.packRate = row.packRate;
        line.expiryDate = row.expiry;
    } else if (in.model == LineModel::Fat14) {
        line.fQty = row.fQty;
        line.fat = row.fat;
        line.bonus = 0;
    }
    return line;
}

QString lineRemark(const QString& start, const TradeLine& row)
{
    return start + QStringLiteral(", ") + row.title.trimmed() + QStringLiteral(" - ") + plainNumber(row.qty) +
           QStringLiteral(" @ ") + plainNumber(row.rate);
}

void planStock(const PostingInput& in, std::vector<accounts::PostingLine>& out)
{
    const int s = in.kind->itemSide;
    const qint64 counter = in.kind->counter == CounterAccount::CGS ? in.accounts.cgs : in.party;
    const QString start = in.remarks.trimmed();
    for (const TradeLine& row : in.lines) {
        // A row worth nothing is skipped whole, so neither half of its pair is written alone.
        if (row.amount <= 0)
            continue;
        const QString remark = lineRemark(start, row);
        accounts::PostingLine item = itemLine(in, row, in.accounts.item, s * row.amount, remark);
        item.netAmount = row.amount;
        out.push_back(item);
        out.push_back(money(counter, -s * row.amount, remark));
    }
}

} // namespace

QString baseRemark(const DocKind& kind, const QString& number)
{
    return kind.remarkPrefix + number;
}

std::vector<accounts::PostingLine> planPostings(const PostingInput& in)
{
    std::vector<accounts::PostingLine> out;
    if (!in.kind || !in.kind->posted)
        return out;
    if (in.kind->isStock()) {
        planStock(in, out);
        return out;
    }

    const int s = in.kind->itemSide;
    const KindAccounts& a = in.accounts;
    const Totals& t = in.totals;
    const QString base = baseRemark(*in.kind, in.number);
    const QString cashRemark = base + (in.cashPairRemark.isEmpty() ? in.kind->cashPairRemark : in.cashPairRemark);
    // A cashParty of 0 means the kind has none, so a document whose party is 0 is not taken for a
    // cash one.
    const bool cashParty = in.kind->cashParty != 0 && in.party == in.kind->cashParty;

    for (const TradeLine& row : in.lines)
        out.push_back(itemLine(in, row, a.item, s * row.amount, lineRemark(base, row)));
    if (t.tax > 0)
        out.push_back(money(a.tax, s * t.tax, base));
    if (t.expense > 0)
        out.push_back(money(a.expense, s * t.expense, base));
    if (t.itemDiscount > 0)
        out.push_back(money(a.discount, -s * t.itemDiscount, base));
    if (t.invDiscount > 0)
        out.push_back(money(a.invDiscount, -s * t.invDiscount, base));
    // Add/Less is part of the net: a surcharge is earned like an expense, a
    // rebate given like an invoice discount.
    if (t.addLess > 0)
        out.push_back(money(a.expense, s * t.addLess, base + QStringLiteral(", Add/Less")));
    else if (t.addLess < 0)
        out.push_back(money(a.invDiscount, -s * std::fabs(t.addLess), base + QStringLiteral(", Add/Less")));
    // With itemSide 1, items 100, tax 5, item discount 10 and net 95 post 100 + 5 - 10 - 95 = 0.
    // The lines balance only while the net is made up of the same parts.
    if (t.net > 0)
        out.push_back(money(cashParty ? a.cash : in.party, -s * t.net, base));
    // With that net and cash 40, the party gets -95 and +40, leaving -55, and the cash account
    // gets -40.
    if (t.cash > 0 && !cashParty) {
        out.push_back(money(in.party, s * t.cash, cashRemark));
        out.push_back(money(a.cash, -s * t.cash, cashRemark));
    }
    return out;
}

bool isBalanced(const std::vector<accounts::PostingLine>& lines)
{
    return accounts::sumOfTenThousandths(lines) == 0;
}

} // namespace orvex::trade
