/*
 * Supplies number formats, small formulas and ready-made band parts for document prints. The
 * formula helpers wrap another formula and read it only when a row is evaluated, so they can be
 * nested. The two band helpers draw at positions computed from the width or right edge they are
 * given.
 */
#include "DocumentParts.h"

#include "ListLayout.h"

#include "platform/report/EvalContext.h"
#include "platform/report/ReportFonts.h"

#include <algorithm>

namespace orvex::reportlib {

using namespace orvex::report;

ValueFormat moneyFormat(bool blankWhenZero)
{
    // Two decimals are fixed here so that amounts line up under each other; countFormat() leaves
    // the decimals unset.
    ValueFormat format;
    format.decimals = 2;
    format.thousands = true;
    format.blankWhenZero = blankWhenZero;
    return format;
}

ValueFormat countFormat()
{
    ValueFormat format;
    format.blankWhenZero = true;
    return format;
}

QString shortNumber(double value)
{
    QString text = QString::number(value, 'f', 2);
    // Zeros go only while a point is left, so "12.00" shrinks to "12" and "2.50" to "2.5", but
    // "100.00" stops at "100".
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    // A tiny negative such as -0.001 is rounded to "-0.00" and cut to "-0"; the sign is dropped
    // here.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

Formula numeric(Formula value)
{
    return [value](const EvalContext& c) { return QVariant(numberOf(value(c))); };
}

Formula shortValue(Formula value)
{
    return [value](const EvalContext& c) {
        const double number = numberOf(value(c));
        // Zero is tested before rounding, so 0.004 is not blank but prints as "0".
        return number == 0 ? QVariant() : QVariant(shortNumber(number));
    };
}

Formula quantityShown(Formula qty, Formula packSize, int modeParameter)
{
    return [qty, packSize, modeParameter](const EvalContext& c) {
        const double quantity = numberOf(qty(c));
        const double pack = numberOf(packSize(c));
        // With mode 1, a quantity of 30 and a pack size of 12 show 2.5. A pack size of 1, 0 or
        // empty shows the stored quantity, which also rules out a division by zero.
        const bool inPacks = c.parameter(modeParameter).toInt() == 1 && pack > 1;
        const double shown = inPacks ? quantity / pack : quantity;
        return shown == 0 ? QVariant() : QVariant(shortNumber(shown));
    };
}

Condition isEmpty(Formula value)
{
    return [value](const EvalContext& c) {
        const QVariant v = value(c);
        if (v.isNull())
            return true;
        // Binary data such as a picture is judged by its length alone; text of nothing but blanks
        // counts as empty.
        if (v.typeId() == QMetaType::QByteArray)
            return v.toByteArray().isEmpty();
        return v.toString().trimmed().isEmpty();
    };
}

Condition isZero(Formula value)
{
    return [value](const EvalContext& c) { return numberOf(value(c)) == 0; };
}

void documentPageFooter(BandBuilder band, double width, int footerParameter, double size)
{
    band.height(size * 2 + 10);
    band.line(0, 2, width, 0.5);
    // The three parts take 60, 22 and 18 per cent of the width, together the whole line.
    band.growingText(QRectF(0, 5, width * 0.6, size + 3), parameter(footerParameter), plain(size));
    band.text(QRectF(width * 0.6, 5, width * 0.22, size + 3), printDateText(), plain(size - 0.5, Align::Center));
    band.text(QRectF(width * 0.82, 5, width * 0.18, size + 3), pageNumberText(), plain(size - 0.5, Align::Right));
}

double urduLift(const TextStyle& urdu, const TextStyle& latin)
{
    // Never negative: a Latin text with the higher ascent gives no lift.
    return std::max(0.0, textAscent(urdu) - textAscent(latin));
}

void totalsLine(BandBuilder& band, double right, double y, double captionWidth, double valueWidth,
                const QString& caption, Formula amount, bool strong, bool urdu)
{
    const double size = strong ? 9.5 : 8.5;
    // Urdu mirrors the line. With right 500, caption width 100 and value width 80, a Latin caption
    // stands at 320 to 420 and its amount at 420 to 500; an Urdu caption stands at 400 to 500 and
    // its amount at 320 to 400.
    const double captionLeft = urdu ? right - captionWidth : right - valueWidth - captionWidth;
    const double valueLeft = urdu ? right - captionWidth - valueWidth : right - valueWidth;
    // The namespace is spelled out because the parameter urdu hides the function of that name.
    TextStyle captionStyle = urdu ? report::urdu(size, Align::Right) : (strong ? bold(size) : plain(size));
    // The Urdu style is made without a weight, so bold is set afterwards.
    captionStyle.bold = strong;
    const TextStyle valueStyle = strong ? bold(size, Align::Right) : plain(size, Align::Right);
    const double lift = urdu ? urduLift(captionStyle, valueStyle) : 0;
    // The box starts higher by the lift and grows by the same amount, so its lower edge stays
    // where it was.
    band.label(QRectF(captionLeft, y - lift, captionWidth - 4, size + 4 + lift), caption, captionStyle);
    band.text(QRectF(valueLeft, y, valueWidth, size + 4), std::move(amount), valueStyle, moneyFormat());
}

} // namespace orvex::reportlib
