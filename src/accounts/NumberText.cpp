/*
 * Reads numbers from typed text, rounds them and turns them back into text; each function stands
 * on its own.
 */
#include "NumberText.h"

#include <QRegularExpression>

#include <cmath>

namespace orvex::accounts {

double leadingNumber(const QString& text)
{
    // Text after the number is ignored: "12.5kg" gives 12.5 and "1,200" gives 1.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

bool isNumberText(const QString& text)
{
    // Every part is optional, so an empty text, "-" and "." pass as well.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d*\\.?\\d*)\\s*$"));
    return number.match(text).hasMatch();
}

double roundHalfEven(double value, int places)
{
    const double scale = std::pow(10.0, places);
    // The decimal text of the scaled value decides ties, so that 10.12345
    // (stored as 10.1234499...) and 0.0125 round as they are written.
    const double scaled = QString::number(value * scale, 'f', 6).toDouble();
    const double floor = std::floor(scaled);
    // At 0 places 2.5 gives 2 and 3.5 gives 4; -2.5 has the odd floor -3 and so goes up to -2.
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
    // Negative zero equals 0.0 too, so it shows no minus sign.
    if (value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

} // namespace orvex::accounts
