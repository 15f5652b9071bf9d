/*
 * Checks figures and codes against their limits and words the refusals, where an empty optional
 * means accepted. nextCodeRefusal joins two steps: codeCeiling finds the highest usable code and
 * codeRefusal compares with it.
 */
#include "common/FigureRules.h"

#include <QLocale>

#include <cmath>

namespace orvex::common {

QString figureLimitText() { return QStringLiteral("1,000,000,000,000"); }

bool isStorableFigure(double value) { return std::isfinite(value) && std::fabs(value) < kFigureLimit; }

std::optional<QString> figureRefusal(double value, const QString& caption)
{
    // Tested first because a NaN compares false with the limit and would pass the size test below.
    if (!std::isfinite(value))
        return QStringLiteral("%1 is not a number that can be stored.").arg(caption);
    if (std::fabs(value) >= kFigureLimit)
        return QStringLiteral("%1 is too large: a figure must be below %2.").arg(caption, figureLimitText());
    return std::nullopt;
}

std::optional<QString> codeRefusal(qint64 code, const QString& caption, qint64 limit)
{
    // The limit itself is allowed, so the message names the number after it: a limit of 9999 reads
    // "below 10,000".
    if (code > limit)
        return QStringLiteral("%1 is too large: a code must be below %2.")
            .arg(caption, QLocale(QLocale::English).toString(limit + 1));
    return std::nullopt;
}

qint64 codeCeiling(int boxLength, qint64 columnLimit)
{
    if (boxLength <= 0)
        return columnLimit;
    qint64 boxLimit = 0;
    for (int digit = 0; digit < boxLength; ++digit) {
        // Stopping here also keeps boxLimit from overflowing. A box of 4 gives 9999; a box of 10
        // with a limit of 2147483647 stops at 999999999 and returns the column limit.
        if (boxLimit >= columnLimit / 10)
            return columnLimit;   // the box shows every code the column holds
        boxLimit = boxLimit * 10 + 9;
    }
    return qMin(boxLimit, columnLimit);
}

std::optional<QString> nextCodeRefusal(qint64 next, const QString& caption, int boxLength, qint64 columnLimit)
{
    return codeRefusal(next, caption, codeCeiling(boxLength, columnLimit));
}

bool addChecked(qint64& sum, qint64 value)
{
    qint64 result = 0;
    // The sum goes to a separate variable so that an overflow leaves the caller's total untouched.
    if (__builtin_add_overflow(sum, value, &result))
        return false;
    sum = result;
    return true;
}

} // namespace orvex::common
