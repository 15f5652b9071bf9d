#include "DocumentNumbers.h"

#include "AccountsError.h"
#include "PostingQueries.h"
#include "platform/db/Connection.h"
#include "settings/AppSettings.h"

#include <optional>

namespace orvex::accounts {

namespace {

void requirePrefixLength(const QString& prefix)
{
    if (prefix.size() != 2 && prefix.size() != 3)
        throw AccountsError(QStringLiteral("\"%1\" is not a document prefix: a prefix has two or three letters.")
                                .arg(prefix));
}

// The number part of a stored number when it is a plain whole number.
std::optional<qint64> numberPart(const QString& stored, qsizetype headSize)
{
    const QString digits = stored.mid(headSize);
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return digits.toLongLong();
}

// The rows of one kind in the scope: FROM and WHERE, with their values.
Statement numberFilter(const QString& table, const QString& numberColumn, const QString& dateColumn,
                       const QString& head, qint64 sessionId, const NumberingPeriod& period)
{
    Statement filter{QStringLiteral(" FROM %1 WHERE SessionID = ? AND %2 LIKE ?").arg(table, numberColumn),
                     {sessionId, head + QLatin1Char('%')}};
    if (period.from.isValid()) {
        filter.sql += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(dateColumn);
        filter.params << period.from << period.before;
    } else {
        // The same expression as the numbering index, so the index is used.
        filter.sql += QStringLiteral(" AND SUBSTR(%1, 1, 3) = ?").arg(numberColumn);
        filter.params << head.left(3);
    }
    return filter;
}

Statement topNumberStatement(const QString& numberColumn, const Statement& filter)
{
    return {QStringLiteral("SELECT %1").arg(numberColumn) + filter.sql
                + QStringLiteral(" ORDER BY LENGTH(%1) DESC, %1 DESC LIMIT 1").arg(numberColumn),
            filter.params};
}

// The highest number part among the rows of one kind in the scope, plus one.
// Number parts have no leading zeros, so the longest number, then the highest
// text, is the highest number: one row read from the numbering index (or,
// within a month or a day, from the date index). Should that row not hold a
// whole number, every number of the kind in the scope is read and parsed.
QString nextNumber(db::Connection& connection, const QString& table, const QString& numberColumn,
                   const QString& dateColumn, const QString& prefix, qint64 sessionId, const NumberingPeriod& period)
{
    const QString head = prefix + QLatin1Char('-');
    const Statement filter = numberFilter(table, numberColumn, dateColumn, head, sessionId, period);
    const Statement top = topNumberStatement(numberColumn, filter);
    const QVariant highestText = connection.scalarRepeated(top.sql, top.params);
    if (highestText.isNull())
        return QStringLiteral("1");
    std::optional<qint64> highest = numberPart(highestText.toString(), head.size());
    if (!highest) {
        const db::RecordSet all =
            connection.query(QStringLiteral("SELECT %1").arg(numberColumn) + filter.sql, filter.params);
        for (int row = 0; row < all.recordCount(); ++row) {
            const std::optional<qint64> n = numberPart(all.value(row, 0).toString(), head.size());
            if (n && (!highest || *n > *highest))
                highest = n;
        }
    }
    return QString::number(highest.value_or(0) + 1);
}

} // namespace

NumberingScope currentNumberingScope()
{
    const settings::AppSettings& s = settings::appSettings();
    return NumberingScope{s.gSessionID, s.gNextVNo, s.gWorkDate};
}

NumberingPeriod numberingPeriod(const NumberingScope& scope)
{
    const QDate day = scope.workDate.isValid() ? scope.workDate : QDate::currentDate();
    switch (scope.nextVNo) {
    case 1: {
        const QDate first(day.year(), day.month(), 1);
        return {first, first.addMonths(1)};
    }
    case 2:
        return {day, day.addDays(1)};
    default:
        return {};
    }
}

QString nextVoucherNo(db::Connection& connection, const QString& prefix, const NumberingScope& scope)
{
    requirePrefixLength(prefix);
    return nextNumber(connection, QStringLiteral("Voucher"), QStringLiteral("VoucherNo"), QStringLiteral("VoucherDate"),
                      prefix, scope.sessionId, numberingPeriod(scope));
}

QString nextOrderNo(db::Connection& connection, const QString& prefix, qint64 sessionId)
{
    // Order numbers always count from the fourth character.
    if (prefix.size() != 2)
        throw AccountsError(QStringLiteral("\"%1\" is not a sale order prefix.").arg(prefix));
    return nextNumber(connection, QStringLiteral("Orders"), QStringLiteral("OrderNo"), QStringLiteral("OrderDate"),
                      prefix, sessionId, {});
}

Statement nextVoucherNoStatement(const QString& prefix, const NumberingScope& scope)
{
    requirePrefixLength(prefix);
    return topNumberStatement(QStringLiteral("VoucherNo"),
                              numberFilter(QStringLiteral("Voucher"), QStringLiteral("VoucherNo"),
                                           QStringLiteral("VoucherDate"), prefix + QLatin1Char('-'), scope.sessionId,
                                           numberingPeriod(scope)));
}

QString documentNumber(const QString& prefix, const QString& number) { return prefix + QLatin1Char('-') + number; }

} // namespace orvex::accounts
