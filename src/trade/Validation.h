#pragma once

#include "DocKind.h"
#include "DocumentValue.h"
#include "LineModels.h"
#include "Refusal.h"
#include "Totals.h"

#include <QDate>
#include <QHash>

#include <functional>
#include <optional>
#include <vector>

namespace orvex::trade {

// The entry line about to be added to the grid.
struct EntryCheck {
    LineModel model = LineModel::Standard13;
    TradeLine line;
    const std::vector<TradeLine>* grid = nullptr;
    bool allowDuplicate = false;
    QString itemFocus = QStringLiteral("dbc_Item");
    QString qtyFocus = QStringLiteral("txt_Qty");
    QString rateFocus = QStringLiteral("txt_Rate");
    QString batchFocus = QStringLiteral("txt_BatchNo");
};

// The first refusal of the entry checks (item, quantity, rate, duplicate),
// or none. The stock test follows separately (StockCheck).
std::optional<Refusal> checkEntry(const EntryCheck& check);

// The refusal of a line that would post nothing, packs of an item with no
// pack size, or a figure that cannot be stored: a line needs a posting
// quantity and an amount above 0, and each of its figures must be storable
// (common/FigureRules). None when the line is sound.
std::optional<Refusal> checkLineAmounts(LineModel model, const TradeLine& line, const QString& qtyFocus,
                                        const QString& rateFocus);

struct DocumentCheck {
    const DocKind* kind = nullptr;
    LineModel model = LineModel::Standard13;
    QDate date;
    QDate workDate;
    QDate sessionFrom;
    qint64 number = 0;
    qint64 party = 0;
    bool requireBookedBy = false;
    qint64 bookedBy = 0;
    bool requireDeliveredBy = false;
    qint64 deliveredBy = 0;
    bool entryLineInUse = false;
    const std::vector<TradeLine>* lines = nullptr;
    Totals totals;
    KindAccounts accounts;
    // True when the account is a detail account in use; unset: not asked.
    std::function<bool(qint64)> isDetailAccount;
    QString partyMessage = QStringLiteral("Please SELECT a Valid Customer Party Name...");
    QString netFocus = QStringLiteral("txt_InvDiscAmount");   // where a negative net is mended
    // The header whose texts are held to their columns (common/TextRules);
    // none: not asked. An order keeps its remarks in Orders.
    const DocumentHeaderValue* header = nullptr;
    // By column (Remarks, BillNo, CustomerName, FatherName, SVoucherNo): the
    // caption of the box and the box itself; the defaults serve otherwise.
    QHash<QString, QString> textCaptions;
    QHash<QString, QString> textFocus;
};

// The first header text that its column cannot hold, as a refusal naming the
// box; none when all can.
std::optional<Refusal> checkHeaderTexts(const DocumentCheck& check);

// The first refusal of the document checks, in the order the user meets
// them: the entry line left in use, the date, the number, the party, the
// people, the lines, totals that cannot be stored, a negative net, the
// configured accounts. None when the
// document may be written.
std::optional<Refusal> checkDocument(const DocumentCheck& check);

// The configured accounts the document posts to, by setting name, with the
// first one that is unset or not a detail account; none when all are sound.
std::optional<Refusal> checkConfiguredAccounts(const DocumentCheck& check);

} // namespace orvex::trade
