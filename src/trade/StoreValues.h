#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// How the trade stores bind and read column values on both databases.
namespace orvex::trade::store {

// A key column: NULL for none (0).
inline QVariant idOrNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

// A text column that holds nothing when the text is empty.
inline QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

inline qint64 idOf(const QVariant& value) { return value.isNull() ? 0 : value.toLongLong(); }

inline QString textOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// A date column: QDate from PostgreSQL, ISO text from SQLite (a time of day,
// when one was stored, is dropped).
inline QDate dateOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace orvex::trade::store
