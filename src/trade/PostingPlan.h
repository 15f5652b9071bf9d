#pragma once

#include "DocKind.h"
#include "LineModels.h"
#include "Totals.h"
#include "accounts/PostingLine.h"

#include <vector>

namespace orvex::trade {

// Everything a document posts from.
struct PostingInput {
    const DocKind* kind = nullptr;
    LineModel model = LineModel::Standard13;
    KindAccounts accounts;
    QString number;                    // the running number the save took ("27")
    qint64 party = 0;                  // the party, or the chosen account of a stock voucher
    std::vector<TradeLine> lines;
    Totals totals;
    QString cashPairRemark;            // empty: the kind's own
    QString remarks;                   // stock vouchers: the typed remarks start each line's remark
};

// The base remark of the document's money lines: "SI.No. 27".
QString baseRemark(const DocKind& kind, const QString& number);

// The posting lines of a document in the order they are written: the item
// lines, tax, expense, item discount, invoice discount, Add/Less, the party
// (the cash account for the cash party) and the cash pair (never for the
// cash party, whose net is already cash). Stock vouchers post an item line
// and its counter line per row. Orders post nothing. Credits are positive.
std::vector<accounts::PostingLine> planPostings(const PostingInput& input);

// True when the debits equal the credits to the ten-thousandth.
bool isBalanced(const std::vector<accounts::PostingLine>& lines);

} // namespace orvex::trade
