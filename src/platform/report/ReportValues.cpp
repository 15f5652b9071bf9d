/*
 * Reads raw record-set and parameter values as a design's value kinds, and turns values into the
 * text that is printed. fieldValue and parameterValue share convert, which picks a reader by kind,
 * and differ in what they do when it fails. formatValue then goes by the type the variant holds,
 * not by the kind, so a value kept as text prints as that text. longestNumberText works out the
 * length formatValue can reach and must change along with it.
 */
#include "ReportValues.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QLocale>

#include <cmath>

namespace orvex::report {

namespace {

bool isIntegerType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isFractionType(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Native numbers and booleans convert directly, true giving 1. Anything else is parsed from its
// trimmed text in C notation, so "1.5" works while "1,234", "inf" and "nan" give nothing.
std::optional<double> asNumber(const QVariant& v)
{
    if (isIntegerType(v) || isFractionType(v) || v.typeId() == QMetaType::Bool)
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok && std::isfinite(d))
        return d;
    return std::nullopt;
}

std::optional<QDate> asDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString text = v.toString().trimmed();
    // The first ten characters suffice for an ISO date, so "2024-03-05 10:30" loses its time.
    // "05-Mar-2024" fails here and is read whole by the second pattern.
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (d.isValid())
        return d;
    d = QLocale::c().toDate(text, QStringLiteral("dd-MMM-yyyy"));
    if (d.isValid())
        return d;
    return std::nullopt;
}

std::optional<bool> asYesNo(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Numbers come before words: "0" is no, and "-1" or "2" is yes.
    if (auto n = asNumber(v))
        return *n != 0;
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("no"))
        return false;
    return std::nullopt;
}

std::optional<QVariant> convert(const QVariant& raw, ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text:
        return QVariant(raw.toString());
    case ValueKind::WholeNumber:
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        if (auto n = asNumber(raw))
            return QVariant(qlonglong(std::llround(*n)));
        return std::nullopt;
    case ValueKind::Number:
        if (auto n = asNumber(raw))
            return QVariant(*n);
        return std::nullopt;
    case ValueKind::Date:
        if (auto d = asDate(raw))
            return QVariant(*d);
        return std::nullopt;
    case ValueKind::YesNo:
        if (auto b = asYesNo(raw))
            return QVariant(*b);
        return std::nullopt;
    case ValueKind::Picture:
        if (raw.typeId() == QMetaType::QByteArray)
            return raw;
        if (raw.typeId() == QMetaType::QImage)
            return raw;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QVariant fieldValue(const QVariant& raw, ValueKind kind)
{
    if (raw.isNull())
        return {};
    if (raw.typeId() == QMetaType::QString && raw.toString().isEmpty())
        return {};
    if (auto value = convert(raw, kind))
        return *value;
    return raw;
}

// Unlike in fieldValue, a failed reading is reported, not kept. A null gives a filled optional
// holding an empty variant, so callers can tell it from a failure; an empty text fails for every
// kind but Text.
std::optional<QVariant> parameterValue(const QVariant& raw, ValueKind kind)
{
    if (raw.isNull())
        return QVariant();
    return convert(raw, kind);
}

QString formatNumber(double value, int decimals, bool thousands)
{
    // Rounds halves away from zero before the text is made: 0.125 with two decimals goes through
    // 12.5 and 13 to 0.13.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0;   // no "-0.00"
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    static const QLocale plain = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return (thousands ? grouped : plain).toString(rounded, 'f', decimals);
}

QString formatValue(const QVariant& value, const ValueFormat& format, int decimals)
{
    if (value.isNull())
        return {};
    QString text;
    if (value.typeId() == QMetaType::Bool) {
        text = value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    } else if (value.typeId() == QMetaType::QDate) {
        text = QLocale::c().toString(value.toDate(), format.dateFormat);
    } else if (value.typeId() == QMetaType::QDateTime) {
        text = QLocale::c().toString(value.toDateTime().date(), format.dateFormat);
    } else if (isFractionType(value)) {
        // Compares with half of the last printed decimal: with two decimals 0.004 is blank, while
        // 0.006 prints as 0.01.
        if (format.blankWhenZero && std::abs(value.toDouble()) < 0.5 * std::pow(10.0, -decimals))
            return {};
        text = formatNumber(value.toDouble(), decimals, format.thousands);
    } else if (isIntegerType(value)) {
        if (format.blankWhenZero && value.toLongLong() == 0)
            return {};
        text = QString::number(value.toLongLong());
    } else if (value.typeId() == QMetaType::QByteArray || value.typeId() == QMetaType::QImage) {
        // Stops here because toString() would turn the bytes into text.
        return {};
    } else {
        text = value.toString();
    }
    // A blank value gets no prefix or suffix.
    if (text.isEmpty())
        return text;
    return format.prefix + text + format.suffix;
}

std::optional<int> longestNumberText(const QVariant& value, const ValueFormat& format, int decimals)
{
    if (!format.prefix.isEmpty() || !format.suffix.isEmpty())
        return std::nullopt;
    double magnitude = 0;
    int places = 0;
    bool separators = false;
    if (isFractionType(value)) {
        magnitude = std::abs(value.toDouble());
        places = std::max(0, decimals);
        separators = format.thousands;
    } else if (isIntegerType(value)) {
        magnitude = std::abs(double(value.toLongLong()));
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(magnitude) || magnitude >= 1e15)
        return std::nullopt;
    // One digit more for a rounding that carries (999.995 to 1,000.00).
    const int digits = magnitude < 1 ? 2 : int(std::floor(std::log10(magnitude))) + 2;
    // The leading 1 is for a sign. 1234.5 with two decimals and separators counts 5 digits: 1 + 5
    // + 1 + 3 = 10, enough for "-1,234.50" with its 9.
    return 1 + digits + (separators ? (digits - 1) / 3 : 0) + (places > 0 ? places + 1 : 0);
}

} // namespace orvex::report
