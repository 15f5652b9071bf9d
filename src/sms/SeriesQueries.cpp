/*
 * Reads the mobile-number series table and turns its series codes into phone numbers held as text.
 * The queries return plain lists, and a caller passes the rows of one city and network on to
 * seriesNumbers(), which works purely in memory. rangeCount() supplies the count for that step
 * from what was typed. No state is kept between calls.
 */
#include "SeriesQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"

#include <cmath>

namespace orvex::sms {

namespace {

QStringList firstColumn(const db::RecordSet& rows)
{
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out << rows.value(r, 0).toString();
    return out;
}

// The longest run of digits a qint64 sum with a count stays exact for.
constexpr int kMaxDigits = 17;

} // namespace

QStringList seriesCities(db::Connection& connection)
{
    return firstColumn(connection.query(QStringLiteral("SELECT DISTINCT City FROM MobileSeries ORDER BY City")));
}

QStringList seriesNetworks(db::Connection& connection)
{
    return firstColumn(connection.query(QStringLiteral("SELECT DISTINCT Network FROM MobileSeries ORDER BY Network")));
}

QList<MobileSeriesRow> seriesRows(db::Connection& connection, const QString& city, const QString& network)
{
    const db::RecordSet rows = connection.query(
        QStringLiteral("SELECT City, Network, SeriesCode FROM MobileSeries WHERE City = ? AND Network = ?"
                       " ORDER BY SeriesCode"),
        {city.trimmed(), network.trimmed()});
    QList<MobileSeriesRow> out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append({rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString()});
    return out;
}

QStringList seriesNumbers(const QString& seriesCode, qint64 count)
{
    QString digits;
    for (const QChar c : seriesCode) {
        if (c == QLatin1Char(' '))
            continue;
        if (!c.isDigit() || c.unicode() > 127)
            break;
        digits += c;
    }
    // The last digit is kept, so "000" becomes "0". "0300 12" is collected as "030012" and
    // stripped to "30012"; a count of 2 then gives "030012" and "030013".
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // This is tested after the zeros are gone, so they do not use up the limit. Without it
    // toLongLong() would return 0 for an overflowing code, and the numbers would start from 0.
    if (digits.size() > kMaxDigits)
        return {};
    const qint64 first = digits.isEmpty() ? 0 : digits.toLongLong();
    QStringList out;
    for (qint64 k = 0; k < count; ++k)
        out << QStringLiteral("0") + QString::number(first + k);
    return out;
}

QStringList seriesNumbers(const QList<MobileSeriesRow>& rows, qint64 count)
{
    QStringList out;
    for (const MobileSeriesRow& row : rows)
        out += seriesNumbers(row.seriesCode, count);
    return out;
}

qint64 rangeCount(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    bool point = false;
    // Only the first point is taken: "12.5.3" stops at "12.5" and gives 12. Empty text, or text
    // starting with a letter, leaves nothing to convert and gives 0, as does "0.9".
    while (end < t.size() && (t.at(end).isDigit() || (t.at(end) == QLatin1Char('.') && !point))) {
        point = point || t.at(end) == QLatin1Char('.');
        ++end;
    }
    const double value = t.left(end).toDouble();
    return value >= 1 ? qint64(std::floor(value)) : 0;
}

} // namespace orvex::sms
