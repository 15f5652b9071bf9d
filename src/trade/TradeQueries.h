#pragma once

#include "platform/db/RecordSet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::trade {

// The rows the trade screens' choosers list.

// The salesmen: detail accounts in use under the salesman parent,
// AccountNo and AccountTitle, ordered by title. The `kept` ones are listed
// even when discontinued (a stored document's own people).
db::RecordSet salesmanRows(db::Connection& connection, qint64 salesmanParent, const QList<qint64>& kept = {});
// The sales categories in use (Combos of type 0): ComboID, ComboName; the
// `kept` ones even when no longer in use.
db::RecordSet categoryRows(db::Connection& connection, const QList<qint64>& kept = {});
// Items of the item groups, not discontinued: ItemID, ItemName.
db::RecordSet itemRows(db::Connection& connection);
// The figures that tell whether itemRows has changed (db::listSignature).
QVariantList itemRowsSignature(db::Connection& connection);

// The rates and codes of one item.
struct ItemFacts {
    QString itemCode;
    QString barCode;
    QString name;
    double inUnit = 0;
    std::optional<double> pRate, pRate2, sRate, sRate2;   // none: not set
};
std::optional<ItemFacts> itemFacts(db::Connection& connection, qint64 itemId);

// Why a trade screen cannot open: the first of no session, no salesman
// (a detail account under the salesman parent) and no item; none when it can.
std::optional<QString> startRefusal(db::Connection& connection, qint64 salesmanParent, bool needsSalesmen);

} // namespace orvex::trade
