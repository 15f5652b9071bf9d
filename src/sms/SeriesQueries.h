#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvex::db {
class Connection;
}

namespace orvex::sms {

struct MobileSeriesRow {
    QString city;
    QString network;
    QString seriesCode;
};

// The distinct cities and networks of the mobile-number series.
QStringList seriesCities(db::Connection& connection);
QStringList seriesNetworks(db::Connection& connection);

// The series of a city and a network (each trimmed), by series code.
QList<MobileSeriesRow> seriesRows(db::Connection& connection, const QString& city, const QString& network);

// The numbers of one series: "0" and the digits of v, v + 1, ... v + count - 1,
// v being the number its leading digits form (blanks ignored, leading zeros
// not counted, 0 when it does not begin with a digit). A code too long for
// whole-number arithmetic gives no number.
QStringList seriesNumbers(const QString& seriesCode, qint64 count);

// Every number of the series, one series after the other.
QStringList seriesNumbers(const QList<MobileSeriesRow>& rows, qint64 count);

// The most numbers one run queues: the run is built whole before it goes
// in one transaction.
inline constexpr qint64 MaxNumbersPerRun = 1000000;

// The count a range box's text gives: its leading number, a fraction floored.
qint64 rangeCount(const QString& text);

} // namespace orvex::sms
