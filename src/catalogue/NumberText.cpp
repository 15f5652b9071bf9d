/*
 * Turns typed text into numbers, and numbers into rounded values or plain text. Unusable text
 * yields 0 rather than an error, so callers can't tell it from a typed zero.
 */
#include "NumberText.h"

#include <cmath>
#include <algorithm>

namespace orvex::catalogue {

// Reads as far as the text looks like a number: "12.5kg" gives 12.5, "-.5" gives -0.5, "1e3" gives
// 1.
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-')))
        ++end;
    bool digits = false;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < t.size() && t[end] == QLatin1Char('.')) {
        ++end;
        while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    return t.left(end).toDouble();
}

qint64 positiveWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    // Eighteen digits always fit in a qint64, so the conversion below can't overflow.
    if (t.isEmpty() || t.size() > 18)
        return 0;
    for (const QChar c : t) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return 0;
    }
    const qint64 value = t.toLongLong();
    return value > 0 ? value : 0;
}

double roundHalfEven(double value, int places)
{
    const double scale = std::pow(10.0, places);
    const double scaled = value * scale;
    // Decide the half on the decimal text of the scaled value, so that a
    // binary error just below or above a half does not flip the result.
    const double floorPart = std::floor(scaled);
    const double fraction = scaled - floorPart;
    const double nearHalf = 1e-9 * std::max(1.0, std::fabs(scaled));
    double rounded;
    if (std::fabs(fraction - 0.5) <= nearHalf)
        rounded = std::fmod(floorPart, 2.0) == 0.0 ? floorPart : floorPart + 1.0;
    else
        rounded = std::round(scaled);
    return rounded / scale;
}

QString plainNumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::fabs(value) < 1e15 && value == std::floor(value))
        return QString::number(static_cast<qint64>(value));
    // Leaves about 15 significant digits: 12.5 has 2 before the point, so 13 decimals are written
    // and the zeros trimmed.
    const int digitsBefore = std::max(0, int(std::floor(std::log10(std::fabs(value)))) + 1);
    QString text = QString::number(value, 'f', std::max(0, 15 - digitsBefore));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace orvex::catalogue
