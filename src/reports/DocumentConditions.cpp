/*
 * Turns a report screen's filter values into SQL conditions with bound values. The caller names
 * the conditions it wants and their order; the small helpers append one to the statement only
 * while its filter holds something, so an unset filter leaves no trace. Placeholders and values
 * are added together in one call, which keeps their order matched. The prefix lets the same code
 * serve a statement with a table alias and one without. A separate check runs the same builder on
 * a scratch statement to learn whether a set filter needs the document's header.
 */
#include "DocumentConditions.h"

#include <algorithm>

namespace orvex::reports {

namespace {

// Tests whether a key is present, not its value, so a chosen key of 0 would still filter.
void addKey(Statement& s, const QString& column, const std::optional<qint64>& key)
{
    if (key)
        s.andWhere(column + QStringLiteral(" = ?"), {*key});
}

// Blank text counts as unset, but the text reaches likePattern as typed, with its outer spaces.
void addContains(Statement& s, const QString& column, const QString& typed)
{
    if (!typed.trimmed().isEmpty())
        s.andWhere(likeCondition(column), {likePattern(typed)});
}

// The condition on a kind column: "= ?" for one kind, "IN (?, ...)" for several.
void addKindsOf(Statement& s, const QString& kind, const QStringList& kinds)
{
    // Callers must pass at least one kind, as an empty list would end up as "IN ()".
    if (kinds.size() == 1) {
        s.andWhere(kind + QStringLiteral(" = ?"), {kinds.first()});
        return;
    }
    QStringList marks;
    QVariantList values;
    for (const QString& k : kinds) {
        marks << QStringLiteral("?");
        values << k;
    }
    s.andWhere(kind + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'), values);
}

} // namespace

// Cuts the kind out of the number, so "SI-125" is matched as "SI-"; it needs a VoucherNo column
// but no VoucherKind.
void addKinds(Statement& s, const QStringList& kinds, const QString& prefix)
{
    addKindsOf(s, QStringLiteral("SUBSTR(%1VoucherNo, 1, 3)").arg(prefix), kinds);
}

void addLineKinds(Statement& s, const QStringList& kinds, const QString& prefix)
{
    addKindsOf(s, prefix + QStringLiteral("VoucherKind"), kinds);
}

void addItemLines(Statement& s, const QString& prefix)
{
    s.andWhere(prefix + QStringLiteral("ItemID IS NOT NULL"));
}

void addConditions(Statement& s, const std::vector<Condition>& conditions, const FilterValues& v, const QString& prefix)
{
    auto col = [&prefix](const char* name) { return prefix + QLatin1String(name); };
    for (Condition c : conditions) {
        switch (c) {
        case Condition::Party:
            addKey(s, col("BankAccountID"), v.account);
            break;
        case Condition::Group:
            addKey(s, col("GroupID"), v.group.key);
            break;
        case Condition::Item:
            addKey(s, col("ItemID"), v.item.key);
            break;
        case Condition::Region:
            addKey(s, col("RegionID"), v.region.key);
            break;
        case Condition::Area:
            addKey(s, col("AreaID"), v.area.key);
            break;
        case Condition::BookedBy:
            addKey(s, col("BookedByID"), v.bookedBy.key);
            break;
        case Condition::DeliveredBy:
            addKey(s, col("DeliveredByID"), v.deliveredBy.key);
            break;
        case Condition::Category:
            addKey(s, col("TransID"), v.category.key);
            break;
        case Condition::BillNo:
            if (!v.billNo.trimmed().isEmpty())
                s.andWhere(col("BillNo") + QStringLiteral(" = ?"), {v.billNo.trimmed()});
            break;
        case Condition::Dates:
            // This condition has no unset state. The upper bound is the day after To and is itself
            // excluded: with To on 3 March the test is "< 4 March", which keeps documents carrying
            // a time of day on 3 March.
            s.andWhere(col("VoucherDate") + QStringLiteral(" >= ? AND ") + col("VoucherDate") + QStringLiteral(" < ?"),
                       {v.from, v.to.addDays(1)});
            break;
        case Condition::NumberRange:
            // The number starts at the fourth character and is compared as an integer: "SI-125"
            // gives 125, and 9 comes before 10, which text order would reverse. Without usable
            // bounds nothing is added.
            if (const auto bounds = wholeBounds(v.numberFrom, v.numberTo))
                s.andWhere(QStringLiteral("CAST(SUBSTR(%1, 4) AS INTEGER) BETWEEN ? AND ?").arg(col("VoucherNo")),
                           {bounds->first, bounds->second});
            break;
        case Condition::Batch:
            addContains(s, col("BatchNo"), v.batch);
            break;
        case Condition::Session:
            addKey(s, col("SessionID"), v.session);
            break;
        case Condition::Company:
            if (v.company)
                s.andWhere(col("ItemID") + QStringLiteral(" IN (SELECT ItemID FROM vw_Items WHERE CompanyID = ?)"),
                           {*v.company.key});
            break;
        case Condition::Rack:
            if (v.rack)
                s.andWhere(col("ItemID") + QStringLiteral(" IN (SELECT ItemID FROM vw_Items WHERE RackID = ?)"),
                           {*v.rack.key});
            break;
        case Condition::Phone:
            addContains(s, col("Phone"), v.phone);
            break;
        case Condition::Cell:
            addContains(s, col("CellNo"), v.cell);
            break;
        }
    }
}

bool filtersDocumentColumns(const std::vector<Condition>& conditions, const FilterValues& v)
{
    // These conditions must match the columns a lines-only source offers; Company and Rack belong
    // here because they are tested through ItemID. Dates has to stay in the list, since it is
    // added even with no filter chosen and would make the answer true for every report that uses
    // it.
    static const std::vector<Condition> onLines{Condition::Group, Condition::Item,    Condition::Dates,
                                                Condition::Batch, Condition::Session, Condition::Company,
                                                Condition::Rack};
    std::vector<Condition> onDocument;
    for (Condition c : conditions) {
        if (std::find(onLines.begin(), onLines.end(), c) == onLines.end())
            onDocument.push_back(c);
    }
    // Reusing addConditions keeps one definition of "set": a blank reference or unusable number
    // bounds leave the probe empty, giving false.
    Statement probe;
    addConditions(probe, onDocument, v);
    return !probe.sql.isEmpty();
}

} // namespace orvex::reports
