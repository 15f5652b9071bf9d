/*
 * Checks text messages and stores them as rows of ComRecords, reads message times given as text,
 * and can rebuild the table. The overload with a text time parses it and hands over to the one
 * with a QDateTime, where the lengths are checked and the row is written. Bad input and database
 * failures come back as false with an optional text, whereas recreateMessageQueue throws.
 */
#include "MessageQueue.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QSysInfo>

#include <optional>

namespace orvex::settings {

namespace {

// Removes whole pairs only; a lone carriage return or line feed stays in the text.
QString withoutCrLf(const QString& text)
{
    QString out = text;
    out.remove(QStringLiteral("\r\n"));
    return out;
}

void fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The machine name is cut to 50 characters. A row starts as neither processed nor failed,
// whichever way the message goes.
void insertRow(db::Connection& connection, const QString& fromNo, const QString& toNo, const QString& body,
               const QDateTime& comTime, bool received)
{
    connection.exec(QStringLiteral("INSERT INTO ComRecords (FromNo, ToNo, Body, ComTime, SentTime, HostName, IsSMS,"
                                   " IsProcessed, IsFailed) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                    {fromNo, toNo, body, comTime, QDateTime::currentDateTime(),
                     QSysInfo::machineHostName().left(50), received ? 0 : 1});
}

} // namespace

QString messageTooLongText() { return QStringLiteral("A message holds at most %1 characters.").arg(MessageBodyLength); }

bool queueMessage(db::Connection& connection, const QString& fromNo, const QString& toNo, const QString& body,
                  const QDateTime& comTime, bool received, QString* error)
{
    // Cleaned before measuring: a number of 21 characters followed by CR LF comes in as 23 and
    // still passes.
    const QString from = withoutCrLf(fromNo);
    const QString to = withoutCrLf(toNo);
    if (from.size() > MessageNumberLength || to.size() > MessageNumberLength) {
        fail(error, QStringLiteral("A message number holds at most %1 characters.").arg(MessageNumberLength));
        return false;
    }
    if (body.size() > MessageBodyLength) {
        fail(error, messageTooLongText());
        return false;
    }
    if (!comTime.isValid()) {
        fail(error, QStringLiteral("The message time is not a date and time."));
        return false;
    }
    try {
        // A savepoint exists only within an open transaction. Without one, the single insert
        // stands or fails by itself.
        if (!connection.inTransaction()) {
            insertRow(connection, from, to, body, comTime, received);
            return true;
        }
        // On PostgreSQL a failed statement aborts the whole transaction; the
        // savepoint undoes only this row.
        db::Savepoint savepoint(connection);
        insertRow(connection, from, to, body, comTime, received);
        // Not reached when the insert throws; the savepoint then goes out of scope still
        // unreleased, before the handler below runs.
        savepoint.release();
        return true;
    } catch (const db::DbError& e) {
        // Only DbError becomes a false answer; any other exception goes on to the caller.
        fail(error, e.message());
        return false;
    }
}

bool queueMessage(db::Connection& connection, const QString& fromNo, const QString& toNo, const QString& body,
                  const QString& comTime, bool received, QString* error)
{
    const QDateTime time = parseMessageTime(comTime);
    if (!time.isValid()) {
        fail(error, QStringLiteral("The message time is not a date and time."));
        return false;
    }
    return queueMessage(connection, fromNo, toNo, body, time, received, error);
}

QDateTime parseMessageTime(const QString& text)
{
    const QString clean = withoutCrLf(text).trimmed();
    // Split at the first blank only, so "3/4/2024 2:30 PM" keeps "2:30 PM" together as the time.
    const qsizetype blank = clean.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? clean : clean.left(blank);
    const QString timePart = blank < 0 ? QString() : clean.mid(blank + 1).trimmed();

    // The first format that reads the whole date wins, so their order matters. "3/4/24" is read by
    // "M/d/yy" as 1924 and moved to 4 March 2024. "25/12/2024" fails month first, there being no
    // month 25, and falls through to "d/M/yyyy".
    static const char* const dateFormats[] = {"yyyy-MM-dd", "M/d/yy", "M/d/yyyy", "dd-MMM-yyyy", "d/M/yyyy"};
    QDate date;
    for (const char* format : dateFormats) {
        date = QDate::fromString(datePart, QString::fromLatin1(format));
        if (date.isValid()) {
            // A two-digit year is read as 19yy; the modem means this century.
            if (QString::fromLatin1(format).endsWith(QLatin1String("/yy")))
                date = date.addYears(100);
            break;
        }
    }
    // "M/d/yyyy" also reads a day-first date whose day is at most 12; the
    // composers write dates month first, so that reading stands.
    if (!date.isValid())
        return {};
    // A date alone means midnight at its start.
    if (timePart.isEmpty())
        return QDateTime(date, QTime(0, 0));

    static const char* const timeFormats[] = {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP", "h:mm:ssAP", "h:mm:ss ap"};
    for (const char* format : timeFormats) {
        const QTime time = QTime::fromString(timePart, QString::fromLatin1(format));
        if (time.isValid())
            return QDateTime(date, time);
    }
    // A readable date with an unreadable time is refused as a whole, not taken as midnight.
    return {};
}

void recreateMessageQueue(db::Connection& connection)
{
    // The definition is read before the table is dropped, so when it cannot be opened the queue is
    // still there with its messages.
    QFile file(QStringLiteral(":/schema/0050_message_queue.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("The definition of the message queue cannot be read."));
    const QString definition = QString::fromUtf8(file.readAll());
    connection.exec(QStringLiteral("DROP TABLE IF EXISTS ComRecords"));
    connection.execScript(definition);
}

} // namespace orvex::settings
