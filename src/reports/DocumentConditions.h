#pragma once

#include "FilterValues.h"
#include "QueryParts.h"

#include <QStringList>

#include <vector>

namespace orvex::reports {

// The conditions a report's filters put on the lines of VW_Vouchers (or a
// statement with the same column names), each added with AND only while its
// filter is set, in the order the screen lists them.
enum class Condition {
    Party,        // BankAccountID = the chosen party
    Group,
    Item,
    Region,
    Area,
    BookedBy,
    DeliveredBy,
    Category,     // TransID
    BillNo,       // the trimmed Ref. No, when not empty
    Dates,        // From to the end of To
    NumberRange,  // the document's number part within the whole bounds
    Batch,        // contains the typed batch, case ignored
    Session,
    Company,      // through the item's company
    Rack,         // through the item's rack
    Phone,        // contains the typed phone, case ignored
    Cell,
};

// "SUBSTR(VoucherNo, 1, 3) = ?" for one kind ("SI-"), "IN (?, ...)" for
// several.
void addKinds(Statement& s, const QStringList& kinds, const QString& prefix = {});
// The same on a statement's VoucherKind column: the kind each line carries,
// or its document's number's first three letters under that name.
void addLineKinds(Statement& s, const QStringList& kinds, const QString& prefix = {});
// The item lines of documents: ItemID IS NOT NULL.
void addItemLines(Statement& s, const QString& prefix = {});
// The conditions of the filters that are set; every column name is given
// the prefix ("v." and the like).
void addConditions(Statement& s, const std::vector<Condition>& conditions, const FilterValues& v,
                   const QString& prefix = {});
// True when a set filter reads a column that only the document holds (its
// party, salesmen, category, reference, number; the party's area and
// region): the date, session, kind, item and batch are also on every line.
bool filtersDocumentColumns(const std::vector<Condition>& conditions, const FilterValues& v);

} // namespace orvex::reports
