#include "common/FigureRules.h"

#include <cmath>

namespace orvex::common {

QString figureLimitText() { return QStringLiteral("1,000,000,000,000"); }

bool isStorableFigure(double value) { return std::isfinite(value) && std::fabs(value) < kFigureLimit; }

std::optional<QString> figureRefusal(double value, const QString& caption)
{
    if (!std::isfinite(value))
        return QStringLiteral("%1 is not a number that can be stored.").arg(caption);
    if (std::fabs(value) >= kFigureLimit)
        return QStringLiteral("%1 is too large: a figure must be below %2.").arg(caption, figureLimitText());
    return std::nullopt;
}

std::optional<QString> codeRefusal(qint64 code, const QString& caption)
{
    if (code > kCodeLimit)
        return QStringLiteral("%1 is too large: a code must be below 2,147,483,648.").arg(caption);
    return std::nullopt;
}

bool addChecked(qint64& sum, qint64 value)
{
    qint64 result = 0;
    if (__builtin_add_overflow(sum, value, &result))
        return false;
    sum = result;
    return true;
}

} // namespace orvex::common
