/*
 * Overwrites the address and the two salesman columns of an already shaped print row with the
 * party's own data, so it must run after the family's shaping has added those columns.
 */
#include "PartyPrintColumns.h"

#include <utility>

namespace orvex::trade {

void shapePartyColumns(const PrintSourceRow& source, int, ShapedRow& row)
{
    QStringList address;
    for (const char* column : {"BankAccountAddress", "BankAccountContactNo"}) {
        const QString part = source.text(QString::fromLatin1(column));
        if (!part.isEmpty())
            address << part;
    }
    row.set(QStringLiteral("PartyAddress"), address.join(QStringLiteral("\r\n")));
    QString party = source.text(QStringLiteral("BankAccountTitle"));
    if (!source.value(QStringLiteral("AreaID")).isNull())
        party += QLatin1Char(' ') + source.text(QStringLiteral("AreaName"));
    party = party.trimmed();
    for (const auto& [sales, own] :
         {std::pair{"BookedByName", "BookedBy"}, std::pair{"DeliveredByName", "DeliveredBy"}}) {
        // The value goes in first: after the rename the old name is no longer found.
        row.set(QString::fromLatin1(sales), party);
        row.rename(QString::fromLatin1(sales), QString::fromLatin1(own));
    }
}

} // namespace orvex::trade
