#pragma once

#include "FilterValues.h"
#include "QueryParts.h"
#include "ReportScreenConfig.h"
#include "RowShapes.h"

#include <vector>

namespace orvex::db {
class Connection;
}
namespace orvex::settings {
struct AppSettings;
}

namespace orvex::reports {

// The statement of a document line list: the item lines of the documents of
// the options' kinds that pass the set filters, in the options' order.
Statement lineStatement(const QueryOptions& options, const FilterValues& values);

// The party name of a document by the cash-sale rule: the name typed on the
// document when its party is the cash account, or the kind's cash party with
// a name typed; else the party's title.
QString cashSaleName(qint64 party, const QString& typedName, const QString& partyTitle, const QString& kind,
                     qint64 cash);

// The lines of the statement shaped for the options' row shape. A document's
// header amounts of detail A stand on its first line only.
std::vector<NamedRow> lineRows(db::Connection& connection, const QueryOptions& options, const FilterValues& values,
                               const settings::AppSettings& s);

} // namespace orvex::reports
