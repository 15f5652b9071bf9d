/*
 * Builds the bound values and the condition of LIKE filters, and the whole-number bounds of a
 * range typed as text. A pattern and likeCondition belong together: both fold a-z alike, and the
 * doubled backslashes rely on the ESCAPE clause.
 */
#include "QueryParts.h"

#include "platform/db/TextOrder.h"
#include "platform/ui/NumberText.h"

#include <cmath>

namespace orvex::reports {

QString likePattern(const QString& typed)
{
    QString text = db::asciiUpper(typed);
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

QString prefixPattern(const QString& typed, const QString& rest)
{
    QString text = db::asciiUpper(typed);
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return text + rest;
}

QString likeCondition(const QString& column)
{
    return db::asciiFolded(column) + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

std::optional<std::pair<qint64, qint64>> wholeBounds(const QString& fromText, const QString& toText)
{
    const double from = ui::leadingNumber(fromText);
    if (!(from > 0))
        return std::nullopt;
    const double to = ui::leadingNumber(toText);
    const double upper = to > 0 ? to : from;
    // From 2.5 and To 7.9 keep 3 to 7; From 2.5 alone gives 3 to 2, a range that holds no number.
    return std::make_pair(qint64(std::ceil(from)), qint64(std::floor(upper)));
}

} // namespace orvex::reports
