/*
 * Turns typed text into numbers and numbers back into plain text. The functions do not call one
 * another and share no state; text that cannot be read gives 0 or false.
 */
#include "platform/ui/NumberText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace orvex::ui {

double leadingNumber(const QString& text)
{
    // "12." gives 12, "-.5kg" gives -0.5 and "1,250" gives 1, as the comma ends the match.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

bool isNumberText(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d*\\.?\\d*)\\s*$"));
    return number.match(text).hasMatch();
}

qint64 positiveWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    // A qint64 holds any number of 18 digits, so toLongLong cannot overflow; leading zeros count
    // towards the 18.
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
    // The decimal text of the scaled value decides ties, so that 10.12345
    // (stored as 10.1234499...) and 0.0125 round as they are written.
    const double scaled = QString::number(value * scale, 'f', 6).toDouble();
    // Negative values go down too: -2.5 to 0 places has floor -3 and fraction 0.5, and as -3 is
    // odd the result is -2.
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    double rounded;
    if (fraction > 0.5)
        rounded = floor + 1;
    else if (fraction < 0.5)
        rounded = floor;
    else
        rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
    return rounded / scale;
}

QString plainNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::fabs(value) < 1e15 && value == std::floor(value))
        return QString::number(static_cast<qint64>(value));
    // 8.3333 has 1 digit before the point and so asks for 14 places; a value below 1 counts as 0
    // digits and gets 15.
    const int digitsBefore = std::max(0, int(std::floor(std::log10(std::fabs(value)))) + 1);
    QString text = QString::number(value, 'f', std::max(0, 15 - digitsBefore));
    // A value from 1e15 up is written without a point, and the zeros at its end must stay.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace orvex::ui
