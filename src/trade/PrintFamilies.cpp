/*
 * Holds the two fixed lists of print styles, settles which style is printed, and reads fetched
 * columns as trimmed text or as numbers, with null taken as empty or 0. A style is known by its
 * position in its family's list: the caption list keeps that order, and the chosen and default
 * styles are checked against its length.
 */
#include "PrintFamilies.h"

namespace orvex::trade {

QString PrintSourceRow::text(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString().trimmed();
}

double PrintSourceRow::number(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

const std::vector<PrintStyle>& printStyles(PrintFamily family)
{
    // An entry's position is its style number, which configured defaults and a screen's own
    // designs refer to, so reordering entries changes what those print. The flags follow the
    // member order of PrintStyle; those left out are false.
    static const std::vector<PrintStyle> sales = {
        {QStringLiteral("English Slip"), QStringLiteral("rpt_SlipA"), PrintShape::Slip},
        {QStringLiteral("Urdu Slip"), QStringLiteral("rpt_SlipB"), PrintShape::Slip, true},
        {QStringLiteral("Invoice Print A"), QStringLiteral("rpt_SaleA"), PrintShape::Invoice},
        {QStringLiteral("Warranty Print A"), QStringLiteral("rpt_SaleA"), PrintShape::Invoice, false, true, true},
        {QStringLiteral("Invoice Print B"), QStringLiteral("rpt_SaleB"), PrintShape::Invoice, false, false, false,
         true},
        {QStringLiteral("Warranty Print B"), QStringLiteral("rpt_SaleB"), PrintShape::Invoice, false, true, true,
         true},
        {QStringLiteral("Urdu Invoice A"), QStringLiteral("rpt_SaleC"), PrintShape::UrduInvoice, true},
    };
    static const std::vector<PrintStyle> purchases = {
        {QStringLiteral("English Slip"), QStringLiteral("rpt_SlipA"), PrintShape::Slip},
        {QStringLiteral("Urdu Slip"), QStringLiteral("rpt_SlipB"), PrintShape::Slip, true},
        {QStringLiteral("Invoice Print"), QStringLiteral("rpt_SaleA"), PrintShape::Invoice, false, true},
        {QStringLiteral("Warranty Print"), QStringLiteral("rpt_SaleA"), PrintShape::Invoice, false, true, true},
    };
    return family == PrintFamily::Sales7 ? sales : purchases;
}

QStringList printStyleTexts(PrintFamily family)
{
    QStringList texts;
    for (const PrintStyle& style : printStyles(family))
        texts << style.text;
    return texts;
}

int effectiveStyle(PrintFamily family, int chosen, int configuredDefault)
{
    const int count = static_cast<int>(printStyles(family).size());
    // With four styles, chosen 5 and default 2 give 2; chosen -1 and default 6 give 0.
    if (chosen >= 0 && chosen < count)
        return chosen;
    if (configuredDefault >= 0 && configuredDefault < count)
        return configuredDefault;
    return 0;
}

} // namespace orvex::trade
